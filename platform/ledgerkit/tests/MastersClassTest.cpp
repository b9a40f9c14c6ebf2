// Groups, areas, voucher series, options and the pick lists the screens fill their lists from.
#include <algorithm>
#include <gtest/gtest.h>
#include "accounts_fixture.h"
#include "clsAccArea.h"
#include "clsAccSetup.h"
#include "clsBills.h"
#include "clsLedGroup.h"
#include "clsLedger.h"
#include "clsVchSeries.h"
#include "clsVchType.h"

using ledgerkit_test::AccountsDatabase;

// Runs one group through insert, refused saves, a standard group's save and two refused deletes.
// The steps build on each other: group 31 from the first save is the parent, the altered serial
// and the undeletable group of the later ones.
TEST(LedGroupClass, SaveTakesTheParentsNatureAndRefusesLoopsAndDuplicates) {
  AccountsDatabase db;
  clsLedGroup g;
  g.setGrpName("Field Expenses");
  g.setGrpUnder(27);
  g.setGrpNature(2);  // ignored: a subgroup takes its parent's nature
  // 0 asks Save for a new group; a serial there alters that group instead. The serial saved comes
  // back in the last argument, and 0 there means refused.
  int alter = 0;
  int sno = 0;
  g.Save(db.cnn(), alter, sno);
  // A new database holds thirty groups, serials 1 to 30, so the first one added is 31. The
  // literals 31 further down rest on this.
  ASSERT_EQ(sno, 31) << g.ErrorText().toStdString();
  clsLedGroup loaded;
  ASSERT_TRUE(loaded.Load(db.cnn(), 31));
  // Group 27 has nature 3, and that is stored instead of the 2 set above. The group is loaded into
  // a second object, so the value read is the stored one and not what g still holds.
  EXPECT_EQ(loaded.GrpNature(), 3);
  EXPECT_FALSE(loaded.AffectGP());

  struct Case {
    const char* what;
    int alter;
    QString name;
    int under;
    QString text;
  };
  // The first name differs from that of standard group 22 only in case and separators, which do
  // not make a name new. The last case alters group 31 with itself as parent, a loop of one.
  const QList<Case> cases = {
      {"duplicate name", 0, "cash in hand", 6, "Group Name Already Exists.."},
      {"unknown parent", 0, "New", 99, "Invalid Group Under.."},
      {"under itself", 31, "Field Expenses", 31, "Invalid Group Under.."},
  };
  for (const Case& c : cases) {
    // A fresh object for each case, so that neither the fields nor the error text of one case can
    // reach the next.
    clsLedGroup x;
    x.setGrpName(c.name);
    x.setGrpUnder(c.under);
    int a = c.alter;
    // Starts at -1 so that the 0 expected below can only have come from Save.
    int result = -1;
    x.Save(db.cnn(), a, result);
    EXPECT_EQ(result, 0) << c.what;
    EXPECT_EQ(x.ErrorText(), c.text) << c.what;
  }
  // A standard group keeps its place whatever the screen sends.
  clsLedGroup cash;
  cash.setGrpName("Cash In Hand");
  cash.setGrpUnder(31);
  int cashSno = 22;
  int result = 0;
  cash.Save(db.cnn(), cashSno, result);
  // This is no refusal: Save answers with serial 22 as for any good save and drops the new parent
  // silently. Only the stored row shows it, which is why the parent is read from the table next.
  EXPECT_EQ(result, 22);
  EXPECT_EQ(db.intValue("SELECT Led_GrpUnder FROM AccLedGrp_Master WHERE Led_GrpSno = 22"), 6);

  // Starts true, so the false expected after the call shows that Delete itself cleared it.
  bool ok = true;
  int standard = 22;
  g.Delete(db.cnn(), standard, ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(g.ErrorText(), "Standard Group..");
  int withLedgers = 31;
  // The eighth argument is the group. One ledger in group 31 is enough to block its deletion,
  // although the group is not a standard one.
  db.exec("SELECT Stp_LedgerInsert(0,'Fuel','','',0,'','',31,0,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'')");
  g.Delete(db.cnn(), withLedgers, ok);
  EXPECT_EQ(g.ErrorText(), "Group having Ledgers or Sub Groups..");
}

// Nature and the gross profit flag are stored on every group of the tree, not looked up through
// the parent, so a move has to rewrite the groups below as well. Each step starts from the tree
// the step before left behind.
TEST(LedGroupClass, MovedGroupTakesItsSubtreeAlongAndNeverGoesBelowItself) {
  AccountsDatabase db;
  // Gives back the serial and the error text together, so a refusal is compared in one go as 0
  // with its text. The nature may stay 0 for a group under another group, since it is taken from
  // the parent; under Primary, serial 1, it has to be given.
  auto save = [&](int alter, const QString& name, int under, int nature = 0) {
    clsLedGroup g;
    g.setGrpName(name);
    g.setGrpUnder(under);
    g.setGrpNature(nature);
    int result = 0;
    g.Save(db.cnn(), alter, result);
    return std::pair{result, g.ErrorText()};
  };
  // Joins both columns into one text. PostgreSQL writes a boolean joined to text as true or false,
  // hence values such as 3:true.
  auto natureAndGp = [&](int sno) {
    return db.value("SELECT GrpNature || ':' || AffectGP FROM AccLedGrp_Master WHERE Led_GrpSno = $1",
                    {db::Value::integer(sno)});
  };
  ASSERT_EQ(save(0, "Field Expenses", 29).first, 31);  // under Direct Expenses: nature 3, gross profit
  // Group 32 hangs under 31 and is not saved again below, so a change in its nature can only come
  // from saving its parent.
  ASSERT_EQ(save(0, "Fuel", 31).first, 32);
  EXPECT_EQ(natureAndGp(32), "3:true");

  // Moved under Indirect Incomes, the group and the one below it become income outside gross profit.
  EXPECT_EQ(save(31, "Field Expenses", 26).first, 31);
  EXPECT_EQ(natureAndGp(31), "4:false");
  EXPECT_EQ(natureAndGp(32), "4:false");

  // A primary group changing its nature carries its subtree too.
  EXPECT_EQ(save(31, "Field Expenses", 1, 2).first, 31);
  EXPECT_EQ(natureAndGp(32), "2:false");

  // 32 is a child of 31. Accepting the move would close a ring of the two groups, cut off from
  // Primary.
  EXPECT_EQ(save(31, "Field Expenses", 32), std::pair(0, QStringLiteral("Invalid Group Under..")));
  // Directly under Primary there is no parent nature to take over, so 0 is refused here while it
  // passes for subgroups.
  EXPECT_EQ(save(0, "Natureless", 1, 0), std::pair(0, QStringLiteral("Invalid Group Nature..")));
  // The refused move has to leave the parent from the last good save, which is Primary.
  EXPECT_EQ(db.intValue("SELECT Led_GrpUnder FROM AccLedGrp_Master WHERE Led_GrpSno = 31"), 1);
}

TEST(LedGroupClass, BalanceSheetSelectionKeepsLiabilityAndAssetGroupsWithTheirLevels) {
  AccountsDatabase db;
  auto save = [&](const QString& name, int under) {
    clsLedGroup g;
    g.setGrpName(name);
    g.setGrpUnder(under);
    int alter = 0;
    int sno = 0;
    g.Save(db.cnn(), alter, sno);
    EXPECT_NE(sno, 0) << name.toStdString() << ": " << g.ErrorText().toStdString();
    return sno;
  };
  // Group 6 is at level 1 and 18 at level 2, so this group lands at level 3. It is liable to the
  // balance-sheet filter through the nature it inherits, while the next group, under 27, must drop
  // out.
  const int deposits = save("Fixed Deposits", 18);  // under Current Assets, two levels down
  const int fieldCosts = save("Field Costs", 27);   // an expense group
  // Each listed group as serial:level, in serial order.
  auto listed = [](std::unique_ptr<db::Recordset> rows) {
    QStringList out;
    if (!rows) return out;
    // Sorted as number pairs, since as texts 10 would come before 2. The comparison then does not
    // depend on the order in which the list is delivered.
    std::vector<std::pair<int, int>> groups;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext())
      groups.emplace_back(rows->Fields("Led_GrpSno").toInt(), rows->Fields("Led_GrpLevel").toInt());
    std::sort(groups.begin(), groups.end());
    for (const auto& [sno, level] : groups) out << QStringLiteral("%1:%2").arg(sno).arg(level);
    return out;
  };
  auto serials = [](const QStringList& groups) {
    QStringList out;
    // Takes the part before the colon: 31:3 gives 31.
    for (const QString& g : groups) out << g.section(':', 0, 0);
    return out.join(',');
  };
  clsLedGroup group;
  const QStringList balanceSheet = listed(group.SelectionList(db.cnn(), 0, false, true));
  EXPECT_EQ(serials(balanceSheet),
            QStringLiteral("2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,30,%1").arg(deposits));
  EXPECT_TRUE(balanceSheet.contains(QStringLiteral("%1:3").arg(deposits)));
  EXPECT_TRUE(balanceSheet.contains("6:1"));
  EXPECT_TRUE(balanceSheet.contains("18:2"));

  // Without the filter every group but Primary; the filter still honours the group left out.
  const QStringList all = listed(group.SelectionList(db.cnn()));
  // Thirty standard groups and the two added here make 32, less Primary.
  EXPECT_EQ(all.size(), 31);
  EXPECT_TRUE(all.contains(QStringLiteral("%1:2").arg(fieldCosts)));
  EXPECT_FALSE(all.contains("1:0"));
  // Leaving out group 6 takes its whole subtree along: 18 to 23, 30 and the new deposits group are
  // missing too. A group offered its own subtree as parents could be put below itself.
  EXPECT_EQ(serials(listed(group.SelectionList(db.cnn(), 6, false, true))),
            "2,3,4,5,7,8,9,10,11,12,13,14,15,16,17");
  // Primary has no nature of its own: never a balance-sheet group.
  EXPECT_FALSE(listed(group.SelectionList(db.cnn(), 0, true, true)).contains("1:0"));
}

