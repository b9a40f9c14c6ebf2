#pragma once
// What Msf and EditGrid share: a table of texts with fixed heading rows (row 0 shows in the
// header), widths and heights in twips, cell styles, merged rows, a footer line, a notice line
// under the rows, column layouts kept in the settings store, and reading for clsGridPrint.
// A hidden grid keeps its place in its screen's layout, so hiding it for a load moves nothing.
#include <optional>
#include <vector>
#include <QPointer>
#include <QTableView>

#include "PrintableGrid.h"
#include "grid_model.h"
#include "text_widths.h"

class QLabel;

namespace vorn {

class GridFooter;

class GridBase : public QTableView, public basekit::PrintableGrid {
  Q_OBJECT

public:
  explicit GridBase(QWidget* parent = nullptr);

  int Rows() const { return model_->gridRows(); }
  void setRows(int rows);
  int Cols() const { return model_->gridCols(); }
  void setCols(int cols);
  int fixedRows() const { return model_->fixedRows(); }
  void setfixedRows(int rows);
  int Row() const { return row_; }
  void setRow(int row);
  int Col() const { return col_; }
  void setCol(int col);
  // Throws std::out_of_range naming the grid and the index.
  QString TextMatrix(int row, int col) const;
  void setTextMatrix(int row, int col, const QString& text);
  // Caption into row 0; width in twips (0 hides, none keeps); cell, fixed and footer alignment.
  void SetColumn(int col, const QString& caption, std::optional<int> width = {}, std::optional<int> cellAlign = {},
                 std::optional<int> fixedAlign = {}, std::optional<int> footerAlign = {});
  // The width set (by code, the user or a stored layout); a column fitting its figures may
  // show wider.
  int ColWidth(int col) const;
  void setColWidth(int col, int twips);
  // While on, every right-aligned column is at least as wide as its widest text (heading rows,
  // data rows and footer, each in its cell's font) with the cell's margins, on screen and in
  // print: no figure loses a digit or its sign, whatever width was set.
  void setFitsFigures(bool on);
  // A column whose texts carry figures in words (a caption holding amounts, a count, a serial)
  // fits its widest text as a figure column does, whatever its alignment. While figures fit.
  void setColumnFitsText(int col, bool on);
  // A column of names or particulars that gives up width, down to a third of the width set,
  // while the columns beside it (their figures widened) would otherwise run past the view's
  // right edge, where a figure shows cut. Print keeps the width set.
  void setColumnGivesWay(int col, bool on);
  // The width the column shows at on paper, in twips (0 when hidden).
  int shownWidthTwips(int col) const;
  int RowHeight(int row) const;
  void setRowHeight(int row, int twips);
  // A row from a TAB-separated text; index inserts before that row, none appends.
  void AddItem(const QString& text, std::optional<int> index = {});
  // The same row from its cells as they are (a TAB inside a cell stays in that cell).
  void AddItemCells(const QStringList& cells, std::optional<int> index = {});
  // A line of text under the rows, over the whole width (what a stopped load's rows lack);
  // empty hides it.
  QString notice() const;
  void setNotice(const QString& text);
  QString FooterText(int col) const;
  void setFooterText(int col, const QString& text);
  void SetCellFont(int col, int footerLine, const QString& name, double size, bool bold, bool italic,
                   quint32 foreColor, std::optional<quint32> backColor = {});
  // Values left out are not changed. align 0 keeps the column's; back colour 0 means none.
  void SetCellStyle(int row, int col, std::optional<int> align = {}, std::optional<bool> bold = {},
                    std::optional<bool> italic = {}, std::optional<bool> underline = {},
                    std::optional<quint32> foreColor = {}, std::optional<quint32> backColor = {},
                    std::optional<bool> borderFlag = {}, std::optional<int> borderSides = {});
  QString CellFontName() const;
  void setCellFontName(const QString& name);
  bool CellBold() const;
  // The current cell's own text colour; none when it keeps the grid's.
  std::optional<quint32> CellForeColor() const;
  void setCellForeColor(quint32 color);
  void Clear();
  bool MergeRow(int row) const;
  void setMergeRow(int row, bool merged);
  int MergeCells() const { return mergeCells_; }
  void setMergeCells(int mode);
  int CellLeft() const;
  int CellTop() const;
  int CellWidth() const;
  int CellHeight() const;

