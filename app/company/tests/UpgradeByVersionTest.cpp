// The data upgrade of a rebuilt company database: for each old version exactly the rows of the
// thresholds that version lies below change, on a small book made to look like an old one.
#include <random>
#include "ConnectionPool.h"
#include "TestDatabase.h"
#include "clsCurDataBase.h"
#include "clsPartyMaster.h"
#include "clsUtility.h"
#include "company_book.h"
#include "company_fixture.h"
#include "finer_amounts_report.h"
#include "generated_names.h"
#include "clsLoanReceipt.h"
#include "paisa_settlement.h"
#include "shared_keys_report.h"
#include "shell/globals.h"

namespace {

using testsupport::PromptKind;

// Masters and loans of an old book. The main branch and group carry other names, so the
// ones the upgrade adds are told apart from them (and receive keys other than 1). Opening
// loans still carry ledger type 3 and their vouchers sit on their parties' ledgers (31, 32),
// or already on the loan (33); a receipt voucher (36) names a receipt that is gone; import keys
// name no receipt: a device's of the receipt's line R1, one of a line no receipt holds (R9), a
// mobile file's.
const char* const OldBook = R"(
UPDATE GenBranch SET Branch_Code = 'HO', Branch_mCode = 'HO', Branch_Name = 'Head Office',
  Branch_mName = 'HEADOFFICE', Branch_PrintName = 'Head Office';
UPDATE ColGroupMaster SET Group_Name = 'Old Group', Group_mName = 'OLDGROUP', Group_PrintName = 'Old Group';
UPDATE AccVchType_Master SET VchType_Ref = 'Old' WHERE VchType_Sno IN (12, 13);
UPDATE AccVchSeries_Table SET AllowDuplicate = false;
INSERT INTO AccVchSeries_Table (Series_Name, Series_mName, VchType_Sno, Branch_Sno)
  SELECT 'Opening', 'OPENING', 8, 1
  WHERE NOT EXISTS (SELECT 1 FROM AccVchSeries_Table WHERE VchType_Sno = 8);
INSERT INTO AccLedger_Master (Led_Sno, Led_Name, Led_mName, Led_GrpSno, Led_Open, Mas_Sno) VALUES
  (20, 'Ravi', 'RAVI', 30, 0, 0), (21, 'Asha', 'ASHA', 31, 500, 31), (22, 'Babu', 'BABU', 31, 300, 32),
  (23, 'Chitra', 'CHITRA', 31, 100, 0);
INSERT INTO ColPartyMaster (Party_Sno, Party_ID, Party_mID, Party_LedSno, Party_BranchSno, Party_GroupSno) VALUES
  (1, 'A', 'A', 21, 1, 1), (2, 'B', 'B', 22, 1, 1), (3, 'C', 'C', 23, 1, 1);
INSERT INTO AccVoucher_Master (Mas_Sno, VchType_Sno, Series_Sno, Branch_Sno, Vch_No, Vch_No1, User_Sno)
  SELECT v.sno, v.type, (SELECT min(Series_Sno) FROM AccVchSeries_Table s WHERE s.VchType_Sno = v.type), 1,
         v.no, v.no1, 1
  FROM (VALUES (31, 8, 'O1', 'O1'), (32, 8, 'O2', 'O2'), (33, 12, 'P3', ''), (34, 12, 'P4', 'P4'),
               (35, 13, 'R5', 'R5'), (36, 13, 'R6', 'R6')) v(sno, type, no, no1);
UPDATE AccVoucher_Master SET Ref_No = 99 WHERE Mas_Sno = 36;
INSERT INTO AccVoucher_Detail (Det_Sno, Mas_Sno, RowNo, Led_Sno, Debit, Credit) VALUES
  (41, 34, 1, 23, 1000, 0), (42, 34, 2, 2, 0, 1000);
INSERT INTO AccBillBreak_Detail (Bill_Sno, VchDet_Sno, Mas_Sno, Led_Sno, Vch_Date, AdjNo, Ref_Sno) VALUES
  (51, 41, 34, 23, 45400, 3, 1), (52, 42, 34, 2, 45400, 3, 2);
INSERT INTO ColLoanPayment (Loan_Sno, Loan_SeriesSno, Loan_EntryType, Loan_LedType, Loan_PartySno, Loan_Amount,
                            Loan_PaidBy, Loan_AgentSno, Loan_VchSno, Loan_BranchSno)
  SELECT l.sno, (SELECT min(Series_Sno) FROM AccVchSeries_Table WHERE VchType_Sno = 12), l.entry, l.led, l.party,
         1000, 2, 20, l.vch, 1
  FROM (VALUES (1, 1, 3, 1, 0), (2, 1, 3, 2, 33), (3, 5, 1, 3, 34)) l(sno, entry, led, party, vch);
INSERT INTO ColLoanReceipt_Master (Mas_Sno, Rcpt_SeriesSno, Rcpt_Date, Rcpt_AgentSno, Rcpt_VchSno, Rcpt_UserSno,
                                   Rcpt_BranchSno)
  SELECT 1, (SELECT min(Series_Sno) FROM AccVchSeries_Table WHERE VchType_Sno = 13), 45410, 20, 35, 1, 1;
INSERT INTO ColLoanReceipt_Detail (Mas_Sno, Loan_Sno, Rcpt_Amount, Rcpt_RefNo) VALUES (1, 3, 40, 'R1');
UPDATE ColLoanPayment SET Loan_RcptAmt = 7, Loan_LastRcptDate = 0 WHERE Loan_Sno = 3;
INSERT INTO ColImportKey (Imp_Source, Imp_Origin, Imp_RecordNo, Imp_Date, Imp_Digest, Imp_Occurrence) VALUES
  ('USB', '', 'R1', 45410, repeat('a', 64), 1), ('USB', '', 'R9', 0, repeat('b', 64), 1),
  ('Mobile', 'f', '3', 0, repeat('c', 64), 1);
)";

