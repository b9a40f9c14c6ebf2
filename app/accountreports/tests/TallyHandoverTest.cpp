// What the export screen hands the export object from the engine's lists, on lists made in
// memory: which rows become records, with which values, and the progress reported per row.
#include <gtest/gtest.h>
#include <utility>
#include "Recordset.h"
#include "tally_handover.h"

using namespace accountreports;
using db::FieldType;

namespace {

using Fields = std::vector<std::pair<const char*, FieldType>>;

std::unique_ptr<db::Recordset> list(const Fields& fields, const std::vector<std::vector<QVariant>>& rows) {
  std::vector<db::FieldInfo> infos;
  for (const auto& [name, type] : fields) infos.push_back({QString::fromLatin1(name), type});
  auto set = std::make_unique<db::Recordset>(infos);
  for (const auto& row : rows) set->appendRow(row);
  return set;
}

QVariant money(std::int64_t units) { return QVariant::fromValue(core::Money::fromUnits(units)); }

// Records every progress report as "n/N".
struct Progress {
  QStringList reports;
  RowProgress callback() {
    return [this](int row, int rows) { reports << QStringLiteral("%1/%2").arg(row).arg(rows); };
  }
};

const Fields LineFields = {{"Mas_Sno", FieldType::Int},       {"VchType_Name", FieldType::Text},
                           {"Vch_Date", FieldType::Int},      {"Vch_No", FieldType::Text},
                           {"Vch_Remarks", FieldType::Text},  {"Led_Name", FieldType::Text},
                           {"Debit", FieldType::Money},       {"Credit", FieldType::Money}};

std::vector<QVariant> line(int mas, const char* type, int date, const char* no, const char* ledger, int debit,
                           int credit) {
  return {mas, QString::fromLatin1(type), date, QString::fromLatin1(no), QStringLiteral("note %1").arg(mas),
          QString::fromLatin1(ledger), money(debit), money(credit)};
}

}  // namespace

TEST(TallyHandover, VouchersAreRunsOfOneKeyHoldingOnlyTheirLinesWithAnAmount) {
  auto lines = list(LineFields, {
                                    line(1, "Receipt", 45400, "R1", "Cash", 500, 0),
                                    line(1, "Receipt", 45400, "R1", "Sales", 0, 500),
                                    // its first line without an amount: the header still comes from this voucher
                                    line(2, "Payment", 45401, "P1", "Memo", 0, 0),
                                    line(2, "Payment", 45401, "P1", "Rent", 100, 0),
                                    line(2, "Payment", 45401, "P1", "Cash", 0, 100),
                                    // no line with an amount: not handed over
                                    line(3, "Journal", 45402, "J1", "Rent", 0, 0),
                                    line(3, "Journal", 45402, "J1", "Cash", 0, 0),
                                    // a line without an amount between two that have one
                                    line(4, "Journal", 45403, "J2", "Capital", 0, 250),
                                    line(4, "Journal", 45403, "J2", "Memo", 0, 0),
                                    line(4, "Journal", 45403, "J2", "Cash", 250, 0),
                                });
  clsTallyVouchers vouchers;
  Progress progress;
  handOverVouchers(*lines, vouchers, progress.callback());

  struct Expected {
    const char* type;
    int date;
    const char* no;
    int mas;
    std::vector<std::tuple<const char*, std::int64_t, bool>> lines;
  };
  const Expected expected[] = {
      {"Receipt", 45400, "R1", 1, {{"Cash", -500, true}, {"Sales", 500, false}}},
      {"Payment", 45401, "P1", 2, {{"Rent", -100, true}, {"Cash", 100, false}}},
      {"Journal", 45403, "J2", 4, {{"Capital", 250, false}, {"Cash", -250, true}}},
  };
  ASSERT_EQ(vouchers.items().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const bookbridge::TallyVoucher& voucher = vouchers.items()[i];
    SCOPED_TRACE(expected[i].no);
    EXPECT_EQ(voucher.vchType, QLatin1String(expected[i].type));
    EXPECT_EQ(voucher.date, expected[i].date);
    EXPECT_EQ(voucher.effectiveDate, expected[i].date);
    EXPECT_EQ(voucher.vchNo, QLatin1String(expected[i].no));
    EXPECT_EQ(voucher.narration, QStringLiteral("note %1").arg(expected[i].mas));
    ASSERT_EQ(voucher.lines.items().size(), expected[i].lines.size());
    for (std::size_t j = 0; j < expected[i].lines.size(); ++j) {
      const auto& [ledger, amount, debit] = expected[i].lines[j];
      EXPECT_EQ(voucher.lines.items()[j].ledgerName, QLatin1String(ledger));
      EXPECT_EQ(voucher.lines.items()[j].amount, core::Money::fromUnits(amount));
      EXPECT_EQ(voucher.lines.items()[j].debit, debit);
    }
  }
  EXPECT_EQ(progress.reports.size(), 10);
  EXPECT_EQ(progress.reports.front(), QStringLiteral("1/10"));
  EXPECT_EQ(progress.reports.back(), QStringLiteral("10/10"));
}

