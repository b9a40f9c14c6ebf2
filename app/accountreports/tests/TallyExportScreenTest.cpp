// The export screen on the fixture book, run by keys as a person does, with the two files it
// writes into the program folder read back against the book.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QGroupBox>
#include <QLabel>
#include <map>
#include "CmdButton.h"
#include "ProgBar.h"
#include "Txt.h"
#include "books_fixture.h"
#include "busy_pointer.h"
#include "clsAccQuery.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsTallyExport.h"
#include "command_dispatcher.h"
#include "frmExportTally.h"
#include "globals.h"
#include "helpers.h"
#include "key_driver.h"
#include "screen_host.h"
#include "program_folder.h"
#include "tally_file_reader.h"

using namespace bookbridge_test;
using testsupport::PromptKind;
using testsupport::typeKeys;

namespace {

const QString Finished = QStringLiteral("Finished..");

QString yyyymmdd(core::DayNumber day) { return core::toDate(day).toString(QStringLiteral("yyyyMMdd")); }

class TallyExportScreen : public accountbookstest::BooksFixture {
protected:
  void TearDown() override {
    closeScreenNamed(QStringLiteral("frmExportTally"));
    closeScreenNamed(QStringLiteral("frmCompany_Sel"));
    closeScreenNamed(QStringLiteral("frmCompany_Cre"));
    flushClosedScreens();
    BooksFixture::TearDown();
  }

  QString masters() const { return home_.filePath(QStringLiteral("Masters.xml")); }
  QString vouchers() const { return home_.filePath(QStringLiteral("Vouchers.xml")); }

  frmExportTally& openScreen() {
    commandRows().at(QStringLiteral("mFea_TallyExport"))();
    QCoreApplication::processEvents();
    EXPECT_EQ(shown<frmExportTally>().size(), 1u);
    return *shown<frmExportTally>().front();
  }

  // From the From box through the boxes (the branches and the folder left as they are) to Start
  // and Enter on it, choosing "No" with Space where asked; then Enter once more.
  static void runByKeys(bool masters = true, bool vouchers = true, bool allBranches = false) {
    const bool branches = shown<frmExportTally>().front()->Txt(frmExportTally::BranchesBox).isEnabled();
    typeKeys(QStringLiteral("{Enter}{Enter}") + (allBranches ? "{Space}" : "") + (branches ? "{Enter}" : "") +
             (masters ? "" : "{Space}") + QStringLiteral("{Enter}") + (vouchers ? "" : "{Space}") +
             QStringLiteral("{Enter}{Enter}{Enter}{Enter}"));
  }
  // The first line of the paths label: the export holds the branch of the login.
  static QString savedIn() {
    return QStringLiteral("Exported files of the branch %1 are saved in ").arg(gBranch->BranchName());
  }

  static void expectIdle(const frmExportTally& screen) {
    EXPECT_TRUE(screen.CmdStart().isEnabled());
    EXPECT_FALSE(screen.ProgBar().isVisible());
    EXPECT_EQ(mousePointer(), 0);
    EXPECT_EQ(screen.Tally(), nullptr);
  }

  // The names of the screens shown, sorted.
  static QStringList openScreens() {
    QStringList names;
    for (QWidget* widget : QApplication::allWidgets())
      if (widget->isVisible() && widget->testAttribute(Qt::WA_DeleteOnClose)) names << widget->objectName();
    names.sort();
    return names;
  }

  static QStringList pathLines(const frmExportTally& screen) { return screen.lbMsg1().text().split(u'\n'); }