// A bill break-up row whose voucher line is gone, as only books older than 32 can hold.
const char* const OrphanBill = R"(
ALTER TABLE AccBillBreak_Detail DROP CONSTRAINT FK_AccBillBreak_Detail_AccVoucher_Detail;
INSERT INTO AccBillBreak_Detail (Bill_Sno, VchDet_Sno, Mas_Sno, Led_Sno, Vch_Date, AdjNo, Ref_Sno)
  VALUES (53, 999, 34, 2, 45400, 3, 2);
)";

// What each threshold touches, read back as text.
struct Book {
  QString newBranch;      // key of the branch with code "1"
  QString branchOwners;   // branches users, areas, series, parties, loans and receipts belong to
  QString loanSetups;     // branches with loan settings
  QString typeRefs;       // references of voucher types 12 and 13
  bool openingDuplicates; // the opening series allow duplicate numbers
  QString vchNo1;         // second number of voucher 33
  QString bills;          // bill break-up: date/adjustment/reference
  QString loans;          // entry type/ledger type/voucher/received/agent
  QString partyLedgers;   // voucher/opening of the party ledgers
  QString voucherRefs;    // references of vouchers 31 and 33
  QString partyGroups;    // group key:name of the parties
  bool strayVoucher;      // voucher 36 still there
  QString importKeys;     // record number:receipt of each import key
  QString lastReceipts;   // loan:last receipt day

  bool operator==(const Book&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Book& b) {
  const QStringList fields = {b.newBranch, b.branchOwners, b.loanSetups, b.typeRefs,
                              b.openingDuplicates ? "dup" : "nodup", b.vchNo1, b.bills, b.loans,
                              b.partyLedgers, b.voucherRefs, b.partyGroups, b.strayVoucher ? "stray" : "nostray",
                              b.importKeys, b.lastReceipts};
  return out << fields.join(" | ").toStdString();
}

const Book Untouched = {"", "1", "1", "Old,Old", false, "", "51:45400/3/1 52:45400/3/2",
                        "1:1/3/0/0/20 2:1/3/33/0/20 3:5/1/34/7/20", "21:31/500 22:32/300 23:0/100",
                        "31:0 33:0", "1:Old Group", true, "3:0 R1:0 R9:0", "1:0 2:0 3:0"};

class UpgradeByVersion : public CompanyTest {
protected:
  QString text(const QString& database, const QString& sql) { return value(database, sql).toString(); }

