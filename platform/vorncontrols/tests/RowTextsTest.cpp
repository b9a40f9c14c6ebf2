// A row's texts kept in one block, a byte a character while the row is Latin-1: every text reads
// back as it went in, whatever script, length or order of changes.
#include <type_traits>
#include <gtest/gtest.h>
#include "row_texts.h"
#include "text_arena.h"
#include "text_widths.h"

using vorn::RowTexts;

namespace {

QStringList cellsOf(const RowTexts& row, int cols) {
  QStringList cells;
  for (int c = 0; c < cols; ++c) cells << row.cell(c);
  return cells;
}

RowTexts rowOf(const QStringList& cells, vorn::TextArena* arena = nullptr) {
  QList<QStringView> views;
  for (const QString& cell : cells) views << cell;
  return RowTexts(views, int(cells.size()), arena);
}

}  // namespace

TEST(RowTexts, TextsReadBackAsTheyWentIn) {
  const QString longText(70000, u'x');  // longer than 16-bit ends can count
  QStringList manyColumns(300);  // more cells than a byte counts, most of them empty
  for (const int c : {0, 7, 8, 150, 299}) manyColumns[c] = QStringLiteral("cell %1").arg(c);
  const struct {
    const char* name;
    QStringList cells;
  } cases[] = {
      {"figures and names", {"13", "4052", "", "    Jaya S 2 - 57,500.00 Dr", "12/04/2024"}},
      {"Latin-1 beyond ASCII", {QStringLiteral("Café"), QStringLiteral("£ 1,000"), QStringLiteral("naïve")}},
      {"Tamil beside Latin", {QStringLiteral("லட்சுமி"), "Cash", QStringLiteral("வரவு 100")}},
      {"a cell past 65,535 characters", {"a", longText, "b"}},
      {"empty cells between", {"", "one", "", "", "two"}},
      {"a further row: a mark and its particulars", {"~", "", "", "", "", "    Jaya S 2 - 57,500.00 Dr"}},
      {"Tamil particulars among empty cells", {"", "", "", "", "", QStringLiteral("    கணேஷ் - 1,200.00 Cr"), "", "", "1"}},
      {"a long cell among empty ones", {"", "", "", "", "", "", longText, "", "", "end"}},
      {"three hundred columns", manyColumns},
  };
  for (const auto& c : cases) {
    for (const bool inArena : {false, true}) {
      vorn::TextArena arena;
      RowTexts copy;
      {
        const RowTexts row = rowOf(c.cells, inArena ? &arena : nullptr);
        EXPECT_EQ(row.inArena(), inArena) << c.name;
        EXPECT_EQ(cellsOf(row, int(c.cells.size()) + 1), QStringList(c.cells) << QString()) << c.name;
        copy = row;
      }
      arena.clear();  // a copy holds texts of its own
      EXPECT_FALSE(copy.inArena());
      EXPECT_EQ(cellsOf(copy, int(c.cells.size())), c.cells) << c.name << (inArena ? " from the arena" : "");
    }
  }
  EXPECT_EQ(rowOf({"a", "", ""}).count(), 1);  // trailing empty cells take no room
  EXPECT_EQ(rowOf({"", ""}).count(), 0);
}

TEST(RowTexts, ChangedCellsKeepTheOthersAcrossScripts) {
  RowTexts row = rowOf({"Cash", "100.00", "Dr"});
  row.setCell(1, QStringLiteral("ரூ 100"));  // the row turns to UTF-16
  EXPECT_EQ(cellsOf(row, 3), (QStringList{"Cash", QStringLiteral("ரூ 100"), "Dr"}));
  row.setCell(1, u"100.00");  // and back
  EXPECT_EQ(cellsOf(row, 3), (QStringList{"Cash", "100.00", "Dr"}));
  row.setCell(5, u"far");
  EXPECT_EQ(cellsOf(row, 6), (QStringList{"Cash", "100.00", "Dr", "", "", "far"}));
  row.truncate(2);
  EXPECT_EQ(cellsOf(row, 4), (QStringList{"Cash", "100.00", "", ""}));
  row.setCell(0, u"");
  row.setCell(1, u"");
  EXPECT_EQ(row.count(), 0);
  RowTexts moved = std::move(row);
  moved.setCell(2, QString(70000, u'y'));
  EXPECT_EQ(moved.cell(2).size(), 70000);
  EXPECT_EQ(moved.cell(1), QString());
}

// A cell read in place (Latin-1 bytes, or UTF-16 once the row holds other letters) is the same
// text its copy is, and measures the same.
TEST(RowTexts, ACellReadInPlaceIsItsTextAndMeasuresAlike) {
  const QStringList latin = {"Anand", "-99,99,99,99,999.99", QStringLiteral("£ 1,00,000.00"), ""};
  const QStringList tamil = {QStringLiteral("ஆனந்த்"), "-99,99,99,99,999.99", QStringLiteral("ரூ 1,000.00"), ""};
  vorn::TextWidths widths;
  QFont bold;
  bold.setBold(true);
  for (const bool wide : {false, true}) {
    const QStringList& cells = wide ? tamil : latin;
    const RowTexts row = rowOf(cells);
    for (int c = 0; c < int(cells.size()); ++c) {
      const QAnyStringView view = row.view(c);
      EXPECT_EQ(view.toString(), cells[c]);
      const bool latin1 = view.visit([](auto text) { return std::is_same_v<decltype(text), QLatin1StringView>; });
      EXPECT_EQ(latin1, !wide || cells[c].isEmpty()) << cells[c].toStdString();
      for (const QFont& font : {QFont(), bold})
        EXPECT_EQ(widths.width(font, view), widths.width(font, row.cell(c))) << cells[c].toStdString();
    }
  }
}