  static void writeJunk(const QString& path) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("junk");
  }
  static QString contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }

  // Date ("yyyyMMdd"), type, number and count of lines with an amount of every live voucher of
  // the main branch dated in the year that has such a line, by date and key.
  std::vector<QStringList> bookVouchers() {
    db::Recordset rs = database_.query(QStringLiteral(
        "SELECT m.Vch_Date, t.VchType_Name, coalesce(m.Vch_No, '') AS Vch_No, "
        "count(*) FILTER (WHERE d.Debit <> 0 OR d.Credit <> 0) AS n "
        "FROM AccVoucher_Master m JOIN AccVchType_Master t ON t.VchType_Sno = m.VchType_Sno "
        "JOIN AccVoucher_Detail d ON d.Mas_Sno = m.Mas_Sno "
        "WHERE m.Vch_Date BETWEEN $1 AND $2 AND m.Branch_Sno = $3 AND NOT m.Vch_Cancel AND m.VchType_Sno <> 8 "
        "GROUP BY m.Mas_Sno, m.Vch_Date, t.VchType_Name, m.Vch_No "
        "HAVING count(*) FILTER (WHERE d.Debit <> 0 OR d.Credit <> 0) > 0 ORDER BY m.Vch_Date, m.Mas_Sno"),
        {db::Value::integer(gCompany->YearFrom()), db::Value::integer(gCompany->YearTo()),
         db::Value::integer(loanstest::MainBranch)});
    std::vector<QStringList> found;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext())
      found.push_back({yyyymmdd(rs.Fields(QStringLiteral("Vch_Date")).toInt()),
                       rs.Fields(QStringLiteral("VchType_Name")).toText(), rs.Fields(QStringLiteral("Vch_No")).toText(),
                       QString::number(rs.Fields(QStringLiteral("n")).toInt())});
    return found;
  }

  // Each ledger's balance at the end of the day before the company's year, credit positive, in the
  // branch (0 all) and the book view: the closing column of the trial balance of the year before
  // (to that day), the nominal ledgers' closings moved into the profit and loss account, as a new
  // year opens.
  std::map<QString, core::Money> carriedOpenings(int bookView, int branch = loanstest::MainBranch) {
    const core::DayNumber dayBefore = gCompany->YearFrom() - 1;
    const core::DayNumber yearBefore = core::toDayNumber(core::toDate(gCompany->YearFrom()).addYears(-1));
    clsAccQuery query;
    auto rows = query.TrialBalance(cnn(), 1, yearBefore, dayBefore, 2, branch, bookView);
    EXPECT_TRUE(rows) << query.ErrorText().toStdString();
    std::map<QString, core::Money> openings;
    core::Money nominal;
    const QString profitLoss = database_.value(QStringLiteral("SELECT Led_Name FROM AccLedger_Master WHERE Led_Sno = 3"));
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) {
      if (rows->Fields(QStringLiteral("IsGrp")).toBool()) continue;
      const core::Money closing =
          rows->Fields(QStringLiteral("ClsCr")).toMoney() - rows->Fields(QStringLiteral("ClsDr")).toMoney();
      const int nature = rows->Fields(QStringLiteral("GrpNature")).toInt();
      const QString name = rows->Fields(QStringLiteral("Name")).toText();
      openings[name] += nature == 3 || nature == 4 ? core::Money() : closing;
      if (nature == 3 || nature == 4) nominal += closing;
    }
    openings[profitLoss] += nominal;
    return openings;
  }

  // The opening bills of the ledger in the masters file as "name yyyyMMdd amount", in file order.
  static QStringList fileBills(const QString& path, const QString& ledger) {
    QStringList bills;
    for (const QDomElement& record : records(parsed(path)))
      if (record.tagName() == QLatin1String("LEDGER") && record.attribute(QStringLiteral("NAME")) == ledger)
        for (QDomElement bill = record.firstChildElement("BILLALLOCATIONS.LIST"); !bill.isNull();
             bill = bill.nextSiblingElement("BILLALLOCATIONS.LIST"))
          bills << text(bill, "NAME") + u' ' + text(bill, "BILLDATE") + u' ' + text(bill, "OPENINGBALANCE");
    return bills;
  }
  static QString billWiseFlag(const QString& path, const QString& ledger) {
    for (const QDomElement& record : records(parsed(path)))
      if (record.tagName() == QLatin1String("LEDGER") && record.attribute(QStringLiteral("NAME")) == ledger)
        return text(record, "ISBILLWISEON");
    return QStringLiteral("(no ledger)");
  }
  // The bill allocations of every voucher line of the file as "ledger: name type amount".
  static QStringList lineBills(const QString& path) {
    QStringList found;
    for (const QDomElement& voucher : records(parsed(path)))
      for (QDomElement line = voucher.firstChildElement("ALLLEDGERENTRIES.LIST"); !line.isNull();
           line = line.nextSiblingElement("ALLLEDGERENTRIES.LIST"))
        for (QDomElement bill = line.firstChildElement("BILLALLOCATIONS.LIST"); !bill.isNull();
             bill = bill.nextSiblingElement("BILLALLOCATIONS.LIST"))
          found << text(line, "LEDGERNAME") + QStringLiteral(": ") + text(bill, "NAME") + u' ' +
                       text(bill, "BILLTYPE") + u' ' + text(bill, "AMOUNT");
    return found;
  }

};

}  // namespace