  Book read(const QString& db) {
    Book b;
    b.newBranch = text(db, "SELECT coalesce(string_agg(Branch_Sno::text, ','), '') FROM GenBranch WHERE Branch_Code = '1'");
    b.branchOwners = text(db, "SELECT string_agg(DISTINCT b::text, ',') FROM ("
                              "SELECT Branch_Sno FROM GenUser_Table UNION ALL SELECT Branch_Sno FROM AccArea_Master "
                              "UNION ALL SELECT Branch_Sno FROM AccVchSeries_Table "
                              "UNION ALL SELECT Party_BranchSno FROM ColPartyMaster "
                              "UNION ALL SELECT Loan_BranchSno FROM ColLoanPayment "
                              "UNION ALL SELECT Rcpt_BranchSno FROM ColLoanReceipt_Master) o(b)");
    b.loanSetups = text(db, "SELECT string_agg(Branch_Sno::text, ',' ORDER BY Branch_Sno) FROM ColLoanBranchSetup");
    b.typeRefs = text(db, "SELECT string_agg(VchType_Ref, ',' ORDER BY VchType_Sno) FROM AccVchType_Master "
                          "WHERE VchType_Sno IN (12, 13)");
    b.openingDuplicates = value(db, "SELECT bool_and(AllowDuplicate) FROM AccVchSeries_Table WHERE VchType_Sno = 8").toBool();
    b.vchNo1 = text(db, "SELECT Vch_No1 FROM AccVoucher_Master WHERE Mas_Sno = 33");
    b.bills = text(db, "SELECT string_agg(Bill_Sno || ':' || Vch_Date || '/' || AdjNo || '/' || Ref_Sno, ' ' "
                       "ORDER BY Bill_Sno) FROM AccBillBreak_Detail");
    b.loans = text(db, "SELECT string_agg(Loan_Sno || ':' || Loan_EntryType || '/' || Loan_LedType || '/' || "
                       "Loan_VchSno || '/' || Loan_RcptAmt::int || '/' || Loan_AgentSno, ' ' ORDER BY Loan_Sno) "
                       "FROM ColLoanPayment");
    b.partyLedgers = text(db, "SELECT string_agg(Led_Sno || ':' || Mas_Sno || '/' || Led_Open::int, ' ' "
                              "ORDER BY Led_Sno) FROM AccLedger_Master WHERE Led_Sno IN (21, 22, 23)");
    b.voucherRefs = text(db, "SELECT string_agg(Mas_Sno || ':' || Ref_No, ' ' ORDER BY Mas_Sno) "
                             "FROM AccVoucher_Master WHERE Mas_Sno IN (31, 33)");
    b.partyGroups = text(db, "SELECT string_agg(DISTINCT g.Group_Sno || ':' || g.Group_Name, ',') FROM ColPartyMaster p "
                             "JOIN ColGroupMaster g ON g.Group_Sno = p.Party_GroupSno");
    b.strayVoucher = value(db, "SELECT count(*) FROM AccVoucher_Master WHERE Mas_Sno = 36").toInt() == 1;
    b.importKeys = text(db, "SELECT string_agg(Imp_RecordNo || ':' || Imp_MasSno, ' ' ORDER BY Imp_RecordNo) "
                            "FROM ColImportKey");
    b.lastReceipts = text(db, "SELECT string_agg(Loan_Sno || ':' || Loan_LastRcptDate, ' ' ORDER BY Loan_Sno) "
                              "FROM ColLoanPayment");
    return b;
  }
};

TEST_F(UpgradeByVersion, EachOldVersionChangesExactlyTheRowsOfItsThresholds) {
  clsCurDataBase builder;
  ASSERT_TRUE(builder.Create("Col_24_001", false, 72)) << builder.ErrorText().toStdString();
  exec("col_24_001", OldBook);
  ASSERT_EQ(read("col_24_001"), Untouched);

  Book lastDays = Untouched;  // 85: each loan's last receipt day from its lines
  lastDays.lastReceipts = "1:0 2:0 3:45410";
  Book keysTied = lastDays;  // 77: the device's keys tied to their receipt, one tied to none released
  keysTied.importKeys = "3:0 R1:1";
  Book groupAndAgent = keysTied;  // 58: a new main group takes the parties, loans go to agent 1
  groupAndAgent.partyGroups = "2:Primary";
  groupAndAgent.loans = "1:1/3/0/0/1 2:1/3/33/0/1 3:5/1/34/7/1";
  Book branch = groupAndAgent;  // 45 and 57: a main branch takes every row, type references, duplicates
  branch.newBranch = "2";
  branch.branchOwners = "2";
  branch.loanSetups = "1,2";
  branch.typeRefs = "Payment,Receipt";
  branch.openingDuplicates = true;
  Book openingLoans = branch;  // 37: loans re-coded, the opening vouchers move from ledgers to loans
  openingLoans.loans = "1:2/1/31/0/1 2:2/1/33/0/1 3:1/1/34/7/1";
  openingLoans.partyLedgers = "21:0/0 22:0/0 23:0/100";
  openingLoans.voucherRefs = "31:1 33:2";
  Book everything = openingLoans;  // 32, 11, 9, 6, 2
  everything.vchNo1 = "P3";
  everything.bills = "51:0/0/1 52:0/0/1";
  everything.loans = "1:2/1/31/0/1 2:2/1/33/0/1 3:1/1/34/40/1";
  everything.strayVoucher = false;

  struct Case {
    int version;
    Book expected;
  } cases[] = {{84, lastDays},     {77, lastDays},     {72, keysTied},     {58, keysTied},
               {57, groupAndAgent}, {44, branch},       {36, openingLoans}, {1, everything}};
  int copy = 10;
  for (const Case& c : cases) {
    const QString name = QStringLiteral("Col_24_0%1").arg(++copy);
    const QString db = name.toLower();
    gCnnStr.clear();
    db::ConnectionPool::instance().clear();
    query("postgres", "CREATE DATABASE " + db + " TEMPLATE col_24_001");
    if (c.version < 32) exec(db, OrphanBill);
    // The closing check finds the stray receipt voucher unless the step of 6 removed it.
    if (c.expected.strayVoucher)
      prompts->expect(PromptKind::Box, "Invalid Collection Vouchers found", basekit::AnswerCancel);
    ASSERT_TRUE(builder.Create(name, true, c.version)) << c.version << ": " << builder.ErrorText().toStdString();
    EXPECT_EQ(read(db), c.expected) << "old version " << c.version;
    EXPECT_EQ(prompts->pending(), QStringList()) << "old version " << c.version;
  }
}

// Keys stored under the old rule (ASCII letters and digits only), or by the server for a name
// only the program can key, are made again by the rule of every script, the program keying what
// the server cannot; keys already made by it are left as they are.
TEST_F(UpgradeByVersion, StoredMatchKeysAreRecomputedForEveryScript) {
  clsCurDataBase builder;
  ASSERT_TRUE(builder.Create("Col_24_001", false, 73)) << builder.ErrorText().toStdString();
  exec("col_24_001", R"(
INSERT INTO AccLedger_Master (Led_Sno, Led_Name, Led_mName, Led_Alias, Led_mAlias, Led_GrpSno) VALUES
  (20, 'Mani முருகன்', 'MANI', 'मनी', '', 30), (21, 'Müller', 'MLLER', '', '', 30),
  (22, 'Ravi ' || chr(123023), 'RAVI', '', '', 30);
INSERT INTO ColPartyMaster (Party_Sno, Party_ID, Party_mID, Party_LedSno, Party_BranchSno, Party_GroupSno) VALUES
  (1, 'மதுரை 1', '1', 20, 1, 1), (2, 'ßßßßßßßßßßßßßßßß', '', 21, 1, 1);
INSERT INTO AccArea_Master (Area_Sno, Area_Name, Area_mName, Branch_Sno) VALUES (40, 'Тверь-2', '2', 1);
INSERT INTO AccVoucher_Master (Mas_Sno, VchType_Sno, Series_Sno, Branch_Sno, Vch_No, Vch_No1, User_Sno)
  SELECT 34, 12, min(Series_Sno), 1, 'P4', 'P4', 1 FROM AccVchSeries_Table WHERE VchType_Sno = 12;
INSERT INTO AccVoucher_Detail (Det_Sno, Mas_Sno, RowNo, Led_Sno, Debit, Credit) VALUES (41, 34, 1, 20, 10, 0);
INSERT INTO AccBillBreak_Detail (Bill_Sno, VchDet_Sno, Mas_Sno, Led_Sno, AdjNo, Ref_Name, Ref_mName) VALUES
  (51, 41, 34, 20, 1, 'பில் 7', '7'), (52, 41, 34, 20, 0, 'On Account', '');
)");
  const auto keys = [&](const QString& db) {
    return text(db, "SELECT concat_ws('|', (SELECT string_agg(Led_mName || '/' || Led_mAlias, ',' ORDER BY Led_Sno) "
                    "FROM AccLedger_Master WHERE Led_Sno IN (20, 21)), "
                    "(SELECT string_agg(Party_mID, ',' ORDER BY Party_Sno) FROM ColPartyMaster), "
                    "(SELECT Area_mName FROM AccArea_Master WHERE Area_Sno = 40), "
                    "(SELECT string_agg(Ref_mName, ',' ORDER BY Bill_Sno) FROM AccBillBreak_Detail), "
                    "Stp_AccLedgerFindByName($$MANIமுருகன்$$), Stp_AccAreaFindByName($$ТВЕРЬ2$$, 1))");
  };
  const QString oldKeys = "MANI/,MLLER/|1,|2|7,|0|0";
  ASSERT_EQ(keys("col_24_001").toStdString(), oldKeys.toStdString());

  // A party ID of sixteen "ß" keys as thirty-two "S", cut to the column's twenty.
  const QString fresh = "MANIமுருகன்/मनी,MÜLLER/|மதுரை1,SSSSSSSSSSSSSSSSSSSS|ТВЕРЬ2|பில்7,|20|40";
  // Cyrillic mark of Unicode 15, past the server's Unicode 14 tables.
  const QString programOnly = clsUtility::KeyText(QStringLiteral("Ravi ") + QString::fromUcs4(U"\U0001E08F"));
  const struct {
    int version;
    QString expected;
    QString programKeyed;
  } cases[] = {{81, oldKeys, "RAVI"}, {80, fresh, programOnly}, {73, fresh, programOnly}};
  int copy = 20;
  for (const auto& c : cases) {
    const QString name = QStringLiteral("Col_24_0%1").arg(++copy);
    gCnnStr.clear();
    db::ConnectionPool::instance().clear();
    query("postgres", "CREATE DATABASE " + name.toLower() + " TEMPLATE col_24_001");
    // The payment voucher that carries the bills belongs to no loan.
    prompts->expect(PromptKind::Box, "Invalid Collection Vouchers found", basekit::AnswerCancel);
    ASSERT_TRUE(builder.Create(name, true, c.version)) << c.version << ": " << builder.ErrorText().toStdString();
    EXPECT_EQ(keys(name.toLower()).toStdString(), c.expected.toStdString()) << "old version " << c.version;
    EXPECT_EQ(text(name.toLower(), "SELECT Led_mName FROM AccLedger_Master WHERE Led_Sno = 22"), c.programKeyed)
        << "old version " << c.version;
  }
}

}  // namespace

