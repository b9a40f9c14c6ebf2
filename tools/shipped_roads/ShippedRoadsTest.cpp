// Roads people take through the program as shipped, on a desk, keys only: a clerk's day, the
// bookkeeper's vouchers and bills, and an agent's mobile file with a line set aside. Each step
// waits for what a person waits for (the screen, the box) before the next keys; the database and
// what the program showed are checked after. Boxes nobody expected are faults, answered as a
// person answers them so the rest of the road still runs.
#include <map>
#include <memory>
#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include "DayNumber.h"
#include "access_keys.h"
#include "company_book.h"
#include "menu_tree.h"
#include "shipped_book.h"
#include "shipped_program.h"

namespace {

using roads::ShippedBook;
using roads::ShippedProgram;

// Three borrowers of Tamil names, as the clerk writes them.
const QString Borrowers[] = {QStringLiteral("முருகன்"), QStringLiteral("செல்வி ராணி"), QStringLiteral("தங்கவேல்")};

class ShippedRoad : public ::testing::Test {
protected:
  void SetUp() override {
    book_ = std::make_unique<ShippedBook>();
    const QString shots = QStringLiteral(ROAD_SHOTS "/") +
                          QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name());
    QDir(shots).removeRecursively();
    program_ = std::make_unique<ShippedProgram>(book_->home(), shots);
  }
  void TearDown() override {
    if (program_) program_->quit();
    program_.reset();
    book_.reset();
  }

  // The company chosen by its Tamil name at start-up, the login, the first branch listed.
  ::testing::AssertionResult logIn(const QString& user, const QString& password) {
    ShippedProgram& p = *program_;
    if (auto r = p.keysIn(QStringLiteral("frmCompany_Sel")); !r) return r;
    p.type(QStringLiteral("ஏழாம்{Enter}"));
    if (auto r = p.asks(QStringLiteral("User Name")); !r) return r;
    p.type(user + QStringLiteral("{Enter}") + password + QStringLiteral("{Enter}"));
    if (auto r = p.asks(QStringLiteral("Branch Selection")); !r) return r;
    p.type(QStringLiteral("{Enter}"));
    return p.settled();
  }

  // Enter, box by box, as a person goes on until the screen asks to save; then Yes.
  ::testing::AssertionResult enterUntilSaved(int most) {
    ShippedProgram& p = *program_;
    for (int i = 0; i < most; ++i) {
      p.type(QStringLiteral("{Enter}"));
      if (p.asksWithin(QStringLiteral("save"), 1500)) {
        p.type(QStringLiteral("{Enter}"));
        return p.settled();
      }
    }
    return ::testing::AssertionFailure() << "no save was asked after " << most << " Enters (the desk: "
                                         << p.picture(QStringLiteral("no save asked")).toStdString() << ")";
  }

  std::unique_ptr<ShippedBook> book_;
  std::unique_ptr<ShippedProgram> program_;
};

// The keys that reach an item among its siblings once their menu shows: its letter as often as
// it takes to pass the items on before it with the same letter, and Enter when others share it.
QString lettersAmong(const std::vector<MenuItemRow>& siblings, const MenuItemRow& item) {
  const QChar letter = vorn::accessKeyOf(item.caption).toLower();
  int sharing = 0;
  int rank = 0;
  for (const MenuItemRow& sibling : siblings) {
    if (vorn::accessKeyOf(sibling.caption).toLower() != letter) continue;
    ++sharing;
    if (QLatin1String(sibling.key) == QLatin1String(item.key)) rank = sharing;
  }
  return QString(rank, letter) + (sharing > 1 ? QStringLiteral("{Enter}") : QString());
}