  QString SettingsKey() const { return settingsKey_; }
  void setSettingsKey(const QString& key) { settingsKey_ = key; }
  QString LayoutName() const { return layoutName_; }
  void setLayoutName(const QString& name) { layoutName_ = name; }
  // Gives columns their stored widths where the captions match; the number restored.
  int LoadLayout();

  QString FontName() const { return font().family(); }
  void setFontName(const QString& name);
  void setHeadingColors(quint32 foreColor, quint32 backColor);
  void setSelectionColors(quint32 foreColor, quint32 backColor);
  void setGridLineColor(quint32 color);
  void setEmptyAreaColor(quint32 color);
  void setBackColor(quint32 color);

  // Reading for clsGridPrint.
  int printRowCount() const override { return Rows(); }
  int printColumnCount() const override { return Cols(); }
  int printFixedRows() const override { return fixedRows(); }
  int printColumnWidthTwips(int col) const override { return shownWidthTwips(col); }
  int printRowHeightTwips(int row) const override { return RowHeight(row); }
  basekit::PrintCell printCell(int row, int col) const override;
  bool printRowMerged(int row) const override { return MergeRow(row); }
  bool printHasFooter() const override { return model_->hasFooter(); }
  basekit::PrintCell printFooterCell(int col) const override;

signals:
  void EnterCell();
  void LeaveCell();
  void GotFocus();
  void LostFocus();

protected:
  GridModel* gridModel() const { return model_; }
  // Moves the cursor without events; the grids decide what to raise.
  void placeCursor(int row, int col);
  // Row or Col set by code; each grid decides which events that raises.
  virtual void setCursorByCode(int row, int col) = 0;
  // A cell text set by code.
  virtual void cellTextSetByCode(int, int) {}
  bool isShownColumn(int col) const { return col >= 0 && col < Cols() && model_->column(col).widthTwips > 0; }
  bool isShownRow(int row) const { return row >= fixedRows() && row < Rows() && model_->rowHeightTwips(row) > 0; }
  QRect cellRect(int row, int col) const;  // in viewport coordinates
  int gridRowAt(QPoint viewportPos) const;
  int gridColAt(QPoint viewportPos) const;

  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;

private:
  friend class GrowingRows;
  void startGrowing();
  void showGrown();
  void endGrowing();
  void applyRowSizes(int fromRow);
  // Widens a right-aligned column, or one fitting its texts, for a cell's or footer's text.
  void fitCell(int row, int col);
  void fitFooter(int col);
  bool fitsTextOf(int col, int align) const;
  void fitText(int col, const QFont& font, QAnyStringView text);
  void refitFigures();
  QFont cellFont(const CellStyle* style) const;
  int figurePixels(int col) const;
  void checkIndex(int row, int col, const char* member) const;
  // A new row of these cells before `index` (the end by default).
  void insertItem(const QList<QStringView>& cells, std::optional<int> index);
  void keepCursorOnData();
  void applySizes();
  void applyColumnWidth(int col);
  // The width a shown column asks for, in pixels: the width set, or its widest figure.
  int wantedPixels(int col) const;
  void applyGivingWay();
  void applyRowHeight(int row);
  void updateMerges(int row);
  void updateMergedRows();  // every merged row
  void userResizedColumn(int col, int oldSize, int newSize);
  void showHeaderMenu(QPoint position);
  void saveLayout() const;
  void placeFooter();
  basekit::PrintCell printCellOf(const CellStyle* style, const QString& text, int align) const;

  GridModel* model_;
  GridFooter* footer_;
  QLabel* notice_;
  bool fitsFigures_ = false;
  bool keysParked_ = false;  // its screen holds the keys while a load hides it
  std::vector<int> figurePx_;  // per column: the widest right-aligned text with its margins
  int textMargin_ = -1;        // measured at first need
  TextWidths textWidths_;
  int row_ = 1;
  int col_ = 0;
  int mergeCells_ = 2;
  bool sizingByCode_ = false;
  std::map<int, int> lastShownWidths_;
  QString settingsKey_;
  QString layoutName_;
};

// Rows added at the end of a grid while its list is read. showSoFar shows the grid with the rows
// laid until then; the view takes the rows added after as one block at each later call, not one
// by one (announcing millions of rows singly costs more than reading them). When it ends every
// row is shown.
class GrowingRows {
public:
  explicit GrowingRows(GridBase& grid);
  ~GrowingRows();
  GrowingRows(const GrowingRows&) = delete;
  GrowingRows& operator=(const GrowingRows&) = delete;

  void showSoFar();

private:
  QPointer<GridBase> grid_;
};

}  // namespace vorn