namespace {

// An older book whose tables held no key for party IDs and group codes: two parties of one
// branch share an ID and two groups a code.
const char* const SharedKeysBook = R"(
DROP INDEX UX_ColPartyMaster_ID;
DROP INDEX UX_ColGroupMaster_Code;
INSERT INTO AccLedger_Master (Led_Sno, Led_Name, Led_mName, Led_GrpSno) VALUES
  (21, 'Asha', 'ASHA', 31), (22, 'Babu', 'BABU', 31);
INSERT INTO ColPartyMaster (Party_Sno, Party_ID, Party_mID, Party_LedSno, Party_BranchSno, Party_GroupSno) VALUES
  (1, 'P1', 'P1', 21, 1, 1), (2, 'p1', 'P1', 22, 1, 1);
INSERT INTO ColGroupMaster (Group_Sno, Group_Code, Group_mCode, Group_Name, Group_mName, Group_PrintName, Group_Contact,
                            Group_Address1, Group_Address2, Group_Address3, Group_Address4, Group_Address5,
                            Group_Phone, Group_IsMain, Group_Status)
  VALUES (7, 'G1', 'G1', 'West', 'WEST', 'West', '', '', '', '', '', '', '', false, 1),
         (8, 'G1', 'G1', 'East', 'EAST', 'East', '', '', '', '', '', '', '', false, 1);
)";