// Every command of a top menu, as the keys reach it from the menu bar: "{Alt+R}IH" and so on.
std::vector<std::pair<QString, QString>> commandsOf(const char* top, const QStringList& off) {
  std::map<QString, std::vector<MenuItemRow>> children;
  QString lastOfLevel[3];
  for (const MenuItemRow& row : menuTree()) {
    const QString key = QString::fromLatin1(row.key);
    const int level = menuLevel(key);
    if (level > 2 || off.contains(key) || row.caption == QLatin1String("--")) continue;
    lastOfLevel[level] = key;
    if (level > 0) children[lastOfLevel[level - 1]].push_back(row);
  }
  std::vector<std::pair<QString, QString>> commands;
  const QString topKey = QString::fromLatin1(top);
  const QChar topLetter = vorn::accessKeyOf(std::find_if(menuTree().begin(), menuTree().end(), [&](const MenuItemRow& r) {
                                              return topKey == QLatin1String(r.key);
                                            })->caption).toUpper();
  for (const MenuItemRow& item : children[topKey]) {
    const QString keys = QStringLiteral("{Alt+") + topLetter + u'}' + lettersAmong(children[topKey], item);
    const auto sub = children.find(QString::fromLatin1(item.key));
    if (sub == children.end()) {
      commands.emplace_back(QString::fromLatin1(item.key), keys);
      continue;
    }
    for (const MenuItemRow& leaf : sub->second)
      commands.emplace_back(QString::fromLatin1(leaf.key), keys + lettersAmong(sub->second, leaf));
  }
  return commands;
}