TEST(TallyHandover, AnEmptyOrFilteredOutListHandsOverNoVoucher) {
  auto lines = list(LineFields, {line(5, "Receipt", 45400, "R9", "Cash", 10, 0)});
  lines->setFilter(QStringLiteral("Mas_Sno = 0"));
  clsTallyVouchers vouchers;
  Progress progress;
  handOverVouchers(*lines, vouchers, progress.callback());
  EXPECT_TRUE(vouchers.items().empty());
  EXPECT_TRUE(progress.reports.isEmpty());
}

TEST(TallyHandover, GroupsOfANatureGoWithItsFlagsAndPrimaryAsNoParent) {
  auto groups = list({{"GrpNature", FieldType::Int},
                      {"Led_GrpName", FieldType::Text},
                      {"Led_GrpAlias", FieldType::Text},
                      {"Led_GrpUnderName", FieldType::Text},
                      {"AffectGP", FieldType::Bool}},
                     {{0, "Primary", "", "", false},
                      {1, "Capital Account", "CAP", "Primary", false},
                      {2, "Current Assets", "", "Primary", false},
                      {3, "Direct Expenses", "", "Primary", true},
                      {4, "Sales Accounts", "", "Primary", true},
                      {2, "Trade Debtors", "", "Sundry Debtors", false},
                      {0, "Profit & Loss", "", "Primary", false}});
  clsTallyGroups handed;
  Progress progress;
  handOverGroups(*groups, handed, progress.callback());
  const struct {
    const char* name;
    const char* parent;
    bool first, second, affectGp;
  } expected[] = {{"Capital Account", "", false, false, false}, {"Current Assets", "", true, false, false},
                  {"Direct Expenses", "", false, true, true},   {"Sales Accounts", "", true, true, true},
                  {"Trade Debtors", "Sundry Debtors", true, false, false}};
  ASSERT_EQ(handed.items().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const bookbridge::TallyGroup& group = handed.items()[i];
    EXPECT_EQ(group.name, QLatin1String(expected[i].name));
    EXPECT_EQ(group.parent, QLatin1String(expected[i].parent)) << expected[i].name;
    EXPECT_EQ(group.firstFlag, expected[i].first) << expected[i].name;
    EXPECT_EQ(group.secondFlag, expected[i].second) << expected[i].name;
    EXPECT_EQ(group.affectGp, expected[i].affectGp) << expected[i].name;
  }
  EXPECT_EQ(handed.items()[0].alias, QStringLiteral("CAP"));
  // Rows of nature 0 still move the bar.
  EXPECT_EQ(progress.reports.size(), 7);
}