// A party of the book, loaded as party entry loads it, its first address line changed and saved
// back; the saved party's number, 0 with the refusal in error.
int alterAddress(const QString& cnn, int partySno, const QString& street, QString& error) {
  clsPartyMaster party;
  if (!party.Load(cnn, partySno)) {
    error = party.SQLError();
    return 0;
  }
  party.Ledger()->Contacts()->Item(1)->setAddress1(street);
  party.Ledger()->LedGroup()->setGrpSno(devtools::LoanPartyLedgerGroup);  // as party entry sets it
  const int saved = party.Save(cnn, partySno);
  error = party.SQLError();
  return saved;
}

// Whether a new party of the main branch with this ID and name is refused, and with what.
QString newPartyRefusal(const QString& cnn, const QString& id, const QString& name) {
  try {
    devtools::CompanyBook(cnn).addParty(devtools::MainBranch, id, name, QStringLiteral("Market Road"),
                                        devtools::PrimaryArea, devtools::PrimaryGroup);
    return {};
  } catch (const devtools::BookError& error) {
    return QString::fromStdString(error.what());
  }
}

}  // namespace

TEST_F(UpgradeByVersion, ABookWhoseRecordsShareAKeyUpgradesNamesThemAndHoldsTheKeyForNewSaves) {
  clsCurDataBase builder;
  ASSERT_TRUE(builder.Create("Col_24_021", false, 74)) << builder.ErrorText().toStdString();
  exec("col_24_021", SharedKeysBook);
  gCnnStr.clear();
  db::ConnectionPool::instance().clear();
  // The build tells nobody: the caller does once the upgrade is stamped.
  ASSERT_TRUE(builder.Create("Col_24_021", true, 74)) << builder.ErrorText().toStdString();
  EXPECT_EQ(prompts->pending(), QStringList());
  const std::vector<db::SharedKey>& shared = builder.SharedKeys();
  ASSERT_EQ(shared.size(), 2u);
  EXPECT_EQ(shared[0].label + ' ' + shared[0].shown, "Party ID P1");
  EXPECT_EQ(shared[0].serials, (std::vector<int>{1, 2}));
  EXPECT_EQ(shared[1].label + ' ' + shared[1].shown, "Group Code G1");
  EXPECT_EQ(shared[1].serials, (std::vector<int>{7, 8}));
  const QString cnn = testsupport::serverConnectionString("col_24_021");
  EXPECT_EQ(company::sharedKeyLines(cnn, shared),
            QStringList({"Party ID \"P1\" is shared by Party \"Asha\" (ID P1); Party \"Babu\" (ID p1). "
                         "Give one of them another ID.",
                         "Group Code \"G1\" is shared by Group \"West\" (Code G1); Group \"East\" (Code G1). "
                         "Give one of them another code."}));
  // Nothing is lost: both parties and both groups are kept.
  EXPECT_EQ(value("col_24_021", "SELECT count(*) FROM ColPartyMaster WHERE Party_mID = 'P1'").toInt(), 2);
  EXPECT_EQ(value("col_24_021", "SELECT count(*) FROM ColGroupMaster WHERE Group_mCode = 'G1'").toInt(), 2);
  // A new record cannot take the shared key.
  EXPECT_THROW(exec("col_24_021", "INSERT INTO ColPartyMaster (Party_ID, Party_mID, Party_LedSno, Party_BranchSno, "
                                  "Party_GroupSno) VALUES ('P1', 'P1', 21, 1, 1)"),
               std::exception);
  EXPECT_EQ(newPartyRefusal(cnn, "P1", "Chitra"), "party Chitra: Party ID Alerady Exists..");
}