TEST_F(TallyExportScreen, TheMenuOpensOneWindowOnTheYearWithBothChoicesYes) {
  frmExportTally& screen = openScreen();
  commandRows().at(QStringLiteral("mFea_TallyExport"))();
  QCoreApplication::processEvents();
  EXPECT_EQ(shown<frmExportTally>().size(), 1u);
  EXPECT_EQ(screen.lb(0).text(), QStringLiteral("    Export to Tally"));
  EXPECT_EQ(screen.frmVch().title(), QStringLiteral("Voucher Entries"));
  EXPECT_EQ(screen.frAdv().title(), QStringLiteral("Advance Setting"));
  EXPECT_EQ(screen.Txt(0).text(), QStringLiteral("01/04/2024"));
  EXPECT_EQ(screen.Txt(0).Tag(), QString::number(gCompany->YearFrom()));
  EXPECT_EQ(screen.Txt(1).text(), QStringLiteral("31/03/2025"));
  EXPECT_EQ(screen.Txt(1).Tag(), QString::number(gCompany->YearTo()));
  for (int i : {0, 1}) {
    EXPECT_EQ(screen.Txt(i).MinDate(), gCompany->YearFrom());
    EXPECT_EQ(screen.Txt(i).MaxDate(), gCompany->YearTo());
    EXPECT_EQ(screen.Txt(i).DateRole(), i + 1);
  }
  EXPECT_EQ(screen.Txt(2).text(), QStringLiteral("Yes"));
  EXPECT_EQ(screen.Txt(3).text(), QStringLiteral("Yes"));
  EXPECT_EQ(screen.CmdStart().text(), QStringLiteral("Start"));
  EXPECT_FALSE(screen.lbMsg().isVisible());
  EXPECT_FALSE(screen.ProgBar().isVisible());
  EXPECT_FALSE(screen.lbMsg1().isVisible());
  EXPECT_EQ(QApplication::focusWidget(), &screen.Txt(0));

  // Space cycles a choice; Esc closes at once, and the next command shows a fresh window.
  typeKeys(QStringLiteral("{Enter}{Enter}{Space}"));
  EXPECT_EQ(screen.Txt(2).text(), QStringLiteral("No"));
  typeKeys(QStringLiteral("{Esc}"));
  EXPECT_TRUE(shown<frmExportTally>().empty());
  frmExportTally& fresh = openScreen();
  EXPECT_EQ(fresh.Txt(2).text(), QStringLiteral("Yes"));
}