TEST(VchTypeClass, LoadFillsTheTypeAndAnUnknownTypeIsNotFound) {
  AccountsDatabase db;
  clsVchType type;
  ASSERT_TRUE(type.Load(db.cnn(), 8)) << type.ErrorText().toStdString();
  EXPECT_EQ(type.VchTypeSno(), 8);
  EXPECT_EQ(type.VchTypeName(), "Opening Entry");
  EXPECT_EQ(type.VchTypeMName(), "OPENINGENTRY");
  EXPECT_EQ(type.ShortName(), "Opng");
  EXPECT_EQ(type.VchClass(), 2);
  EXPECT_EQ(type.VchNature(), "Journal");

  // A saved type reads back as it was given.
  clsVchType loan;
  // The caller chooses the serial of a type. Save is told 0 for a new row and still has to store
  // it under 12, unlike groups and areas, whose serials are given out by the save.
  loan.setVchTypeSno(12);
  loan.setVchTypeName("Loan Payment");
  loan.setShortName("LnPy");
  loan.setVchClass(3);
  loan.setVchNature("Payment");
  int newSno = 0;
  loan.Save(db.cnn(), 0, newSno);
  ASSERT_EQ(newSno, 12) << loan.ErrorText().toStdString();
  clsVchType loaded;
  ASSERT_TRUE(loaded.Load(db.cnn(), 12));
  EXPECT_EQ(loaded.VchTypeName() + "|" + loaded.VchTypeMName() + "|" + loaded.ShortName() + "|" +
                QString::number(loaded.VchClass()) + "|" + loaded.VchNature(),
            "Loan Payment|LOANPAYMENT|LnPy|3|Payment");

  // A failed save leaves its text; the next load starts clean, and an unknown key is not found.
  loaded.Save(db.cnn(), 0, newSno);
  EXPECT_EQ(newSno, 0);
  EXPECT_FALSE(loaded.ErrorText().isEmpty());
  EXPECT_FALSE(loaded.Load(db.cnn(), 99));
  // Load gives false both for an unknown serial and for a failed call. The empty text is what
  // tells not found from failed.
  EXPECT_TRUE(loaded.ErrorText().isEmpty());
  EXPECT_FALSE(clsVchType().Load(QStringLiteral("dbname=no_such_database_zz"), 8));
}