// A clerk's day: three borrowers of Tamil names, a loan for each, the day's receipts, the day
// book and the trial balance open while the period moves to the next year, the branch changed
// from the Company menu, and every command of the clerk's menus by its letters.
TEST_F(ShippedRoad, AClerksDay) {
  ShippedProgram& p = *program_;
  ASSERT_TRUE(logIn(QStringLiteral("Selvam"), QStringLiteral("selvam")));

  // Master, Party, Create: each borrower by ID and name, the area and the group from their
  // lists, saved; the screen clears for the next, keeping the group.
  ASSERT_TRUE(p.opens(QStringLiteral("{Alt+M}PC"), QStringLiteral("frmParty_Cre")));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(Borrowers[i].toStdString());
    EXPECT_TRUE(p.settled());
    // The group stays from the borrower before: Enter takes it or, empty, opens its list first.
    p.type(QStringLiteral("T%1{Enter}").arg(i + 1) + Borrowers[i] + QStringLiteral("{Enter*2}{Enter*5}{Enter}{Enter}{Enter*5}"));
    EXPECT_TRUE(enterUntilSaved(3));
    EXPECT_EQ(book_->number(QStringLiteral("SELECT count(*) FROM AccLedger_Master WHERE Led_Name = $1"),
                            {db::Value::text(Borrowers[i])}),
              1);
  }
  EXPECT_TRUE(p.closedByEsc(QStringLiteral("frmParty_Cre")));

  // F2, a loan for each: the borrower by ID, a daily loan of 10000 with 2000 interest and 200
  // document charge paid in cash over 100 dues.
  ASSERT_TRUE(p.opens(QStringLiteral("{F2}"), QStringLiteral("frmLoanPayment_Cre")));
  p.type(QStringLiteral("{Enter}"));
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_TRUE(p.settled());
    p.type(QStringLiteral("T%1{Enter}{Enter*4}{Enter}10000{Enter}2000{Enter}200{Enter}{Down}Cash{Enter}100{Enter}").arg(i + 1));
    EXPECT_TRUE(enterUntilSaved(6));
  }
  EXPECT_EQ(book_->number(QStringLiteral("SELECT count(*) FROM ColLoanPayment L JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno "
                                         "WHERE P.Party_ID IN ('T1', 'T2', 'T3')")),
            3);
  EXPECT_TRUE(p.closedByEsc(QStringLiteral("frmLoanPayment_Cre")));

  // F5, the day's receipts from agent Velu: 100 on each loan, saved.
  ASSERT_TRUE(p.opens(QStringLiteral("{F5}"), QStringLiteral("frmLoanReceipt_Cre")));
  // The agent by name from his list; Fed In and Type as they stand; the Area left empty (all
  // areas) leads into the rows; then each loan by its borrower's ID (Enter passes a line's
  // serial), 100 each, Default and Add/Less as they stand.
  p.type(QStringLiteral("{Enter}Velu{Enter}{Enter}{Enter}{Enter}"));
  EXPECT_TRUE(p.settled());
  for (int i = 0; i < 3; ++i) p.type(QStringLiteral("{Enter}T%1{Enter}100{Enter}{Enter}{Enter}").arg(i + 1));
  EXPECT_TRUE(enterUntilSaved(6));
  EXPECT_EQ(book_->value(QStringLiteral("SELECT max(A.Led_Name) FROM ColLoanReceipt_Master M JOIN AccLedger_Master A ON "
                                        "A.Led_Sno = M.Rcpt_AgentSno")),
            QStringLiteral("Velu"));
  EXPECT_EQ(book_->number(QStringLiteral("SELECT count(*) FROM ColLoanReceipt_Detail D JOIN ColLoanPayment L ON L.Loan_Sno = "
                                         "D.Loan_Sno JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno WHERE "
                                         "D.Rcpt_Amount = 100 AND P.Party_ID IN ('T1', 'T2', 'T3')")),
            3);
  EXPECT_TRUE(p.closedByEsc(QStringLiteral("frmLoanReceipt_Cre")));

  // The day book and the trial balance open, the period moves to the next year (Alt+F2), and
  // the reports, following it, still close by Esc.
  // The day book holds Alt+R (Refresh): F10 reaches the menus from it, Esc leaves the bar
  // waiting for a menu's letter, r opens Report (a letter without Shift, as the bar takes it).
  EXPECT_TRUE(p.opens(QStringLiteral("{Alt+R}D"), QStringLiteral("frmAccDayBook")));
  EXPECT_TRUE(p.opens(QStringLiteral("{F10}{Esc}rt"), QStringLiteral("frmTrialBalance")));
  ASSERT_TRUE(p.opens(QStringLiteral("{Alt+F2}"), QStringLiteral("frmChangePeriod")));
  const int next = book_->year() + 1;
  p.type(QStringLiteral("{Home}{Shift+End}01/04/%1{Enter}{Home}{Shift+End}31/03/%2{Enter}").arg(next).arg(next + 1));
  EXPECT_TRUE(p.closed(QStringLiteral("frmChangePeriod")));
  EXPECT_TRUE(p.settled());
  EXPECT_EQ(book_->number(QStringLiteral("SELECT C_YearFrom FROM GenCompany")), core::toDayNumber(QDate(next, 4, 1)));
  EXPECT_TRUE(p.closedByEsc(QStringLiteral("frmTrialBalance")));
  EXPECT_TRUE(p.closedByEsc(QStringLiteral("frmAccDayBook")));

  // Company > Change Branch by its letters: the branch list, the branch taken by Enter, the day
  // going on in it.
  p.type(QStringLiteral("{Alt+C}h"));
  EXPECT_TRUE(p.asks(QStringLiteral("Branch Selection")));
  p.type(QStringLiteral("{Enter}"));
  EXPECT_TRUE(p.settled());

  // Every command of the Entry, Master and Report menus by its letters: something opens, and
  // Esc closes it, asking nothing on a screen nobody typed into; the collection sheet's set-up
  // asks its close question on every Esc.
  const QStringList asksOnEveryEsc{QStringLiteral("frmLoanCollectionPrint")};
  const QStringList off = book_->number(QStringLiteral("SELECT count(*) FROM ColLoanSetup WHERE AllowOpening")) == 0
                              ? QStringList{QStringLiteral("mEntry_LoanPayment_Opn")}
                              : QStringList{};
  for (const char* top : {"mEntry", "mMas", "mRep"})
    for (const auto& [key, keys] : commandsOf(top, off)) {
      SCOPED_TRACE((key + u' ' + keys).toStdString());
      p.type(keys);
      const QString opened = p.whatOpened();
      if (opened.isEmpty()) {
        ADD_FAILURE() << key.toStdString() << " by " << keys.toStdString() << " opened nothing (the desk: "
                      << p.picture(key + QStringLiteral(" opened nothing")).toStdString() << ")";
        p.type(QStringLiteral("{Esc}{Esc}"));
        continue;
      }
      EXPECT_TRUE(p.settled());
      EXPECT_TRUE(asksOnEveryEsc.contains(opened) ? p.closedByEscAndYes(opened) : p.closedByEsc(opened));
    }
}

