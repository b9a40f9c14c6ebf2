#pragma once
// A report grid as the report builders produce it, without a widget: columns, row texts, cell
// styles, the cells shown in the regional font, footers and the count label; and putting it
// into a screen's grid.
#include <functional>
#include <map>
#include <optional>
#include <vector>
#include <QString>
#include <QStringList>

namespace db {
class Recordset;
}
namespace vorn {
class Msf;
}

namespace loanreports {

constexpr quint32 Red = 255;
constexpr quint32 Blue = 0xFF0000;
constexpr quint32 Black = 0;
constexpr quint32 DarkRed = 192;
constexpr quint32 LightYellow = 0xC0FFFF;

struct ReportColumn {
  QString caption;
  std::optional<int> width;  // twips, 0 hides
  std::optional<int> cellAlign, fixedAlign, footerAlign;  // 1 left, 7 right
  bool fitsText = false;  // every text shown whole, whatever its alignment
};

struct ReportCellStyle {
  int row;
  int col;
  bool bold;
  quint32 foreColor;
  std::optional<quint32> backColor;
};

struct ReportGrid {
  std::vector<ReportColumn> columns;
  QList<QStringList> rows;  // grid row i + 1, its cells
  std::vector<ReportCellStyle> styles;
  std::vector<int> regionalFontRows;  // rows whose print name cell is not plain Latin
  int printNameCol = 6;
  std::map<int, QString> footers;
  QString countCaption;
  QString countTip;
  int cursorCol = 3;
  // The leading columns that name a loan, repeated on each part of a print split across pages.
  int keyColumns = 0;
};

// Column set-ups the report tables repeat: one alignment for all three places, or none.
ReportColumn column(const QString& caption, int width, int align);
ReportColumn plainColumn(const QString& caption, std::optional<int> width = {});
// The loan's serial, in the grid's own alignment, shown whole.
ReportColumn serialColumn(int width);

// The weekday word of 1 (Sunday) to 7 (Saturday); empty for any other value.
QString weekdayWord(int colnDay);

// A group's caption row: the caption under the name and print name columns (5 and 6).
QStringList groupRow(const QString& caption);

// Fills the grid hidden, then shows it: rows, styles, the regional font, footers, at least one
// row under the caption, the stored layout under `layoutName`, and the cursor on the
// remembered row (capped at the last row, written back) in the grid's cursor column. Each row
// is let go once the grid has it, so a large report is not held twice (move the grid in).
void applyReportGrid(vorn::Msf& msf, ReportGrid grid, const QString& layoutName, int& rememberedRow,
                     const QString& regionalFont);

// The same in steps, for a builder that hands each row to the grid as it makes it: the grid
// hidden and emptied to its columns, footers cleared; then each row by `msf.AddItemCells`; then everything of
// `grid` but its rows (which are not read), and the grid shown.
void startReportGrid(vorn::Msf& msf, const std::vector<ReportColumn>& columns);
void finishReportGrid(vorn::Msf& msf, const ReportGrid& grid, const QString& layoutName, int& rememberedRow,
                      const QString& regionalFont);

// Hands every piece of a report's records to its argument; false when the read failed.
using PieceRead = std::function<bool(const std::function<void(db::Recordset&)>&)>;

// A report built straight into `msf` from the records `read` gives: the grid hidden and emptied
// to `columns`, each piece handed to `lay` (which adds its rows by `msf.AddItemCells`) and shown
// as soon as it is laid, so no whole report's records are ever held. Returns `finish()`, the rest
// of the grid for finishReportGrid, or nothing when the read failed; a read cut short, or a lay
// that throws, leaves the grid emptied to its columns again, but a read its user stopped keeps
// the rows laid.
std::optional<ReportGrid> layReportInPieces(vorn::Msf& msf, const std::vector<ReportColumn>& columns,
                                            const PieceRead& read, const std::function<void(db::Recordset&)>& lay,
                                            const std::function<ReportGrid()>& finish);

}  // namespace loanreports