TEST(AccAreaClass, TreeListsPicksAndRefusals) {
  AccountsDatabase db;
  // Saves a new area and gives its serial; a refusal fails the test with the area's name and text.
  // The day is left at 0 where no collection day matters.
  auto save = [&](const QString& name, int under, bool group, int branch, int day = 0) {
    clsAccArea a;
    a.setAreaName(name);
    a.setUnderSno(under);
    a.setIsGroup(group);
    a.setAreaBranchSno(branch);
    a.setColnWDay(day);
    int result = 0;
    a.Save(db.cnn(), 0, result);
    EXPECT_NE(result, 0) << name.toStdString() << ": " << a.ErrorText().toStdString();
    return result;
  };
  const int north = save("North", 1, true, 1);
  const int town = save("Town", north, false, 1, 2);
  save("Village", north, false, 1);
  save("Town", 1, false, 2);  // the same name in another branch is fine

  clsAccArea area;
  auto groups = area.ListForPick(true, 0, db.cnn(), false, 1);
  EXPECT_EQ(groups->RecordCount(), 2);  // Primary and North
  // The second argument leaves out a group, here North, so Primary alone remains as a possible
  // parent.
  EXPECT_EQ(area.ListForPick(true, north, db.cnn(), false, 1)->RecordCount(), 1);
  auto areas = area.ListForPick(false, 0, db.cnn(), true, 1);
  // The row for all areas, then Town and Village. The Town of branch 2 is left out by the branch
  // in the last argument.
  ASSERT_EQ(areas->RecordCount(), 3);
  // Column 0 is the search field, so the name is column 1 and the serial column 2. Serial 0
  // belongs to the row that stands for no single area.
  EXPECT_EQ(areas->Fields(1).toText(), " All Areas");
  EXPECT_EQ(areas->Fields(2).toInt(), 0);
  // Branch 0 takes the areas of both branches: two called Town and one Village, this time without
  // the row for all areas.
  EXPECT_EQ(area.ListForPick(false, 0, db.cnn(), false, 0)->RecordCount(), 3);

  auto tree = area.List(db.cnn(), 0, 1);
  QStringList order;
  for (tree->MoveFirst(); !tree->Eof(); tree->MoveNext()) {
    order << tree->Fields("Area_Name").toText() + ":" + tree->Fields("Area_Level").toText();
  }
  // Each group is followed at once by what lies below it, and the level counts from Primary at 0.
  EXPECT_EQ(order, QStringList({"Primary:0", "North:1", "Town:2", "Village:2"}));

  ASSERT_TRUE(area.Load(db.cnn(), town));
  EXPECT_EQ(area.UnderName(), "North");
  EXPECT_EQ(area.ColnDayText(), "Monday");
  EXPECT_EQ(db.intValue("SELECT Area_headno FROM AccArea_Master WHERE Area_Sno = $1", {db::Value::integer(town)}),
            north);
  EXPECT_EQ(area.ExistsByMName(db.cnn(), "TOWN", 1), town);
  // Primary is found from branch 2 as well, so no branch can have an area of that name of its own.
  EXPECT_EQ(area.ExistsByMName(db.cnn(), "PRIMARY", 2), 1);

  // A group two levels down, needed for the case that moves North below its own descendant. It is
  // saved after the lists above so that their counts hold.
  const int northEast = save("North East", north, true, 1);
  struct Case {
    const char* what;
    int alter;
    QString name;
    int under;
    bool group;
    QString text;
  };
  // An alter of 0 adds an area, a serial changes that one. Moving the standard area is refused
  // with a text, whereas a standard ledger group saves with the move ignored.
  const QList<Case> cases = {
      {"duplicate in the branch", 0, "town", north, false, "Area Name Already Exists.."},
      {"under an area", 0, "Lane", town, false, "Invalid Area Under.."},
      {"under itself", north, "North", north, true, "Invalid Area Under.."},
      {"under its own descendant", north, "North", northEast, true, "Invalid Area Under.."},
      {"group in use becoming an area", north, "North", 1, false, "Area in use.."},
      {"standard area moved", 1, "Primary", north, true, "Standard Area.."},
  };
  for (const Case& c : cases) {
    clsAccArea a;
    a.setAreaName(c.name);
    a.setUnderSno(c.under);
    a.setIsGroup(c.group);
    a.setAreaBranchSno(1);
    int result = -1;
    a.Save(db.cnn(), c.alter, result);
    EXPECT_EQ(result, 0) << c.what;
    EXPECT_EQ(a.ErrorText(), c.text) << c.what;
  }
  bool ok = true;
  area.Delete(north, db.cnn(), ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(area.ErrorText(), "Area in use..");
  // With its areas North could not go, but Town has nothing below it. The flag is still false from
  // the refused delete, so true shows that this call set it.
  area.Delete(town, db.cnn(), ok);
  EXPECT_TRUE(ok);
}

TEST(AccAreaClass, TreeOrdersSiblingsBySerialNumberThenName) {
  AccountsDatabase db;
  // Saved in an order that matches neither the serial numbers nor the names, so insertion order
  // can't pass for the right one.
  for (const auto& [name, slno] : {std::pair{"Alpha", 10}, {"Zeta", 9}, {"Beta", 9}, {"Gamma", -1}}) {
    clsAccArea a;
    a.setAreaName(name);
    a.setUnderSno(1);
    a.setAreaSlno(static_cast<qint16>(slno));
    a.setAreaBranchSno(1);
    int result = 0;
    a.Save(db.cnn(), 0, result);
    ASSERT_NE(result, 0) << a.ErrorText().toStdString();
  }
  clsAccArea area;
  auto tree = area.List(db.cnn(), 0, 1);
  ASSERT_TRUE(tree) << area.ErrorText().toStdString();
  QStringList order;
  for (tree->MoveFirst(); !tree->Eof(); tree->MoveNext()) order << tree->Fields("Area_Name").toText();
  // Serial numbers sort as numbers: -1, 9, 9, 10. As text 10 would come before 9. Beta and Zeta
  // share 9 and fall back to the name, while Alpha comes last despite its name.
  EXPECT_EQ(order, QStringList({"Primary", "Gamma", "Beta", "Zeta", "Alpha"}));
}

TEST(VchSeriesClass, FindSeriesKeepsAFittingSeriesAndReplacesOthers) {
  AccountsDatabase db;
  clsVchSeries s;
  struct Case {
    const char* what;
    int type;
    int given;
    int branch;
    int view;
    int expected;
    QString seriesName;
  };
  // The series number goes in as the one remembered and comes out as the one to use. View 0 takes
  // either book, 1 the main one, 2 suspense. Series 13 fits view 0 and is kept; under view 1 it
  // gives way to 2.
  const QList<Case> cases = {
      {"fitting remembered series", 2, 13, 1, 0, 13, "Suspense"},
      {"series of the wrong book", 2, 13, 1, 1, 2, "Main"},
      {"series of another type", 2, 5, 1, 2, 13, "Suspense"},
      {"branch without series", 2, 2, 2, 0, 0, ""},
  };
  for (const Case& c : cases) {
    int series = c.given;
    QString typeName;
    // Filled beforehand, so the case without a series shows that the name is emptied and not left
    // from an earlier call. The type name is filled even then.
    QString seriesName = "stale";
    const bool found = s.FindSeries(db.cnn(), c.type, series, c.branch, c.view, typeName, seriesName);
    EXPECT_EQ(series, c.expected) << c.what;
    EXPECT_EQ(found, c.expected != 0) << c.what;
    EXPECT_EQ(seriesName, c.seriesName) << c.what;
    EXPECT_EQ(typeName, "Payment") << c.what;
  }
}

TEST(VchSeriesClass, NextNumberTextAndSavesKeepTheStandardMarkAndBook) {
  AccountsDatabase db;
  // The voucher inserted last takes the first number of series 2, P001, dated 45000. The number
  // texts and the duplicate checks below count on it.
  db.exec("UPDATE AccVchSeries_Table SET Width = 3, Prefill = true, PreFix = 'P' WHERE Series_Sno = 2;"
          "UPDATE AccVchSeries_Table SET NumMethod = 3, CurrentNo = 41 WHERE Series_Sno = 4;"
          "SELECT Stp_VoucherInsert(0,2,2,'',45000,0,0,'',false,'',1,0,'','')");
  clsVchSeries s;
  bool ok = false;
  struct Case {
    int series;
    int date;
    QString text;
  };
  // Series 2 has one voucher at 45000, so 2 follows, padded to width 3 and without its prefix. By
  // 45100 the numbering has begun again at 001. Series 4 gives its CurrentNo of 41 as it stands,
  // and series 8 has no number to offer.
  for (const Case& c : QList<Case>{{2, 45000, "002"}, {2, 45100, "001"}, {4, 45000, "41"}, {8, 45000, ""}}) {
    s.Load(db.cnn(), c.series, c.date, ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(s.NextNoText(), c.text) << c.series << " " << c.date;
  }

  // The series screen fills a fresh object: the standard mark and book stay as stored.
  clsVchSeries fresh;
  fresh.setSeriesName("Main");
  fresh.VchType()->setVchTypeSno(2);
  fresh.setBranchSno(1);
  fresh.setIsSuspense(true);
  fresh.setCashLedSno(2);
  int newSno = 0;
  fresh.Save(db.cnn(), 2, newSno);
  EXPECT_EQ(newSno, 2) << fresh.ErrorText().toStdString();
  // The suspense mark sent is dropped without a refusal, but the cash ledger is taken over: serial
  // 2 reads back as Cash. So the save is a real one that spares only the protected fields.
  auto row = s.LoadForAlter(db.cnn(), 2, 0);
  EXPECT_TRUE(row->Fields("Standard").toBool());
  EXPECT_FALSE(row->Fields("Suspense").toBool());
  EXPECT_EQ(row->Fields("Led_Name").toText(), "Cash");

  // A series of the user's own with vouchers may not change book.
  clsVchSeries own;
  own.setSeriesName("Counter");
  own.VchType()->setVchTypeSno(2);
  own.setBranchSno(1);
  own.Save(db.cnn(), 0, newSno);
  ASSERT_NE(newSno, 0) << own.ErrorText().toStdString();
  const int ownSno = newSno;
  // One voucher in the series is what locks its book and blocks its deletion below.
  db.exec(QStringLiteral("SELECT Stp_VoucherInsert(0,2,%1,'',45000,0,0,'',false,'',1,0,'','')").arg(ownSno));
  own.setIsSuspense(true);
  own.Save(db.cnn(), ownSno, newSno);
  EXPECT_EQ(newSno, 0);
  EXPECT_EQ(own.ErrorText(), "Book of a Series having Vouchers can't change..");
  // Saved as new with the same name. The object still asks for the suspense book while the stored
  // series is in the main one, so a name is taken whichever book it is asked for.
  own.Save(db.cnn(), 0, newSno);
  EXPECT_EQ(own.ErrorText(), "Duplicate Series..");
  own.Delete(ownSno, db.cnn(), ok);
  EXPECT_EQ(own.ErrorText(), "Series having Vouchers..");
  // Series 2 has a voucher too, but being standard is the reason given first.
  own.Delete(2, db.cnn(), ok);
  EXPECT_EQ(own.ErrorText(), "Standard Series..");
  // The number is compared with its prefix, and neither case nor surrounding blanks matter.
  EXPECT_TRUE(own.IsDuplicateNo(db.cnn(), " p001 ", 2));
  EXPECT_FALSE(own.IsDuplicateNo(db.cnn(), "P002", 2));
  EXPECT_TRUE(own.NameExists(db.cnn(), 2, "COUNTER", 1)) << own.ErrorText().toStdString();
}

// A look-up that can't reach the database answers that the name exists. Answering free would let a
// screen go on to save a duplicate, so an error has to count as taken, with the error text giving
// the real cause.
TEST(DuplicateTests, AFailedLookUpNeverCallsANameFree) {
  const QString unreachable = QStringLiteral("dbname=no_such_database_zz");
  bool found = false;
  clsLedger ledger;
  ledger.LoadByName("CASH", unreachable, found);
  EXPECT_TRUE(found);
  EXPECT_FALSE(ledger.ErrorText().isEmpty());
  // The caller must be able to show the failure itself and not blame the name.
  EXPECT_NE(ledger.ErrorText(), "Ledger Name Already Exists..");
  clsLedGroup group;
  found = false;
  group.LoadByName("AGENTS", unreachable, found);
  EXPECT_TRUE(found);
  EXPECT_FALSE(group.ErrorText().isEmpty());
  clsAccArea area;
  found = false;
  area.LoadByName("PRIMARY", unreachable, found);
  EXPECT_TRUE(found);
  EXPECT_FALSE(area.ErrorText().isEmpty());
  clsVchSeries series;
  // The series checks return their answer instead of filling a flag, but keep to the same rule.
  EXPECT_TRUE(series.NameExists(unreachable, 2, "MAIN", 1));
  EXPECT_TRUE(series.IsDuplicateNo(unreachable, "1", 2));
  EXPECT_FALSE(series.ErrorText().isEmpty());
}

TEST(AccSetupClass, OptionsRoundTrip) {
  AccountsDatabase db;
  clsAccSetup setup;
  ASSERT_TRUE(setup.Load(db.cnn()));
  EXPECT_FALSE(setup.MultiBranch());
  setup.setMultiBranch(true);
  setup.setUseColnDay(true);
  int row = 1;
  bool ok = false;
  setup.Save(db.cnn(), row, ok);
  ASSERT_TRUE(ok);
  clsAccSetup loaded;
  bool loadedOk = false;
  loaded.Load(db.cnn(), &loadedOk);
  EXPECT_TRUE(loadedOk);
  EXPECT_TRUE(loaded.MultiBranch());
  EXPECT_TRUE(loaded.UseColnDay());
  // An option that was not set has to come back unchanged from a save that writes the others.
  EXPECT_FALSE(loaded.UseToBy());
  // Repaired data the engine itself would refuse shows in the invalid list.
  db.exec("INSERT INTO AccVoucher_Master (VchType_Sno, Series_Sno, Vch_No, Vch_Date, User_Sno) VALUES (3, 3, 'X', 45000, 1);"
          "INSERT INTO AccVoucher_Detail (Mas_Sno, RowNo, Led_Sno, Credit) VALUES (1, 1, 2, 5)");
  // The voucher has a single credit line of 5 and no debit, so it is off by 5. Its detail names
  // voucher 1, which holds because this is the first voucher in the database.
  auto invalid = setup.InvalidVouchers(db.cnn());
  ASSERT_EQ(invalid->RecordCount(), 1);
  EXPECT_EQ(invalid->Fields("AmtDiff").toMoney(), core::Money::fromUnits(5));
}

// Every list a pick list takes as its rows starts with its search field, then columns 0, 1, ...
TEST(PickLists, BeginWithTheirSearchFieldAndNamedColumns) {
  AccountsDatabase db;
  db.exec("SELECT Stp_LedgerInsert(0,'Party','','',0,'','',21,0,0,0,0,0,0,0,0,1,0,0,'','','','','',2,1,'')");
  clsLedger ledger;
  clsLedGroup group;
  clsAccArea area;
  clsVchType type;
  clsVchSeries series;
  clsBills bills;
  int except = 0;
  bool withPrimary = false;
  int reserved = 0;
  // Shared by the three ledger lists, which a screen can therefore swap without changing its
  // columns.
  const QStringList ledgerFields = {"Led_mName", "Led_Name", "Led_Sno", "Led_Title", "Led_GrpSno", "Led_ByBill",
                                    "Led_GrpName", "Led_Alias"};
  struct Case {
    const char* what;
    std::unique_ptr<db::Recordset> rows;
    QStringList fields;
  };
  // The recordsets are held by unique_ptr and can only be moved. A braced list would have to copy
  // its elements, so the cases are pushed one at a time.
  std::vector<Case> cases;
  cases.push_back({"ledgers", ledger.PickList(db.cnn()), ledgerFields});
  cases.push_back({"cash and bank", ledger.PickListFiltered(db.cnn(), 1, true), ledgerFields});
  cases.push_back({"other ledgers", ledger.PickListByGroup(db.cnn(), 1, true), ledgerFields});
  cases.push_back({"groups", group.ListForPick(db.cnn(), except, withPrimary, reserved),
                   {"Led_GrpmName", "Led_GrpName", "Led_GrpSno", "GrpNature", "GetAddress", "AffectGP", "Led_GrpLevel"}});
  cases.push_back({"areas", area.ListForPick(false, 0, db.cnn(), true, 0), {"Area_mName", "Area_Name", "Area_Sno", "Coln_WDay"}});
  cases.push_back({"week days", clsAccArea::WeekDays(true), {"Day_mName", "Day_Name", "Day_Sno"}});
  cases.push_back({"voucher types", type.ListForPick(db.cnn(), 1), {"VchType_mName", "VchType_Name", "VchType_Sno"}});
  cases.push_back({"series", series.SeriesPickList(db.cnn(), 1, 1, 0), {"Series_mName", "Series_Name", "Series_Sno", "Suspense"}});
  cases.push_back({"bill kinds", clsBills::RefTypes(), {"RefType_mName", "RefType_Name", "RefType_Sno"}});
  cases.push_back({"open bills", bills.OpenBills(db.cnn(), 4, 45000, 0, 0),
                   {"Ref_mName", "Ref_Name", "Bill_DateText", "Pending_Text", "Ref_Sno", "Pending", "Vch_Date", "DueDays"}});
  for (Case& c : cases) {
    ASSERT_TRUE(c.rows) << c.what;
    QStringList names;
    // Compared in lower case, because PostgreSQL folds unquoted column names.
    for (int i = 0; i < c.rows->fieldCount(); ++i) names << c.rows->fieldInfo(i).name.toLower();
    EXPECT_EQ(names.join(","), c.fields.join(",").toLower()) << c.what;
  }
  // The numbers are places in the order pushed above: 5 is week days and 6 voucher types. A new
  // case belongs at the end, or these have to move with it.
  EXPECT_EQ(cases[5].rows->RecordCount(), 8);
  EXPECT_EQ(cases[6].rows->RecordCount(), 9);  // class-1 types only

  // Branch allocation and the loan side's party ledgers.
  EXPECT_EQ(ledger.PickList(db.cnn(), 0, 0, 1)->RecordCount(), 3);
  EXPECT_EQ(ledger.PickList(db.cnn(), 0, 0, 2)->RecordCount(), 4);
  EXPECT_EQ(ledger.PickList(db.cnn(), 0, 0, 1, false, false)->RecordCount(), 4);
  EXPECT_EQ(ledger.PickList(db.cnn(), 0, 0, 0, true)->RecordCount(), 3);
  EXPECT_EQ(ledger.PickList(db.cnn(), 6)->RecordCount(), 3);      // group 6's subtree
  EXPECT_EQ(ledger.PickList(db.cnn(), 0, 5)->RecordCount(), 3);   // balance-sheet ledgers
  EXPECT_EQ(ledger.PickListFiltered(db.cnn(), 0, true)->RecordCount(), 1);
}

// Which ledgers each list kind offers, and the order of the non-cash list.
TEST(PickLists, LedgerKindsFollowTheNatureOfTheGroup) {
  AccountsDatabase db;
  // One ledger in a group of each sort: sales, expense, duties, bank and debtors. Cash, Direct and
  // the profit and loss account are there already.
  db.exec("SELECT Stp_LedgerInsert(0,'Sales','','',0,'','',24,0,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'');"
          "SELECT Stp_LedgerInsert(0,'Fuel','','',0,'','',27,0,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'');"
          "SELECT Stp_LedgerInsert(0,'VAT','','',0,'','',15,0,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'');"
          "SELECT Stp_LedgerInsert(0,'Bank','','',0,'','',23,0,0,0,0,0,1,0,0,0,0,0,'','','','','',1,1,'');"
          "SELECT Stp_LedgerInsert(0,'Party','','',0,'','',21,0,0,0,0,0,0,0,0,1,0,0,'','','','','',1,1,'');");
  auto names = [](std::unique_ptr<db::Recordset> rows) {
    QStringList out;
    if (!rows) return out;
    for (rows->MoveFirst(); !rows->Eof(); rows->MoveNext()) out << rows->Fields("Led_Name").toText();
    return out;
  };
  clsLedger ledger;
  struct Case {
    const char* what;
    int kind;
    QStringList expected;
  };
  // The profit and loss account lies directly under Primary, which has no nature, so it shows only
  // among all ledgers. VAT is offered in kind 5 and again in kind 6, so the kinds overlap.
  const QList<Case> cases = {
      {"every ledger", 0, {"Bank", "Cash", "Direct", "Fuel", "Party", "Profit & Loss A/c", "Sales", "VAT"}},
      {"income", 4, {"Sales"}},
      {"balance sheet", 5, {"Bank", "Cash", "Direct", "Party", "VAT"}},
      {"nominal and duties", 6, {"Fuel", "Sales", "VAT"}},
      {"unknown kind as every ledger", 9, {"Bank", "Cash", "Direct", "Fuel", "Party", "Profit & Loss A/c", "Sales", "VAT"}},
  };
  for (const Case& c : cases) EXPECT_EQ(names(ledger.PickList(db.cnn(), 0, c.kind)), c.expected) << c.what;
  EXPECT_EQ(names(ledger.PickListFiltered(db.cnn(), 1, true)), QStringList({"Bank", "Cash"}));
  // Agents, Duties & Taxes, Indirect Expenses, Primary, Sales Accounts, Sundry Debtors.
  EXPECT_EQ(names(ledger.PickListByGroup(db.cnn(), 1, true)),
            QStringList({"Direct", "VAT", "Fuel", "Profit & Loss A/c", "Sales", "Party"}));
}