// The lender's road: two parties an older version kept apart ("Straße" and "Strasse") share one
// name under the rule of every script. The upgrade names them as people know them; each is
// still altered and saved, a third of that name is refused, and renaming one sets it apart (its
// new name then held by the database's key as any other).
TEST_F(UpgradeByVersion, PartiesSharingANameSinceTheUpgradeStayUsableAndARenameSetsThemApart) {
  clsCurDataBase builder;
  ASSERT_TRUE(builder.Create("Col_24_031", false, 73)) << builder.ErrorText().toStdString();
  exec("col_24_031", R"(
INSERT INTO AccArea_Master (Area_Sno, Area_Name, Area_mName, Branch_Sno, Area_Under) VALUES (40, 'மதுரை', '', 1, 1);
INSERT INTO AccLedger_Master (Led_Sno, Led_Name, Led_mName, Led_PrintName, Led_GrpSno) VALUES
  (41, 'Straße Traders', 'STRAETRADERS', 'Straße Traders', 31), (42, 'Strasse Traders', 'STRASSETRADERS', 'Strasse Traders', 31);
INSERT INTO AccLedger_Address (Led_Sno, AddressType, Led_Add1, Area_Sno) VALUES (41, 1, 'Gandhi Street', 40),
  (42, 1, 'Market Road', 40);
INSERT INTO ColPartyMaster (Party_Sno, Party_ID, Party_mID, Party_LedSno, Party_BranchSno, Party_GroupSno) VALUES
  (1, 'P522', 'P522', 41, 1, 1), (2, 'P523', 'P523', 42, 1, 1);
)");
  gCnnStr.clear();
  db::ConnectionPool::instance().clear();
  ASSERT_TRUE(builder.Create("Col_24_031", true, 73)) << builder.ErrorText().toStdString();
  const QString cnn = testsupport::serverConnectionString("col_24_031");
  const QStringList lines = company::sharedKeyLines(cnn, builder.SharedKeys());
  EXPECT_EQ(lines, QStringList("Ledger Name \"Straße Traders\" is shared by Party \"Straße Traders\" (ID P522, Area "
                               "மதுரை); Party \"Strasse Traders\" (ID P523, Area மதுரை). Give one of them another name."));
  // The words are the user's: no table of the book is named.
  for (const QString& table :
       value("col_24_031", "SELECT string_agg(tablename, ',') FROM pg_tables WHERE schemaname = 'public'").toString().split(','))
    EXPECT_FALSE(lines.join(' ').contains(table, Qt::CaseInsensitive)) << table.toStdString();

  QString error;
  EXPECT_EQ(alterAddress(cnn, 1, "12, Gandhi Street", error), 1) << error.toStdString();
  EXPECT_EQ(alterAddress(cnn, 2, "7, Market Road", error), 2) << error.toStdString();
  EXPECT_EQ(value("col_24_031", "SELECT string_agg(Led_Add1, ',' ORDER BY Led_Sno) FROM AccLedger_Address").toString(),
            "12, Gandhi Street,7, Market Road");
  EXPECT_EQ(newPartyRefusal(cnn, "P524", "STRASSE traders"), "party STRASSE traders: Ledger Name Already Exists..");

  // Renamed, the second party is set apart, and its new name is a key like any other.
  clsPartyMaster renamed;
  ASSERT_TRUE(renamed.Load(cnn, 2));
  renamed.Ledger()->setLedName("Strasse Traders Annex");
  renamed.Ledger()->setLedMName(clsUtility::KeyText("Strasse Traders Annex"));
  renamed.Ledger()->LedGroup()->setGrpSno(devtools::LoanPartyLedgerGroup);
  EXPECT_EQ(renamed.Save(cnn, 2), 2) << renamed.SQLError().toStdString();
  EXPECT_EQ(newPartyRefusal(cnn, "P525", "Strasse Traders Annex"),
            "party Strasse Traders Annex: Ledger Name Already Exists..");
  EXPECT_THROW(exec("col_24_031", "INSERT INTO AccLedger_Master (Led_Name, Led_mName, Led_GrpSno) "
                                  "VALUES ('x', 'STRASSETRADERSANNEX', 31)"),
               std::exception);
  EXPECT_EQ(alterAddress(cnn, 1, "13, Gandhi Street", error), 1) << error.toStdString();
}


