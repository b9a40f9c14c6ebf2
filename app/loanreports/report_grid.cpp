/*
 * Puts a finished or growing report into a Msf grid widget. A start step hides the grid and
 * empties it to its columns, rows are then added, and a finish step lays on what needs the rows in
 * place: styles, fonts, footers, layout and cursor. applyReportGrid runs the three in turn for a
 * report held in memory. layReportInPieces does the start and the rows from a reader's callback
 * and hands the rest back, so its caller still has to call finishReportGrid.
 */
#include "report_grid.h"
#include "Msf.h"
#include "globals.h"
#include "wait_turn.h"

namespace loanreports {

ReportColumn column(const QString& caption, int width, int align) { return {caption, width, align, align, align}; }

ReportColumn plainColumn(const QString& caption, std::optional<int> width) { return {caption, width, {}, {}, {}}; }

ReportColumn serialColumn(int width) { return {QStringLiteral("Serial"), width, {}, {}, {}, true}; }

QStringList groupRow(const QString& caption) {
  return {QString(), QString(), QString(), QString(), QString(), caption, caption};
}

QString weekdayWord(int colnDay) {
  static const char* const words[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  // The words are indexed from 0, so day 1 takes words[0] and day 7 words[6]; a day of 0 or 8
  // would read outside the array.
  if (colnDay < 1 || colnDay > 7) return {};
  return QString::fromLatin1(words[colnDay - 1]);
}

void startReportGrid(vorn::Msf& msf, const std::vector<ReportColumn>& columns) {
  msf.setVisible(false);
  msf.setRows(1);
  msf.setCols(static_cast<int>(columns.size()));
  for (int col = 0; col < static_cast<int>(columns.size()); ++col) {
    const ReportColumn& c = columns[static_cast<std::size_t>(col)];
    msf.SetColumn(col, c.caption, c.width, c.cellAlign, c.fixedAlign, c.footerAlign);
    msf.setColumnFitsText(col, c.fitsText);
    msf.setFooterText(col, QString());  // no total of an earlier load stays under the new rows
  }
}

void finishReportGrid(vorn::Msf& msf, const ReportGrid& grid, const QString& layoutName, int& rememberedRow,
                      const QString& regionalFont) {
  for (const ReportCellStyle& s : grid.styles)
    msf.SetCellStyle(s.row, s.col, 0, s.bold, false, false, s.foreColor, s.backColor);
  for (int row : grid.regionalFontRows) {
    msf.setRow(row);
    msf.setCol(grid.printNameCol);
    msf.setCellFontName(regionalFont);
  }
  for (const auto& [col, text] : grid.footers) msf.setFooterText(col, text);
  msf.setPrintKeyColumns(grid.keyColumns);
  // With no rows laid there is just the caption row 0, and the blank row 1 gives the cursor a
  // place.
  if (msf.Rows() < 2) msf.setRows(2);
  // Keeps the remembered row between 1 and Rows() - 1 and writes it back: with 5 rows, 9 becomes 4
  // and 0 becomes 1. The blank row must be added first, or an empty grid would be sent to a row 1
  // it does not have.
  if (rememberedRow >= msf.Rows() - 1) rememberedRow = msf.Rows() - 1;
  if (rememberedRow < 1) rememberedRow = 1;
  msf.setSettingsKey(gMsfSettingsKey);
  msf.setLayoutName(layoutName);
  msf.LoadLayout();
  msf.setRow(rememberedRow);
  msf.setCol(grid.cursorCol);
  msf.setVisible(true);
}

void applyReportGrid(vorn::Msf& msf, ReportGrid grid, const QString& layoutName, int& rememberedRow,
                     const QString& regionalFont) {
  startReportGrid(msf, grid.columns);
  for (QStringList& row : grid.rows) {
    msf.AddItemCells(row);
    row = QStringList();
  }
  grid.rows = QList<QStringList>();
  finishReportGrid(msf, grid, layoutName, rememberedRow, regionalFont);
}

std::optional<ReportGrid> layReportInPieces(vorn::Msf& msf, const std::vector<ReportColumn>& columns,
                                            const PieceRead& read, const std::function<void(db::Recordset&)>& lay,
                                            const std::function<ReportGrid()>& finish) {
  startReportGrid(msf, columns);
  vorn::GrowingRows growing(msf);  // each piece shown as it is laid
  bool whole = false;
  try {
    whole = read([&](db::Recordset& piece) {
      lay(piece);
      growing.showSoFar();
    });
  } catch (...) {
    // The rows laid before the error are just a part of the report, so they go before the caller
    // sees the exception.
    startReportGrid(msf, columns);
    throw;
  }
  if (!whole) {
    // A report cut short by a failure is not shown; one its user stopped shows what came.
    if (!db::stopAsked()) startReportGrid(msf, columns);
    // finish() is skipped here, so no footers or count are made from part of the records.
    return std::nullopt;
  }
  return finish();
}

}  // namespace loanreports