TEST_F(TallyExportScreen, OnlyTheMenusOwnFunctionKeysReachTheMenuAndBackspaceStepsBackFromStart) {
  ReloadMenus();
  frmExportTally& screen = openScreen();
  typeKeys(QStringLiteral("{Enter*5}"));
  ASSERT_EQ(QApplication::focusWidget(), &screen.CmdStart());
  typeKeys(QStringLiteral("{Backspace}"));
  EXPECT_EQ(QApplication::focusWidget(), &screen.Txt(frmExportTally::FolderBox));
  const QStringList before = openScreens();
  // Loan summary, party history and the collection sheet elsewhere: not handed on from here.
  typeKeys(QStringLiteral("{F7}{F8}{F9}"));
  QCoreApplication::processEvents();
  EXPECT_EQ(openScreens(), before);
  // Company, Select reaches the menu: on this desk, where no server was chosen, it says so and
  // opens the server dialog on the way to the company.
  prompts_->expect(PromptKind::Message, QStringLiteral("No database server is chosen"), basekit::AnswerOk);
  typeKeys(QStringLiteral("{F3}"));
  QCoreApplication::processEvents();
  EXPECT_TRUE(openScreens().contains(QStringLiteral("frmServerName"))) << openScreens().join(u' ').toStdString();
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

TEST_F(TallyExportScreen, AFullRunWritesBothFilesThatReadBackAsTheBook) {
  // A narration the file must carry, a cancelled voucher of the year, a type without a
  // reference and one numbered by hand in the semi way.
  const int narrated = intValue(QStringLiteral("SELECT min(Mas_Sno) FROM AccVoucher_Master WHERE Vch_Date BETWEEN $1 "
                                               "AND $2 AND Branch_Sno = 1 AND NOT Vch_Cancel AND VchType_Sno <> 8"),
                                {db::Value::integer(gCompany->YearFrom()), db::Value::integer(gCompany->YearTo())});
  database_.query(QStringLiteral("UPDATE AccVoucher_Master SET Vch_Remarks = 'Rent & tax <May>' || chr(7) || ' paid' "
                                 "WHERE Mas_Sno = $1"),
                  {db::Value::integer(narrated)});
  const int cancelled = intValue(QStringLiteral("SELECT max(Mas_Sno) FROM AccVoucher_Master WHERE Vch_Date BETWEEN $1 "
                                                "AND $2 AND Branch_Sno = 1 AND NOT Vch_Cancel AND VchType_Sno <> 8"),
                                 {db::Value::integer(gCompany->YearFrom()), db::Value::integer(gCompany->YearTo())});
  ASSERT_NE(narrated, cancelled);
  database_.exec(QStringLiteral("UPDATE AccVoucher_Master SET Vch_Cancel = true WHERE Mas_Sno = %1").arg(cancelled));
  database_.exec(QStringLiteral("UPDATE AccVchType_Master SET VchType_Ref = '' WHERE VchType_Name = 'Contra'"));
  database_.exec(QStringLiteral("UPDATE AccVchSeries_Table SET NumMethod = 3 WHERE VchType_Sno = (SELECT VchType_Sno "
                                "FROM AccVchType_Master WHERE VchType_Name = 'Payment')"));
  writeJunk(masters());
  writeJunk(vouchers());

  frmExportTally& screen = openScreen();
  runByKeys();
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
  EXPECT_EQ(screen.lbMsg().text(), Finished);
  EXPECT_EQ(pathLines(screen), QStringList({savedIn(), masters(), vouchers()}));
  EXPECT_TRUE(screen.lbMsg1().isVisible());
  expectIdle(screen);

  // Groups: each group of a nature once, parents first, "Primary" as no parent, the nature's flags.
  const QDomDocument masterFile = parsed(masters());
  EXPECT_EQ(masterFile.elementsByTagName("REPORTNAME").at(0).toElement().text(), QStringLiteral("All Masters"));
  db::Recordset groups = database_.query(QStringLiteral(
      "SELECT g.Led_GrpName, g.GrpNature, p.Led_GrpName AS parent FROM AccLedGrp_Master g "
      "LEFT JOIN AccLedGrp_Master p ON p.Led_GrpSno = g.Led_GrpUnder WHERE g.GrpNature BETWEEN 1 AND 4"));
  std::map<QString, std::pair<int, QString>> bookGroups;
  for (groups.MoveFirst(); !groups.Eof(); groups.MoveNext())
    bookGroups[groups.Fields(QStringLiteral("Led_GrpName")).toText()] = {
        groups.Fields(QStringLiteral("GrpNature")).toInt(), groups.Fields(QStringLiteral("parent")).toText()};
  QStringList written;
  for (const QDomElement& record : records(masterFile)) {
    if (record.tagName() != QLatin1String("GROUP")) continue;
    const QString name = record.attribute(QStringLiteral("NAME"));
    ASSERT_TRUE(bookGroups.count(name)) << name.toStdString();
    const auto& [nature, parent] = bookGroups.at(name);
    const QString expectedParent = parent == QLatin1String("Primary") ? QString() : parent;
    EXPECT_EQ(text(record, "PARENT"), expectedParent) << name.toStdString();
    if (!expectedParent.isEmpty()) {
      EXPECT_TRUE(written.contains(expectedParent)) << name.toStdString();
    }
    EXPECT_EQ(text(record, "ISREVENUE"), QLatin1String(nature >= 3 ? "Yes" : "No")) << name.toStdString();
    EXPECT_EQ(text(record, "ISDEEMEDPOSITIVE"), QLatin1String(nature == 2 || nature == 3 ? "Yes" : "No"))
        << name.toStdString();
    EXPECT_FALSE(written.contains(name)) << name.toStdString();
    written << name;
  }
  EXPECT_EQ(written.size(), static_cast<qsizetype>(bookGroups.size()));
  EXPECT_EQ(text(records(masterFile)[0], "NAME.LIST"), QStringLiteral("Capital Account"));

  // Ledgers: every one, with both books' balances carried to the year start (the view All of the
  // login).
  EXPECT_EQ(ledgerOpenings(masters()), carriedOpenings(0));

  // Voucher types.
  std::map<QString, QDomElement> types;
  for (const QDomElement& record : records(masterFile))
    if (record.tagName() == QLatin1String("VOUCHERTYPE")) types[record.attribute(QStringLiteral("NAME"))] = record;
  ASSERT_TRUE(types.count(QStringLiteral("Contra")) && types.count(QStringLiteral("Payment")));
  EXPECT_EQ(text(types[QStringLiteral("Contra")], "PARENT"), QStringLiteral("Journal"));
  EXPECT_EQ(text(types[QStringLiteral("Payment")], "NUMBERINGMETHOD"), QStringLiteral("Manual"));
  EXPECT_TRUE(types[QStringLiteral("Payment")].firstChildElement("BEGINNINGNUMBER").isNull());
  EXPECT_EQ(static_cast<int>(types.size()), intValue(QStringLiteral("SELECT count(*) FROM AccVchType_Master")));

  // Vouchers: one per live voucher of the year and branch with an amount, with exactly those
  // lines, adding up to nothing, debits negative and marked.
  const QDomDocument voucherFile = parsed(vouchers());
  std::vector<QStringList> fileVouchers;
  bool narrationSeen = false;
  for (const QDomElement& voucher : records(voucherFile)) {
    EXPECT_EQ(voucher.tagName(), QStringLiteral("VOUCHER"));
    EXPECT_EQ(voucher.attribute(QStringLiteral("ACTION")), QStringLiteral("Create"));
    int lines = 0;
    core::Money sum;
    for (QDomElement line = voucher.firstChildElement("ALLLEDGERENTRIES.LIST"); !line.isNull();
         line = line.nextSiblingElement("ALLLEDGERENTRIES.LIST")) {
      const core::Money amount = *core::Money::parse(text(line, "AMOUNT"));
      EXPECT_FALSE(amount.isZero());
      EXPECT_EQ(text(line, "ISDEEMEDPOSITIVE"), QLatin1String(amount.isNegative() ? "Yes" : "No"));
      sum += amount;
      ++lines;
    }
    EXPECT_TRUE(sum.isZero()) << text(voucher, "VOUCHERNUMBER").toStdString();
    EXPECT_EQ(text(voucher, "DATE"), text(voucher, "EFFECTIVEDATE"));
    EXPECT_EQ(voucher.attribute(QStringLiteral("VCHTYPE")), text(voucher, "VOUCHERTYPENAME"));
    fileVouchers.push_back({text(voucher, "DATE"), text(voucher, "VOUCHERTYPENAME"), text(voucher, "VOUCHERNUMBER"),
                            QString::number(lines)});
    if (text(voucher, "NARRATION") == QLatin1String("Rent & tax <May> paid")) narrationSeen = true;
  }
  EXPECT_EQ(fileVouchers, bookVouchers());
  EXPECT_FALSE(fileVouchers.empty());
  EXPECT_TRUE(narrationSeen);
}

TEST_F(TallyExportScreen, ExportedOpeningsAddUpToTheTrialBalancesOpeningDifference) {
  openScreen();
  runByKeys(true, false);
  ASSERT_TRUE(QFile::exists(masters()));
  core::Money exported;
  for (const auto& [name, opening] : ledgerOpenings(masters())) exported += opening;
  clsAccQuery query;
  auto rows = query.TrialBalance(cnn(), 1, gCompany->YearFrom(), gCompany->YearTo(), 2, loanstest::MainBranch, 0);
  ASSERT_TRUE(rows);
  core::Money creditOverDebit;
  for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
    if (!rows->Fields(QStringLiteral("IsGrp")).toBool())
      creditOverDebit += rows->Fields(QStringLiteral("OpnCr")).toMoney() - rows->Fields(QStringLiteral("OpnDr")).toMoney();
  EXPECT_FALSE(exported.isZero());
  EXPECT_EQ(exported, creditOverDebit);
}

TEST_F(TallyExportScreen, EachYearsMastersOpenAtTheTrialBalanceOfTheDayBeforeWithTheirBills) {
  // Both branches' books, as the main branch's user of a company kept by branch exports them.
  gAccSetup->setMultiBranch(true);
  // The fixture's year, the book's second, and the book's first, as a change of period sets it.
  const std::pair<core::DayNumber, core::DayNumber> years[] = {{gCompany->YearFrom(), gCompany->YearTo()},
                                                               {day(2023, 4, 1), day(2024, 3, 31)}};
  std::vector<std::map<QString, core::Money>> openings;
  for (const auto& [from, to] : years) {
    SCOPED_TRACE(from);
    gCompany->setYearFrom(from);
    gCompany->setYearTo(to);
    openScreen();
    runByKeys(true, true, true);
    EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
    openings.push_back(ledgerOpenings(masters()));
    EXPECT_EQ(openings.back(), carriedOpenings(0, 0));
    EXPECT_EQ(billWiseFlag(masters(), QStringLiteral("Supplier B")), QStringLiteral("Yes"));
    EXPECT_EQ(billWiseFlag(masters(), QStringLiteral("City Bank")), QStringLiteral("No"));
    typeKeys(QStringLiteral("{Esc}"));
  }
  EXPECT_NE(openings[0], openings[1]);

  // Opening bills: the first year's one opening bill; the second year's the bills still pending
  // on 31 March 2024 (SB2 less the 100 paid against it), adding up to the supplier's opening.
  EXPECT_EQ(fileBills(masters(), QStringLiteral("Supplier B")), QStringList({"OPS 20230325 600.00"}));
  EXPECT_EQ(openings[0].at(QStringLiteral("Supplier B")), core::Money::fromUnits(1500));
  gCompany->setYearFrom(years[0].first);
  gCompany->setYearTo(years[0].second);
  openScreen();
  runByKeys(true, false, true);
  EXPECT_EQ(fileBills(masters(), QStringLiteral("Supplier B")),
            QStringList({"OPS 20230325 600.00", "SB1 20230524 400.00", "SB2 20230713 500.00"}));
  EXPECT_TRUE(fileBills(masters(), QStringLiteral("City Bank")).isEmpty());
}

TEST_F(TallyExportScreen, VoucherLinesCarryTheirBillAllocations) {
  gCompany->setYearFrom(day(2023, 4, 1));
  gCompany->setYearTo(day(2024, 3, 31));
  openScreen();
  runByKeys(false, true);
  // The main branch's year: the sale raising INV1, the loan receipt settling part of it, the
  // supplier's bills, the suspense journal left on account and the payment against SB2; the
  // lines of ledgers not kept bill by bill carry none.
  EXPECT_EQ(lineBills(vouchers()),
            QStringList({"Customer A: INV1 New Ref -5000.00", "Customer A: INV1 Agst Ref 2000.00",
                         "Supplier B: SB1 New Ref 400.00", "Customer A:  On Account -250.00",
                         "Supplier B: SB2 Agst Ref -100.00", "Supplier B: SB2 New Ref 600.00"}));
}

TEST_F(TallyExportScreen, TheFilesGoToTheFolderChosenAndTheMessageNamesThem) {
  QTemporaryDir elsewhere;
  frmExportTally& screen = openScreen();
  EXPECT_EQ(screen.Txt(frmExportTally::FolderBox).text(), basekit::programFolder());
  prompts_->expectFolder(elsewhere.path());
  QTest::mouseClick(&screen.CmdBrowse(), Qt::LeftButton);
  EXPECT_EQ(screen.Txt(frmExportTally::FolderBox).text(), elsewhere.path());
  screen.Txt(0).setFocus();
  runByKeys();
  const QString chosenMasters = elsewhere.filePath(QStringLiteral("Masters.xml"));
  const QString chosenVouchers = elsewhere.filePath(QStringLiteral("Vouchers.xml"));
  EXPECT_EQ(screen.lbMsg().text(), Finished);
  EXPECT_EQ(pathLines(screen), QStringList({savedIn(), chosenMasters, chosenVouchers}));
  EXPECT_FALSE(records(parsed(chosenMasters)).empty());
  EXPECT_FALSE(records(parsed(chosenVouchers)).empty());
  EXPECT_FALSE(QFile::exists(masters()));
  EXPECT_FALSE(QFile::exists(vouchers()));

  // A folder typed that is not there: the write's reason, and no file claimed.
  const QString missing = elsewhere.filePath(QStringLiteral("no such folder"));
  screen.Txt(frmExportTally::FolderBox).setFocus();
  screen.Txt(frmExportTally::FolderBox).selectAll();
  typeKeys(missing);
  screen.Txt(0).setFocus();
  prompts_->expect(PromptKind::Message, QStringLiteral("Unable to write ") + missing, basekit::AnswerOk);
  runByKeys();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(pathLines(screen), QStringList({savedIn(), "", ""}));
  EXPECT_FALSE(QDir(missing).exists());
  expectIdle(screen);
}

TEST_F(TallyExportScreen, TheOriginalBookViewExportsOriginalOpeningsOnly) {
  gAccountsType = 1;
  openScreen();
  runByKeys(true, false);
  const auto original = carriedOpenings(1);
  EXPECT_NE(original, carriedOpenings(0));  // the book has suspense openings
  EXPECT_EQ(ledgerOpenings(masters()), original);
}

// The branches a user may export: the main branch's user of a company kept by branch chooses
// this branch or all of them; a user of another branch, or of a company not kept by branch, has
// no choice and exports the branch of the login. The openings follow the vouchers' branches.
TEST_F(TallyExportScreen, TheBranchesOfTheFileAreThoseTheUserMayReadAndTheOpeningsFollowThem) {
  const struct {
    const char* who;
    int branch;
    bool multiBranch;
    const char* keys;  // typed on the branches box, when it takes the focus
    int exported;      // the branch the files hold, 0 all
  } cases[] = {
      {"main branch, this branch", loanstest::MainBranch, true, "", loanstest::MainBranch},
      {"main branch, all branches", loanstest::MainBranch, true, "{Space}", 0},
      {"main branch, all then back", loanstest::MainBranch, true, "{Space}{Space}", loanstest::MainBranch},
      {"second branch", 2, true, nullptr, 2},
      {"not kept by branch", loanstest::MainBranch, false, nullptr, loanstest::MainBranch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.who);
    logIn(c.branch);
    gAccSetup->setMultiBranch(c.multiBranch);
    frmExportTally& screen = openScreen();
    vorn::Txt& branches = screen.Txt(frmExportTally::BranchesBox);
    EXPECT_EQ(branches.text(), QStringLiteral("This Branch"));
    EXPECT_EQ(branches.isEnabled(), c.keys != nullptr);
    typeKeys(QStringLiteral("{Enter}{Enter}") + (c.keys ? QString::fromLatin1(c.keys) + "{Enter}" : QString()) +
             QStringLiteral("{Enter}{Enter}{Enter}{Enter}"));
    EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join(u'\n').toStdString();
    const QString holds = c.exported == 0 ? QStringLiteral("all branches") : QStringLiteral("the branch ") + gBranch->BranchName();
    EXPECT_EQ(pathLines(screen).value(0), QStringLiteral("Exported files of %1 are saved in ").arg(holds));
    EXPECT_EQ(ledgerOpenings(masters()), carriedOpenings(0, c.exported));
    EXPECT_TRUE(contents(masters()).contains(QStringLiteral("the books of %1,").arg(holds)));
    EXPECT_TRUE(contents(vouchers()).contains(QStringLiteral("the books of %1,").arg(holds)));
    typeKeys(QStringLiteral("{Esc}"));
  }
}

TEST_F(TallyExportScreen, SuspenseOnlyIsRefusedWithNothingStartedOrWritten) {
  gAccountsType = 2;
  frmExportTally& screen = openScreen();
  // Refused on Start, and again on the Enter pressed once more: the focus stays on Start.
  for (int i = 0; i < 2; ++i)
    prompts_->expect(PromptKind::Message, QStringLiteral("Sorry..Only Suspense Posting is Not Possible.."),
                     basekit::AnswerOk);
  runByKeys();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_FALSE(screen.lbMsg().isVisible());
  EXPECT_FALSE(screen.lbMsg1().isVisible());
  expectIdle(screen);
  EXPECT_FALSE(QFile::exists(masters()));
  EXPECT_FALSE(QFile::exists(vouchers()));
}

TEST_F(TallyExportScreen, TheChoicesDecideWhichFilesAreWrittenAndListed) {
  const struct {
    bool masters, vouchers;
  } cases[] = {{false, false}, {true, false}, {false, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(QStringLiteral("masters %1 vouchers %2").arg(c.masters).arg(c.vouchers).toStdString());
    writeJunk(masters());
    writeJunk(vouchers());
    frmExportTally& screen = openScreen();
    runByKeys(c.masters, c.vouchers);
    EXPECT_EQ(screen.lbMsg().text(), Finished);
    EXPECT_EQ(pathLines(screen), QStringList({savedIn(), c.masters ? masters() : QString(),
                                              c.vouchers ? vouchers() : QString()}));
    EXPECT_EQ(contents(masters()) == QLatin1String("junk"), !c.masters);
    EXPECT_EQ(contents(vouchers()) == QLatin1String("junk"), !c.vouchers);
    if (c.masters) {
      EXPECT_FALSE(records(parsed(masters())).empty());
    }
    if (c.vouchers) {
      EXPECT_FALSE(records(parsed(vouchers())).empty());
    }
    typeKeys(QStringLiteral("{Esc}"));
  }
}

TEST_F(TallyExportScreen, NoVoucherLeftAfterCancellationsStillWritesAWellFormedVouchersFile) {
  database_.exec(QStringLiteral("UPDATE AccVoucher_Master SET Vch_Cancel = true WHERE VchType_Sno <> 8"));
  frmExportTally& screen = openScreen();
  runByKeys(false, true);
  EXPECT_EQ(screen.lbMsg().text(), Finished);
  const QDomDocument file = parsed(vouchers());
  EXPECT_EQ(file.elementsByTagName("REQUESTDATA").size(), 1);
  EXPECT_TRUE(records(file).empty());
}

TEST_F(TallyExportScreen, ADirectoryInPlaceOfTheVouchersFileStopsTheRunAndLeavesTheScreenReady) {
  ASSERT_TRUE(QDir(home_.path()).mkdir(QStringLiteral("Vouchers.xml")));
  frmExportTally& screen = openScreen();
  prompts_->expect(PromptKind::Message, QStringLiteral("Unable to write ") + vouchers(), basekit::AnswerOk);
  runByKeys();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  int shownTimes = 0;
  for (const auto& prompt : prompts_->shown()) shownTimes += prompt.text.contains(QStringLiteral("Unable to write"));
  EXPECT_EQ(shownTimes, 1);
  EXPECT_EQ(screen.lbMsg().text(), QStringLiteral("Exporting Voucher.."));
  EXPECT_EQ(pathLines(screen), QStringList({savedIn(), masters(), ""}));
  EXPECT_TRUE(QFileInfo(vouchers()).isDir());
  EXPECT_FALSE(records(parsed(masters())).empty());
  expectIdle(screen);
  EXPECT_TRUE(contents(home_.filePath(QStringLiteral("ErrList.Txt"))).contains(QStringLiteral("CmdStart_Click")));
}

TEST_F(TallyExportScreen, ADirectoryInPlaceOfTheMastersFileStopsTheRunBeforeAnyVoucher) {
  ASSERT_TRUE(QDir(home_.path()).mkdir(QStringLiteral("Masters.xml")));
  writeJunk(vouchers());
  frmExportTally& screen = openScreen();
  prompts_->expect(PromptKind::Message, QStringLiteral("Unable to write ") + masters(), basekit::AnswerOk);
  runByKeys();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(screen.lbMsg().text(), QStringLiteral("Exporting Vch Type.."));
  EXPECT_EQ(pathLines(screen), QStringList({savedIn(), "", ""}));
  EXPECT_EQ(contents(vouchers()), QStringLiteral("junk"));
  expectIdle(screen);
}

TEST_F(TallyExportScreen, AListTheEngineCannotGiveStopsTheRunWithItsText) {
  database_.exec(QStringLiteral("DROP FUNCTION Stp_AccGroupList(integer)"));
  frmExportTally& screen = openScreen();
  prompts_->expect(PromptKind::Message, QStringLiteral("stp_accgrouplist"), basekit::AnswerOk);
  runByKeys();
  EXPECT_TRUE(prompts_->pending().isEmpty()) << prompts_->pending().join(u'\n').toStdString();
  EXPECT_EQ(screen.lbMsg().text(), QStringLiteral("Exporting Group.."));
  EXPECT_EQ(pathLines(screen), QStringList({savedIn(), "", ""}));
  EXPECT_FALSE(QFile::exists(masters()));
  EXPECT_FALSE(QFile::exists(vouchers()));
  expectIdle(screen);
}

TEST_F(TallyExportScreen, TheBarAndMessageFollowTheExportsProgress) {
  frmExportTally& screen = openScreen();
  struct Step {
    double percent;
    QString detail;
    int bar;
    QString message;
  };
  std::vector<Step> steps;
  // Once the run has made its export object, each of its reports is recorded after the screen
  // took it.
  QMetaObject::Connection hook;
  hook = QObject::connect(&screen.ProgBar(), &QProgressBar::valueChanged, &screen, [&] {
    if (!screen.Tally()) return;
    QObject::disconnect(hook);
    QObject::connect(screen.Tally(), &clsTallyExport::OnExport, &screen, [&](double percent, const QString& detail) {
      steps.push_back({percent, detail, screen.ProgBar().value(), screen.lbMsg().text()});
    });
  });
  runByKeys(false, true);
  const std::vector<QStringList> expected = bookVouchers();
  ASSERT_EQ(steps.size(), expected.size() + 1);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i].bar, qRound(steps[i].percent)) << i;
    EXPECT_EQ(steps[i].message, steps[i].detail) << i;
    if (i > 0) {
      EXPECT_GE(steps[i].percent, steps[i - 1].percent);
    }
  }
  for (std::size_t i = 0; i + 1 < steps.size(); ++i)
    EXPECT_EQ(steps[i].detail, expected[i][1] + u' ' + expected[i][2]) << i;
  EXPECT_DOUBLE_EQ(steps.back().percent, 100);
  EXPECT_EQ(steps.back().bar, 100);
  EXPECT_EQ(screen.lbMsg().text(), Finished);
}