// The bookkeeper's vouchers and bills: a purchase of two bills from a supplier kept bill by bill,
// then a payment settling both, each bill chosen from the pending list by its name.
TEST_F(ShippedRoad, TheBookkeepersVouchersAndBills) {
  ShippedProgram& p = *program_;
  ASSERT_TRUE(logIn(QStringLiteral("Admin"), QStringLiteral("seven")));
  const int supplier = book_->number(QStringLiteral("SELECT Led_Sno FROM AccLedger_Master WHERE Led_Name = 'Ravi Traders'"));
  ASSERT_GT(supplier, 0);

  ASSERT_TRUE(p.opens(QStringLiteral("{Alt+E}VC"), QStringLiteral("frmAccVoucher_Cre")));
  // Purchase (F9): Ravi credited 1000 in two bills of his own, INV1 of 600 and INV2 of 400.
  p.type(QStringLiteral("{F9}Ravi{Enter}1000{Enter}"));
  ASSERT_TRUE(p.asks(QStringLiteral("BillDetails of")));
  p.type(QStringLiteral("N{Enter}INV1{Enter}30{Enter}600{Enter}{Enter}N{Enter}INV2{Enter}30{Enter}{Enter}{Enter}"));
  EXPECT_TRUE(p.settled());
  p.type(QStringLiteral("{Enter}Stock{Enter}{Enter}two bills{Enter}"));
  ASSERT_TRUE(p.asks(QStringLiteral("save")));
  p.type(QStringLiteral("{Enter}"));
  EXPECT_TRUE(p.settled());
  EXPECT_EQ(book_->value(QStringLiteral("SELECT string_agg(Ref_Name || ':' || Credit::numeric(10,2), ',' ORDER BY Ref_Name) "
                                        "FROM AccBillBreak_Detail WHERE Led_Sno = $1"),
                         {db::Value::integer(supplier)}),
            QStringLiteral("INV1:600.00,INV2:400.00"));

  // Payment (F5): Ravi debited 1000 against both bills, chosen from his pending bills.
  p.type(QStringLiteral("{F5}Ravi{Enter}1000{Enter}"));
  ASSERT_TRUE(p.asks(QStringLiteral("BillDetails of")));
  p.type(QStringLiteral("A{Enter}INV1{Enter}{Enter}{Enter}A{Enter}INV2{Enter}{Enter}{Enter}"));
  EXPECT_TRUE(p.settled());
  p.type(QStringLiteral("{Enter}Cash{Enter}{Enter}settled{Enter}"));
  ASSERT_TRUE(p.asks(QStringLiteral("save")));
  p.type(QStringLiteral("{Enter}"));
  EXPECT_TRUE(p.settled());
  EXPECT_EQ(book_->number(QStringLiteral("SELECT count(*) FROM (SELECT Ref_Name FROM AccBillBreak_Detail WHERE Led_Sno = $1 "
                                         "GROUP BY Ref_Name HAVING sum(Credit) = sum(Debit)) settled"),
                          {db::Value::integer(supplier)}),
            2)
      << "both bills settled";
  EXPECT_EQ(book_->number(QStringLiteral("SELECT count(*) FROM AccVoucher_Master")), 2);
  EXPECT_TRUE(p.closedByEsc(QStringLiteral("frmAccVoucher_Cre")));
}