TEST(TallyHandover, ALedgersOpeningFollowsTheBookView) {
  const Fields fields = {{"Led_Name", FieldType::Text}, {"Led_Alias", FieldType::Text},
                         {"Led_St", FieldType::Text},   {"Led_GrpName", FieldType::Text},
                         {"Led_Opn", FieldType::Money}, {"Sus_Opn", FieldType::Money}};
  const std::vector<std::vector<QVariant>> rows = {{"Capital", "", "", "Capital Account", money(100), money(50)},
                                                   {"Round Off", "RO", "TIN 7", "Primary", money(-30), QVariant()}};
  for (const auto& [view, capital] : {std::pair{0, 150}, std::pair{1, 100}}) {
    auto ledgers = list(fields, rows);
    clsTallyLedgers handed;
    Progress progress;
    handOverLedgers(*ledgers, view, handed, progress.callback());
    ASSERT_EQ(handed.items().size(), 2u);
    EXPECT_EQ(handed.items()[0].opening, core::Money::fromUnits(capital)) << "view " << view;
    EXPECT_EQ(handed.items()[0].parent, QStringLiteral("Capital Account"));
    EXPECT_EQ(handed.items()[1].opening, core::Money::fromUnits(-30)) << "view " << view;
    EXPECT_EQ(handed.items()[1].parent, QString());
    EXPECT_EQ(handed.items()[1].alias, QStringLiteral("RO"));
    EXPECT_EQ(handed.items()[1].salesTaxNo, QStringLiteral("TIN 7"));
    EXPECT_EQ(progress.reports, QStringList({"1/2", "2/2"}));
  }
}

TEST(TallyHandover, VoucherTypesTakeTheirNumberingAndJournalForNoReference) {
  auto types = list({{"VchType_Name", FieldType::Text},
                     {"Short_Name", FieldType::Text},
                     {"VchType_Ref", FieldType::Text},
                     {"NumMethod", FieldType::Int},
                     {"Prefill", FieldType::Bool},
                     {"AllowDuplicate", FieldType::Bool}},
                    {{"Receipt", "Rcpt", "Receipt", 0, true, false},
                     {"Payment", "", "", 1, false, true},
                     {"Contra", "", QVariant(), 2, false, false},
                     {"Journal", "Jv", "Journal", 3, false, false}});
  clsTallyVchTypes handed;
  Progress progress;
  handOverVchTypes(*types, handed, progress.callback());
  const struct {
    const char* parent;
    const char* method;
    const char* beginning;
  } expected[] = {{"Receipt", "Automatic", "1"}, {"Journal", "Manual", ""}, {"Journal", "None", ""},
                  {"Journal", "Manual", ""}};
  ASSERT_EQ(handed.items().size(), std::size(expected));
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    const bookbridge::TallyVchType& type = handed.items()[i];
    EXPECT_EQ(type.parent, QLatin1String(expected[i].parent)) << i;
    EXPECT_EQ(type.numberingMethod, QLatin1String(expected[i].method)) << i;
    EXPECT_EQ(type.beginningNumber, QLatin1String(expected[i].beginning)) << i;
  }
  EXPECT_EQ(handed.items()[0].shortName, QStringLiteral("Rcpt"));
  EXPECT_TRUE(handed.items()[0].prefill);
  EXPECT_TRUE(handed.items()[1].allowDuplicate);
}

TEST(TallyHandover, TheBarsPercentRoundsHalvesToEven) {
  const struct {
    int n, total, percent;
  } cases[] = {{1, 8, 12}, {3, 8, 38}, {1, 3, 33}, {2, 3, 67},   {1, 200, 0},
               {3, 200, 2}, {0, 5, 0}, {5, 5, 100}, {7, 0, 0}, {40001, 40002, 100}};
  for (const auto& c : cases) EXPECT_EQ(percentHalfEven(c.n, c.total), c.percent) << c.n << "/" << c.total;
}