TEST_F(UpgradeByVersion, AmountsStoredWithMoreThanTwoDecimalsAreNamedKeptAsTheyAreAndNoNewOneIsTaken) {
  clsCurDataBase builder;
  ASSERT_TRUE(builder.Create("Col_24_022", false, 79)) << builder.ErrorText().toStdString();
  exec("col_24_022", FinerAmountsBook);
  gCnnStr.clear();
  db::ConnectionPool::instance().clear();
  ASSERT_TRUE(builder.Create("Col_24_022", true, 79)) << builder.ErrorText().toStdString();
  ASSERT_EQ(builder.FinerAmounts().size(), 3) << builder.FinerAmounts().join(u'\n').toStdString();
  EXPECT_TRUE(builder.FinerAmounts()[0].endsWith("R5 of 03/06/2024, Asha: Credit 90.1230"))
      << builder.FinerAmounts()[0].toStdString();
  EXPECT_EQ(builder.FinerAmounts()[1], "Receipt R5 of 03/06/2024, Loan T12: Amount 90.1230");
  EXPECT_EQ(builder.FinerAmounts()[2], "Receipt R5 of 03/06/2024: Total 90.1230");
  prompts->expect(PromptKind::Message, "These Amounts have more than 2 decimals", basekit::AnswerOk);
  company::tellFinerAmounts("Col_24_022", builder.FinerAmounts());
  EXPECT_EQ(prompts->pending(), QStringList());
  EXPECT_TRUE(prompts->shown().back().text.contains("Receipt R5 of 03/06/2024, Loan T12: Amount 90.1230"));
  // Nothing rounded, and the rows left out of the rule still take other changes.
  EXPECT_EQ(value("col_24_022", "SELECT Rcpt_Amount::text FROM ColLoanReceipt_Detail WHERE Det_Sno = 1").toString(), "90.1230");
  EXPECT_EQ(value("col_24_022", "SELECT Loan_RcptAmt::text FROM ColLoanPayment WHERE Loan_Sno = 1").toString(), "90.1230");
  EXPECT_NO_THROW(exec("col_24_022", "UPDATE ColLoanReceipt_Detail SET Rcpt_RefNo = 'B38' WHERE Det_Sno = 1"));
  // Every new amount is held to two places.
  EXPECT_THROW(exec("col_24_022", "INSERT INTO ColLoanReceipt_Detail (Mas_Sno, Loan_Sno, Rcpt_Amount) VALUES (1, 1, 1.005)"),
               std::exception);
  EXPECT_NO_THROW(exec("col_24_022", "INSERT INTO ColLoanReceipt_Detail (Mas_Sno, Loan_Sno, Rcpt_Amount) VALUES (1, 1, 1.01)"));
}