// An agent's mobile file loaded in receipt entry: its good lines are stored once, its line of
// an amount to three decimals is set aside with its reason, and the same file loaded again
// stores nothing more.
TEST_F(ShippedRoad, AnAgentsMobileFileWithALineSetAside) {
  ShippedProgram& p = *program_;
  devtools::CompanyBook book(book_->cnn());
  const int area = book_->number(QStringLiteral("SELECT Area_Sno FROM AccArea_Master WHERE Area_Name = 'Bazaar'"));
  std::vector<int> loans;
  for (int i = 0; i < 3; ++i) {
    devtools::LoanTerms terms;
    terms.partySno = book.addParty(devtools::MainBranch, QStringLiteral("M%1").arg(i + 1), Borrowers[i],
                                   QStringLiteral("Temple Street"), area, devtools::PrimaryGroup);
    terms.loanType = 1;
    terms.date = core::toDayNumber(QDate(book_->year(), 4, 1));
    loans.push_back(book.issueLoan(terms));
  }
  QTemporaryDir folder;
  const QString file = folder.filePath(QStringLiteral("ZavCol.csv"));
  {
    QFile csv(file);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    QByteArray text = "ZavCol Mobile\r\nVelu\r\nDatabase," + book_->databaseName().toLower().toUtf8() +
                      "\r\nLoan,Amount,Default,AddLess\r\n";
    text += QByteArray::number(loans[0]) + ",150,0,0\r\n";
    text += QByteArray::number(loans[1]) + ",120.555,0,0\r\n";
    text += QByteArray::number(loans[2]) + ",90,0,0\r\n";
    csv.write(text);
  }
  ASSERT_TRUE(logIn(QStringLiteral("Selvam"), QStringLiteral("selvam")));
  const auto stored = [&] {
    return book_->value(QStringLiteral("SELECT string_agg(Loan_Sno || ':' || Rcpt_Amount::numeric(10,2), ',' ORDER BY "
                                       "Loan_Sno) FROM ColLoanReceipt_Detail"));
  };
  const QString expected = QStringLiteral("%1:150.00,%2:90.00").arg(loans[0]).arg(loans[2]);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(run);
    // F5; the date as proposed; agent Velu from his list; Fed In "Mobile Data"; the file chosen.
    ASSERT_TRUE(p.opens(QStringLiteral("{F5}"), QStringLiteral("frmLoanReceipt_Cre")));
    p.type(QStringLiteral("{Enter}Velu{Enter}{Space}{Space}{Enter}{Space}"));
    ASSERT_TRUE(p.asks(QStringLiteral("Files of type")));
    p.type(file + QStringLiteral("{Enter}"));
    if (run == 1) {
      // The line to three decimals is told and set aside; the others load.
      ASSERT_TRUE(p.asks(QStringLiteral("more than 2 decimals")));
      p.type(QStringLiteral("{Enter}"));
      EXPECT_TRUE(enterUntilSaved(4));
      EXPECT_EQ(stored(), expected);
      // Saved, the screen holds nothing of the person's: Esc closes it asking nothing.
      EXPECT_TRUE(p.closedByEsc(QStringLiteral("frmLoanReceipt_Cre")));
    } else {
      // Nothing new: the lines stored are left out, the set-aside line fails again.
      EXPECT_TRUE(p.asks(QStringLiteral("more than 2 decimals")));
      p.type(QStringLiteral("{Enter}"));
      EXPECT_TRUE(p.settled());
      EXPECT_EQ(stored(), expected);
      // The agent and the file the person chose stand unsaved: Esc asks, and Yes closes.
      EXPECT_TRUE(p.closedByEscAndYes(QStringLiteral("frmLoanReceipt_Cre")));
    }
  }
  // The set-aside line is kept in the mobile rejects with its reason, once however often it
  // failed.
  QStringList kept;
  for (QDirIterator files(QDir(book_->home()).filePath(QStringLiteral("Mobile_Data")), QDir::Files,
                          QDirIterator::Subdirectories);
       files.hasNext();) {
    QFile rejects(files.next());
    if (!rejects.open(QIODevice::ReadOnly)) continue;
    for (const QByteArray& line : rejects.readAll().split('\n'))
      if (line.contains("more than 2 decimals")) kept << QString::fromUtf8(line.trimmed());
  }
  EXPECT_EQ(kept.size(), 1) << kept.join(u'\n').toStdString();
}

}  // namespace
