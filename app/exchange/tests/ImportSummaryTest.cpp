// The import summary's text: each part lists its first lines and counts the rest, and the whole
// summary lists a bounded number, so the box that shows it stays on the screen.
#include <gtest/gtest.h>
#include "import_summary.h"

namespace {

exchange::ImportSection dayFile(int number, int setAside) {
  exchange::ImportSection section;
  section.heading = QStringLiteral("Day file %1.TXT").arg(number);
  section.storedLines = 2;
  section.storedAmount = core::Money::fromUnits(150);
  section.receipts = 1;
  for (int line = 1; line <= setAside; ++line) section.setAside << QStringLiteral("Line %1: Invalid Loan A/c..").arg(line);
  section.setAsideWhere = QStringLiteral("/rejects");
  return section;
}

TEST(ImportSummary, PartsListTheirFirstLinesAndTheWholeSummaryABoundedNumber) {
  struct Case {
    const char* name;
    std::vector<int> setAside;  // per day file
    int listed;                 // lines listed in all
    QStringList more;           // the counts of lines not listed, in order
  } cases[] = {
      {"a short part is listed whole", {3}, 3, {}},
      {"a long part lists ten", {12}, 10, {"    ... and 2 more"}},
      {"four files list thirty in all", {10, 10, 10, 10}, 30, {"    ... and 10 more"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<exchange::ImportSection> sections;
    for (size_t i = 0; i < c.setAside.size(); ++i) sections.push_back(dayFile(static_cast<int>(i) + 1, c.setAside[i]));
    const QStringList lines = exchange::importSummaryText(sections).split(QStringLiteral("\r\n"));
    EXPECT_EQ(lines.filter(QStringLiteral(": Invalid Loan A/c..")).size(), c.listed);
    EXPECT_EQ(lines.filter(QStringLiteral("more")), c.more);
    EXPECT_EQ(lines.filter(QStringLiteral("Stored: 2 Lines, Amount 150.00, in 1 Receipt")).size(),
              static_cast<qsizetype>(c.setAside.size()))
        << "every file's figures are said whatever is listed";
  }
}

}  // namespace