// A loan an earlier version left with a received amount of 90.123 keeps 909.877 to pay: no
// payment to the paisa closes it (909.88 is over the balance, 909.87 leaves 0.007). Settled by
// the upgrade, its balance is 909.87, the part of a paisa goes to the Add/Less ledger in one
// named receipt, named with the other finer amounts, and a receipt of 909.87 closes the loan.
TEST_F(UpgradeByVersion, ALoanLeftWithAPartOfAPaisaIsPaidOffAndClosedOnceTheUpgradeSettlesIt) {
  const struct {
    bool settle;
    const char* database;
    const char* balanceAfterUpgrade;
    const char* balanceAfterPaying;
  } cases[] = {{false, "Col_24_023", "909.877", "0.007"}, {true, "Col_24_024", "909.87", "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.settle ? "settled" : "not settled");
    const QString book = QString::fromLatin1(c.database).toLower();
    clsCurDataBase builder;
    ASSERT_TRUE(builder.Create(c.database, false, 79)) << builder.ErrorText().toStdString();
    exec(book, FinerAmountsBook);
    const QString cnn = testsupport::serverConnectionString(book);
    ASSERT_EQ(company::loansWithPartsOfAPaisa(cnn), 1);
    gCnnStr.clear();
    db::ConnectionPool::instance().clear();
    builder.setSettlePartsOfAPaisa(c.settle);
    ASSERT_TRUE(builder.Create(c.database, true, 79)) << builder.ErrorText().toStdString();
    EXPECT_EQ(builder.PaisaSettled(), c.settle ? 1 : 0);
    const auto balance = [&] {
      return value(book, "SELECT (Loan_Amount + Loan_Interest - Loan_RcvdAmt - Loan_RcptAmt)::float8::text "
                                 "FROM ColLoanPayment WHERE Loan_Sno = 1").toString();
    };
    EXPECT_EQ(balance(), c.balanceAfterUpgrade);
    EXPECT_EQ(company::loansWithPartsOfAPaisa(cnn), c.settle ? 0 : 1);
    if (c.settle) {
      EXPECT_EQ(value(book, "SELECT string_agg(Rcpt_Amount || '/' || Rcpt_Less, ',') FROM ColLoanReceipt_Detail "
                                    "WHERE Mas_Sno <> 1").toString(),
                "0.0070/-0.0070");
      EXPECT_EQ(value(book, "SELECT count(*) FROM AccVoucher_Master WHERE VchType_Sno = 13 AND Vch_Remarks = '" +
                              company::PaisaSettlementRemarks + "'")
                    .toInt(),
                1);
      EXPECT_TRUE(builder.FinerAmounts().join(u'\n').contains("Loan T12: Amount 0.0070, Add/Less -0.0070"))
          << builder.FinerAmounts().join(u'\n').toStdString();
    }
    // Paid to the paisa through the receipt save: over the balance is refused, the balance itself
    // is taken.
    const int series = value(book, "SELECT min(Series_Sno) FROM AccVchSeries_Table WHERE VchType_Sno = 13").toInt();
    auto over = devtools::newReceipt(series, 45460, 21);
    devtools::addReceiptLine(*over, 1, 21, *core::Money::parse("909.88"));
    EXPECT_EQ(over->Save(cnn, 0), 0);
    auto payment = devtools::newReceipt(series, 45460, 21);
    devtools::addReceiptLine(*payment, 1, 21, *core::Money::parse("909.87"));
    EXPECT_NE(payment->Save(cnn, 0), 0) << payment->SQLError().toStdString();
    EXPECT_EQ(balance(), c.balanceAfterPaying);
    gCnnStr.clear();
    db::ConnectionPool::instance().clear();
  }
}

// A book of the design before names were held in letters: its name columns took 50 code points
// (25 Tamil letters of two each) and had no check. The upgrade gives each room for its letters
// in any script, and the database holds it to them.
TEST_F(UpgradeByVersion, NameColumnsOfAnOlderDesignHoldTheirLettersInAnyScriptAfterTheUpgrade) {
  const struct {
    const char* table;
    const char* column;
    const char* key;
  } columns[] = {{"AccLedger_Master", "Led_Name", "Led_Sno"},
                 {"AccArea_Master", "Area_Name", "Area_Sno"},
                 {"ColGroupMaster", "Group_Name", "Group_Sno"},
                 {"GenUser_Table", "User_Name", "User_SNo"}};
  clsCurDataBase builder;
  ASSERT_TRUE(builder.Create("Col_24_025", false, 88)) << builder.ErrorText().toStdString();
  const QString book = QStringLiteral("col_24_025");
  QString oldDesign = QStringLiteral(
      "DO $$ DECLARE v record; BEGIN FOR v IN SELECT table_name FROM information_schema.views WHERE table_schema = 'public' "
      "LOOP EXECUTE format('DROP VIEW IF EXISTS %I CASCADE', v.table_name); END LOOP; END $$;");
  for (const auto& c : columns)
    oldDesign += QStringLiteral("ALTER TABLE %1 DROP CONSTRAINT CK_%1_%2_Letters, ALTER COLUMN %2 TYPE varchar(50);")
                     .arg(QLatin1String(c.table), QLatin1String(c.column));
  exec(book, oldDesign);
  gCnnStr.clear();
  db::ConnectionPool::instance().clear();
  ASSERT_TRUE(builder.Create("Col_24_025", true, 88)) << builder.ErrorText().toStdString();

  std::mt19937 random(25);
  for (const auto& c : columns) {
    SCOPED_TRACE(c.table);
    const QString fifty = testsupport::generatedName(random, testsupport::Script::Tamil, 50);
    const QString set = QStringLiteral("UPDATE %1 SET %2 = '%4' WHERE %3 = (SELECT min(%3) FROM %1)")
                            .arg(QLatin1String(c.table), QLatin1String(c.column), QLatin1String(c.key));
    exec(book, set.arg(fifty));
    EXPECT_EQ(value(book, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 = '%3'").arg(QLatin1String(c.table), QLatin1String(c.column), fifty))
                  .toInt(),
              1);
    EXPECT_THROW(exec(book, set.arg(fifty + testsupport::generatedLetter(random, testsupport::Script::Tamil))), std::exception);
  }
  gCnnStr.clear();
  db::ConnectionPool::instance().clear();
}
