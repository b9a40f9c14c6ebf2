// Ledger entry: its rules without widgets, and the screen on a company database driven by keys.
#include <cmath>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include "notice_log.h"
#include "CmdButton.h"
#include "Sel.h"
#include "Txt.h"
#include "accounts_fixture.h"
#include "acc_name_checks.h"
#include "clsAccSetup.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "frmAccLedger_Cre.h"
#include "frmBillBreak.h"
#include "frmBranch_Pick.h"
#include "globals.h"
#include "row_version.h"
#include "helpers.h"
#include "key_driver.h"
#include "later_screens.h"
#include "ledger_entry_rules.h"
#include "modAccFunction.h"
#include "product.h"
#include "screen_host.h"
#include "twips_geometry.h"

namespace {

using accountstest::SundryDebtors;
using core::Money;
using testsupport::PromptKind;
using testsupport::typeKeys;
using Entry = frmAccLedger_Cre;
// The repeated creation test compares the group box's Tag with the literal "27", so a change here
// has to be made there too.
constexpr int IndirectExpenses = 27;  // a group without addresses


// Opens the entry through the same calls the program uses and checks results by loading the ledger
// from the database again, so a value that only stayed in the boxes cannot pass.
class LedgerEntry : public accountstest::AccountsFixture {
protected:
  // The event loop has to run between the call and the look-up, so that the screen is shown and
  // its first focus is set before keys are typed.
  Entry& openNew(int group) {
    OpenLedgerEntry(group);
    testsupport::letLoopRun();
    Entry* entry = shown<Entry>();
    EXPECT_TRUE(entry);
    return *entry;
  }
  // The first argument false asks for a ledger; the group tests pass true. The entry is a shared
  // screen, so a reference from an earlier call can name the same object, now holding another
  // ledger.
  Entry& openAlteration(int ledger) {
    OpenLedgerAlter(false, ledger);
    testsupport::letLoopRun();
    return *openSharedScreen<Entry>();
  }
  // Each call loads into a new object for the main branch. A failed load is reported with the
  // ledger's number, but the test goes on with the ledger as it then is.
  clsLedger stored(int sno) {
    clsLedger ledger;
    bool ok = false;
    ledger.Load(gCnnStr, sno, loanstest::MainBranch, ok);
    EXPECT_TRUE(ok) << sno;
    return ledger;
  }
  // A ledger with what a party's ledger holds and the entry does not show.
  int addPartyLedger() {
    // Two contacts and a credit limit are stored without the screen. The father's name, the
    // residence phone, the limit and the whole second contact are what a later alteration could
    // lose. Save gets 0 as the ledger to alter, which makes a new one, and puts its number into
    // sno; 0 there means that nothing was stored.
    clsLedger ledger;
    ledger.setLedName("Selvi");
    ledger.setLedMName("SELVI");
    ledger.setLedPrintName("Selvi");
    ledger.LedGroup()->setGrpSno(SundryDebtors);
    ledger.LedGroup()->setGetAddress(true);
    ledger.setLimitAmount(Money::fromUnits(5000));
    auto area = std::make_shared<clsAccArea>();
    area->setAreaSno(1);
    ledger.Contacts()->Add(0, 1, "Selvi", "Muthu", "4 North St", "", "", "", "", "Trichy", "620001", 0, area, "",
                           "0431 222", "", "98400", "", "", "", "", "home");
    ledger.Contacts()->Add(0, 2, "Selvi", "", "Shop 9", "Bazaar", "", "", "", "Trichy", "620002", 0, area, "", "",
                           "", "", "", "", "", "", "");
    ledger.setUserSno(1);
    ledger.setBranchSno(loanstest::MainBranch);
    int alter = 0;
    int sno = 0;
    ledger.Save(gCnnStr, alter, sno);
    EXPECT_NE(sno, 0) << ledger.ErrorText().toStdString();
    return sno;
  }
  // Returns the new area's number, which the tests compare with the Tag of the area box. A result
  // of 0 means the save failed.
  int addArea(const QString& name) {
    clsAccArea area;
    area.setAreaName(name);
    area.setAreaMName(name.toUpper());
    area.setUnderSno(1);
    area.setAreaBranchSno(loanstest::MainBranch);
    int result = 0;
    area.Save(gCnnStr, 0, result);
    EXPECT_NE(result, 0) << area.ErrorText().toStdString();
    return result;
  }
};

}  // namespace

// Covers the way from typed text to stored amount and back. The sign lives only in the stored
// amount: the box shows the bare figure and the word beside it says which side it is on.
TEST(LedgerEntryRules, AmountsWordsAndSigns) {
  const struct {
    const char* typed;
    const char* shown;
  } amounts[] = {{"1500", "1500.00"}, {"12.345", "12.35"}, {"0", ""}, {"-250", ""}, {"", ""}, {"abc", ""}};
  // The third decimal is rounded, so 12.345 becomes 12.35. Zero, a negative figure, an empty box
  // and text that is no number all give an empty box, not "0.00".
  for (const auto& a : amounts) EXPECT_EQ(openingAmountText(a.typed), a.shown) << a.typed;
  // The position in the table is the nature code. Assets (2) and expenses (3) open as "Dr",
  // liabilities (1) and income (4) as "Cr". Code 0 also gives "Cr", while 5 lies past the last
  // nature and gives no word.
  const char* words[] = {"Cr", "Cr", "Dr", "Dr", "Cr", ""};
  for (int nature = 0; nature <= 5; ++nature) EXPECT_EQ(openingWord(nature), words[nature]) << nature;
  // A debit is stored as a negative amount: "250.00" with "Dr" becomes -250, and with "Cr" it
  // becomes 250.
  EXPECT_EQ(signedOpening("250.00", "Dr"), -Money::fromUnits(250));
  EXPECT_EQ(signedOpening("250.00", "Cr"), Money::fromUnits(250));
  EXPECT_EQ(openingBoxText(-Money::fromUnits(1500)), "1500.00");
  EXPECT_EQ(openingBoxWord(-Money::fromUnits(1500)), "Dr");
  // A zero opening has no side, so the word stays empty.
  EXPECT_EQ(openingBoxWord(Money()), "");
}

// The values name an area but carry no serial for it. The contact must still point at an area, so
// it gets number 1 and keeps the typed name. The ledger's key is made from the name on the way,
// "Kumar" giving "KUMAR".
TEST(LedgerEntryRules, ANewLedgerWithoutAnAreaSerialStandsInAreaOne) {
  LedgerEntryValues values;
  values.name = "Kumar";
  values.printName = "Kumar";
  values.groupSno = SundryDebtors;
  values.getAddress = true;
  values.areaName = "Nowhere";
  clsLedger ledger;
  applyLedgerEntry(ledger, values, 0);
  ASSERT_EQ(ledger.Contacts()->Count(), 1);
  EXPECT_EQ(ledger.Contacts()->Item(1)->Area()->AreaSno(), 1);
  EXPECT_EQ(ledger.Contacts()->Item(1)->Area()->AreaName(), "Nowhere");
  EXPECT_EQ(ledger.LedMName(), "KUMAR");
}

TEST_F(LedgerEntry, ANewLedgerWithBothOpeningsAnAddressAndTwoBranchesLoadsBackEqual) {
  // Both globals are set before the screen opens, because the branch button and the two opening
  // frames are checked as soon as it is shown. View 0 offers both openings.
  gAccSetup->setMultiBranch(true);
  gAccountsType = 0;
  const int north = addArea("North");
  Entry& entry = openNew(SundryDebtors);
  EXPECT_TRUE(entry.branchButton()->isVisible());
  EXPECT_TRUE(entry.originalFrame()->isVisible());
  EXPECT_TRUE(entry.suspenseFrame()->isVisible());
  EXPECT_TRUE(entry.addressFrame()->isVisible());
  ASSERT_EQ(QApplication::focusWidget(), entry.box(Entry::NameBox));
  // The first Enter leaves the name and fills the print name from it, the second moves on to the
  // alias. After "RT" one more box is passed unchanged, which leaves the focus in the original
  // opening.
  typeKeys("Ravi Traders{Enter}{Enter}RT{Enter}{Enter}");
  EXPECT_EQ(entry.box(Entry::PrintNameBox)->text(), "Ravi Traders");
  typeKeys("1500{Enter}");
  EXPECT_EQ(entry.box(Entry::OriginalBox)->text(), "1500.00");
  EXPECT_EQ(entry.box(Entry::OriginalWordBox)->text(), "Dr");  // an asset group
  // The first Enter accepts "Dr" for the original amount. After 200 the focus is in the second
  // word box, where Space turns "Dr" into "Cr", so the two openings end up on opposite sides.
  typeKeys("{Enter}200{Enter}{Space}{Enter}");
  EXPECT_EQ(entry.box(Entry::SuspenseWordBox)->text(), "Cr");
  ASSERT_EQ(QApplication::focusWidget(), entry.box(Entry::FirstAddressBox));
  typeKeys("12 Main Road{Enter}{Enter}");
  ASSERT_EQ(QApplication::focusWidget(), entry.box(Entry::AreaBox));  // a blank line ends the address
  // Down opens the area list, the letters find the row and Enter takes it. The Tag then holds the
  // area's number, which is what the next check reads.
  typeKeys("{Down}North{Enter}");
  EXPECT_EQ(entry.box(Entry::AreaBox)->Tag(), QString::number(north));
  typeKeys("Ravi{Enter}0431{Enter}98765{Enter}ravi.mail{Enter}PAN1{Enter}TIN1{Enter}CST1");
  // The handler is set up before the click that opens the popup, so that it can act while the
  // popup is up. It ticks every branch in the list, which is why two branches are expected in the
  // stored ledger.
  whenShown([] { return frmBranch_Pick::current(); }, [](QDialog& dialog) {
    auto& popup = static_cast<frmBranch_Pick&>(dialog);
    for (int i = 0; i < popup.list()->count(); ++i) popup.list()->item(i)->setCheckState(Qt::Checked);
    popup.ok();
  });
  entry.branchButton()->click();
  activateMainWindow();  // back from the popup
  // The click and the popup took the focus away. It is put in the box from which Enter leads to
  // the save question, and saveYes has the answer ready before that key is typed.
  entry.box(21)->setFocus();
  saveYes();
  typeKeys("{Enter}");
  flushClosedScreens();
  EXPECT_FALSE(shown<Entry>());
  const int sno = ledgerNamed("Ravi Traders");
  ASSERT_NE(sno, 0);
  // A new ledger is handed back to whoever opened the entry through these globals, and
  // gReloadLists tells open lists that their rows are out of date.
  EXPECT_EQ(gNewMasterName, "Ravi Traders");
  EXPECT_EQ(gNewMasterSno, sno);
  EXPECT_TRUE(gReloadLists);

  clsLedger ledger = stored(sno);
  EXPECT_EQ(ledger.LedAlias(), "RT");
  EXPECT_EQ(ledger.LedGroup()->GrpSno(), SundryDebtors);
  // The word decides the sign: 1500 "Dr" is stored as -1500 and 200 "Cr" as 200.
  EXPECT_EQ(ledger.OpnBalance(), -Money::fromUnits(1500));
  EXPECT_EQ(ledger.OpnBalanceSus(), Money::fromUnits(200));
  ASSERT_EQ(ledger.Contacts()->Count(), 1);
  const auto address = ledger.Contacts()->Item(1);
  EXPECT_EQ(address->Address1(), "12 Main Road");
  EXPECT_EQ(address->ContactPerson(), "Ravi");
  EXPECT_EQ(address->Phone(), "0431");
  EXPECT_EQ(address->Mobile(), "98765");
  EXPECT_EQ(address->EmailId(), "ravi.mail");
  EXPECT_EQ(address->PanNo(), "PAN1");
  EXPECT_EQ(address->TinNo(), "TIN1");
  EXPECT_EQ(address->CstNo(), "CST1");
  ASSERT_TRUE(ledger.Branches());
  EXPECT_EQ(ledger.Branches()->Count(), 2);

  // Loaded again, the screen shows what was stored.
  Entry& again = openAlteration(sno);
  EXPECT_EQ(again.heading()->text(), "   Ledger Alteration");
  EXPECT_EQ(again.box(Entry::NameBox)->text(), "Ravi Traders");
  // The stored -1500 has to come back as a bare "1500.00" with "Dr" beside it. A minus sign in the
  // box would be dropped as a negative entry when the box is left.
  EXPECT_EQ(again.box(Entry::OriginalBox)->text(), "1500.00");
  EXPECT_EQ(again.box(Entry::OriginalWordBox)->text(), "Dr");
  EXPECT_EQ(again.box(Entry::SuspenseBox)->text(), "200.00");
  EXPECT_EQ(again.box(Entry::SuspenseWordBox)->text(), "Cr");
  EXPECT_EQ(again.box(Entry::FirstAddressBox)->text(), "12 Main Road");
  EXPECT_EQ(again.box(Entry::AreaBox)->text(), address->Area()->AreaName());
}

TEST_F(LedgerEntry, OpeningAmountsTakeTheirWordFromTheGroupAndZeroHidesIt) {
  Entry& entry = openNew(accountstest::CashGroup);
  gAccountsType = 0;
  entry.box(Entry::NameBox)->setText("Petty Cash");
  entry.box(Entry::OriginalBox)->setFocus();
  // A negative figure is cleared when the box is left, and with no amount there is no side to
  // show, so the word box is hidden. The next entry, 250, brings it back with the "Dr" of the cash
  // group.
  typeKeys("-5{Enter}");
  EXPECT_EQ(entry.box(Entry::OriginalBox)->text(), "");
  EXPECT_FALSE(entry.box(Entry::OriginalWordBox)->isVisible());
  entry.box(Entry::OriginalBox)->setFocus();
  typeKeys("250{Enter}");
  EXPECT_EQ(entry.box(Entry::OriginalWordBox)->text(), "Dr");
  // A later group of another nature leaves a shown word alone.
  entry.box(Entry::OriginalBox)->setFocus();
  entry.box(Entry::OriginalBox)->setText("300");
  typeKeys("{Enter}");
  EXPECT_EQ(entry.box(Entry::OriginalWordBox)->text(), "Dr");
  EXPECT_EQ(signedOpening(entry.box(Entry::OriginalBox)->text(), entry.box(Entry::OriginalWordBox)->text()),
            -Money::fromUnits(300));
  // The answer to the save question is queued first, because the last Enter typed below already
  // starts the save.
  saveYes();
  typeKeys("{Enter}{Enter}");  // the word box, then on to "&Save" (no address for cash)
  flushClosedScreens();
  const int sno = ledgerNamed("Petty Cash");
  ASSERT_NE(sno, 0);
  EXPECT_EQ(stored(sno).OpnBalance(), -Money::fromUnits(300));
}

// View 1 offers the original opening alone, view 2 the suspense opening alone and view 0 both.
TEST_F(LedgerEntry, TheBookViewChoosesTheOpeningAmountsOffered) {
  const struct {
    int view;
    bool original;
    bool suspense;
  } cases[] = {{1, true, false}, {2, false, true}, {0, true, true}};
  for (const auto& c : cases) {
    gAccountsType = c.view;
    Entry& entry = openNew(accountstest::CashGroup);
    EXPECT_EQ(entry.originalFrame()->isVisible(), c.original) << c.view;
    EXPECT_EQ(entry.suspenseFrame()->isVisible(), c.suspense) << c.view;
    // The one book offered stands first.
    const QWidget* first = c.view == 2 ? entry.suspenseFrame() : entry.originalFrame();
    // The expected place is worked out in twips, scaled by the screen ratio, rounded to a whole
    // twip and only then turned into pixels. Another order of rounding could differ by a pixel. In
    // view 2 the suspense frame moves to the place the original frame has in the other views.
    EXPECT_EQ(first->x(), vorn::sizeFromTwips(&entry, static_cast<int>(std::lround(4110 * ScreenRatioX())), 0).width());
    // The screen is closed and flushed in each round, so that the next one is opened under the new
    // view and not found still standing from the last.
    closeScreen(&entry);
    flushClosedScreens();
  }
}

TEST_F(LedgerEntry, ButtonsStandBelowTheAddressOrBelowTheOpenings) {
  Entry& withAddress = openNew(SundryDebtors);
  // The top depends on whether the group asks for an address. It is scaled and rounded before the
  // change to pixels, so that the comparison with y() can be exact.
  const QSize withTop = vorn::sizeFromTwips(&withAddress, 0,
                                            static_cast<int>(std::lround(Entry::ButtonTopWithAddress * ScreenRatioY())));
  EXPECT_EQ(withAddress.saveButton()->y(), withTop.height());
  // The first entry must be gone before the next openNew, which takes the entry it finds shown.
  closeScreen(&withAddress);
  flushClosedScreens();
  Entry& without = openNew(accountstest::CashGroup);
  const QSize withoutTop = vorn::sizeFromTwips(
      &without, 0, static_cast<int>(std::lround(Entry::ButtonTopWithoutAddress * ScreenRatioY())));
  EXPECT_EQ(without.saveButton()->y(), withoutTop.height());
  EXPECT_FALSE(without.addressFrame()->isVisible());
}

TEST_F(LedgerEntry, NameAndAliasChecks) {
  const int ravi = addLedger("Ravi", IndirectExpenses, "RT");
  addLedger("Kannan", IndirectExpenses, "KN");
  // This name mixes Latin and Tamil letters. Its key keeps the Tamil part and drops the space, so
  // neither "MANI" alone nor "MANI" with another Tamil name clashes with it.
  addLedger("Mani முருகன்", IndirectExpenses, "");
  // matchKey is the key the ledger already has and alterSno its number; both are empty or 0 for a
  // new ledger. "RT" is found as an alias, but of the ledger being altered, so it passes. "KN" is
  // found as the alias of another ledger and is refused. Aliases and names share one set of keys.
  const struct {
    const char* key;
    const char* matchKey;
    int alterSno;
    const char* refusal;
  } cases[] = {
      {"RAVI", "RAVI", ravi, ""},                                   // unchanged
      {"RT", "RAVI", ravi, ""},                                     // its own alias
      {"KN", "RAVI", ravi, "Ledger Name Already Exists.."},         // another's alias
      {"KANNAN", "", 0, "Ledger Name Already Exists.."},
      {"MANI", "", 0, ""},
      {"MANIசேகர்", "", 0, ""},                                   // shares only "Mani"
      {"MANIமுருகன்", "", 0, "Ledger Name Already Exists.."},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ledgerKeyRefusal(gCnnStr, c.key, c.matchKey, c.alterSno), c.refusal) << c.key;
  // An unchanged key is not looked up at all; a look-up that cannot run refuses.
  const QString nowhere = "host=127.0.0.1 port=1 dbname=none";
  EXPECT_EQ(ledgerKeyRefusal(nowhere, "RAVI", "RAVI", ravi), "");
  EXPECT_NE(ledgerKeyRefusal(nowhere, "MANI", "", 0), "");

  // Renamed to its own alias through the screen, the ledger is stored under it.
  Entry& entry = openAlteration(ravi);
  entry.box(Entry::NameBox)->setText("RT");
  entry.box(Entry::NameBox)->setFocus();
  saveYes();
  click(entry.saveButton());
  flushClosedScreens();
  EXPECT_EQ(stored(ravi).LedName(), "RT");

  // A name only in Tamil is saved under its own key and found again for alteration.
  Entry& tamil = openNew(IndirectExpenses);
  tamil.box(Entry::NameBox)->setFocus();
  typeKeys("சேகர்{Enter}");
  saveYes();
  click(tamil.saveButton());
  flushClosedScreens();
  const int sekar = ledgerNamed("சேகர்");
  ASSERT_NE(sekar, 0);
  // Tamil has no capital letters, so the key equals the name. A key reduced to Latin letters would
  // be empty here, and the ledger would be refused as having no name.
  EXPECT_EQ(stored(sekar).LedMName(), "சேகர்");
  EXPECT_EQ(openAlteration(sekar).box(Entry::NameBox)->text(), "சேகர்");
  // The reference from openAlteration was not kept, so the screen is closed by its name. It has to
  // be out of the way before the next new entry is opened.
  closeScreenNamed(QStringLiteral("frmAccLedger_Cre"));

  // A name of punctuation only is refused.
  Entry& fresh = openNew(SundryDebtors);
  // The prompt is announced before the keys, since it comes up while they are typed. Dots and
  // dashes leave nothing for a key, so the name counts as empty and the focus stays in its box.
  prompts_->expect(PromptKind::Message, "Empty Ledger Name..", basekit::AnswerOk);
  typeKeys("..-{Enter}");
  EXPECT_EQ(QApplication::focusWidget(), fresh.box(Entry::NameBox));
}

TEST_F(LedgerEntry, AlteringAPartyLedgerKeepsWhatTheScreenDoesNotShow) {
  const int selvi = addPartyLedger();
  Entry& entry = openAlteration(selvi);
  // Box 17 is the mobile number: it shows the stored "98400", and what is set here is read back
  // through Mobile() below.
  EXPECT_EQ(entry.box(17)->text(), "98400");
  entry.box(17)->setText("99999");
  entry.box(Entry::FirstAddressBox)->setText("5 North St");
  saveYes();
  click(entry.saveButton());
  flushClosedScreens();
  EXPECT_FALSE(openSharedScreen<Entry>());
  clsLedger ledger = stored(selvi);
  // The save has to change the loaded ledger, not build a new one from the boxes. Only the two
  // changed fields of the first contact may differ; the limit, the father's name, the residence
  // phone and the second contact must come through as they were.
  EXPECT_EQ(ledger.LimitAmount(), Money::fromUnits(5000));
  ASSERT_EQ(ledger.Contacts()->Count(), 2);
  const auto first = ledger.Contacts()->Item(1);
  EXPECT_EQ(first->Address1(), "5 North St");
  EXPECT_EQ(first->Mobile(), "99999");
  EXPECT_EQ(first->Father(), "Muthu");
  EXPECT_EQ(first->PhoneResi(), "0431 222");
  EXPECT_EQ(first->City(), "Trichy");
  EXPECT_EQ(first->PinCode(), "620001");
  EXPECT_EQ(ledger.Contacts()->Item(2)->Address1(), "Shop 9");
  EXPECT_TRUE(gNewMasterName.isEmpty());  // an alteration hands nothing back
}

TEST_F(LedgerEntry, AlteringALedgerDeletedMeanwhileCreatesNothing) {
  const int mani = addLedger("Mani", IndirectExpenses);
  Entry& entry = openAlteration(mani);
  clsLedger gone;
  bool ok = false;
  int sno = mani;
  gone.Delete(sno, gCnnStr, ok);
  ASSERT_TRUE(ok) << gone.ErrorText().toStdString();
  // Counted after the deletion, so an unchanged count after the save shows that no row was
  // inserted in place of the deleted one.
  const int before = database_.intValue("SELECT count(*) FROM AccLedger_Master");
  saveYes();
  prompts_->expect(PromptKind::Box, db::changedAtAnotherDeskText(), basekit::AnswerOk);
  click(entry.saveButton());
  // An empty list means that both the save question and the notice were really shown; without this
  // check a save that did nothing at all would pass.
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(database_.intValue("SELECT count(*) FROM AccLedger_Master"), before);
  EXPECT_EQ(ledgerNamed("Mani"), 0);
  EXPECT_EQ(entry.box(Entry::NameBox)->text(), "Mani");  // the boxes stay

  // Opening it again has nothing to alter: the engine's text and the screen closes.
  closeScreen(&entry);
  flushClosedScreens();
  // Here the load itself fails, so the message comes while the screen is opening and must be
  // announced before the call.
  prompts_->expect(PromptKind::Message, "Ledger not found..", basekit::AnswerOk);
  OpenLedgerAlter(false, mani);
  testsupport::letLoopRun();
  flushClosedScreens();
  EXPECT_FALSE(openSharedScreen<Entry>());
}

TEST_F(LedgerEntry, RepeatedCreationKeepsTheGroupAndTheLoanGroupWins) {
  // The remembered group is written to the settings first, because the entry opened from the menu
  // reads it as its starting group.
  clsSettings::SaveValue(product::name(), "AccLedger", "LastUnderGrpSno", SundryDebtors);
  run("mMas_Ledger_Cre");
  Entry* entry = openSharedScreen<Entry>();
  ASSERT_TRUE(entry);
  // Direct creation is the menu's way of working: after a save the screen stays open for the next
  // ledger and does not close.
  EXPECT_TRUE(entry->DirectCreation());
  EXPECT_EQ(entry->box(Entry::UnderBox)->Tag(), QString::number(SundryDebtors));
  // Chosen from the list: a group without addresses.
  entry->box(Entry::UnderBox)->setFocus();
  entry->box(Entry::UnderBox)->clear();
  typeKeys("{Down}Indirect Expenses{Enter}");
  EXPECT_EQ(entry->box(Entry::UnderBox)->Tag(), "27");
  EXPECT_FALSE(entry->addressFrame()->isVisible());
  entry->box(Entry::NameBox)->setFocus();
  entry->box(Entry::NameBox)->setText("Supplier One");
  saveYes();
  click(entry->saveButton());
  ASSERT_NE(ledgerNamed("Supplier One"), 0);
  // After the save the name is cleared for the next ledger, while the group is kept and the focus
  // returns to the name, so several ledgers can be entered under one group.
  EXPECT_EQ(entry->box(Entry::NameBox)->text(), "");
  EXPECT_EQ(entry->box(Entry::UnderBox)->Tag(), "27");
  EXPECT_EQ(QApplication::focusWidget(), entry->box(Entry::NameBox));
  prompts_->expect(PromptKind::Message, "Empty Ledger Name..", basekit::AnswerOk);
  typeKeys("{Enter}");  // once too often: the empty name is refused
  closeScreen(entry);
  flushClosedScreens();

  // Reopened, it starts under the last group; a loan screen's group wins over it.
  run("mMas_Ledger_Cre");
  EXPECT_EQ(openSharedScreen<Entry>()->box(Entry::UnderBox)->Tag(), "27");
  closeScreen(openSharedScreen<Entry>());
  flushClosedScreens();
  // The group passed by the caller comes before the remembered one: the settings still hold 27 at
  // this point, yet the box shows the agents' group.
  Entry& agent = openNew(accountstest::AgentsGroup);
  EXPECT_EQ(agent.box(Entry::UnderBox)->Tag(), QString::number(accountstest::AgentsGroup));
}

TEST_F(LedgerEntry, AGroupNameTypedInFullFindsItsRowWhicheverKeyOpensTheList) {
  run("mMas_Ledger_Cre");
  Entry* entry = openSharedScreen<Entry>();
  ASSERT_TRUE(entry);
  const struct {
    const char* typed;
    int group;
  } cases[] = {{"Indirect", IndirectExpenses}, {"indirect", IndirectExpenses}, {"agen", accountstest::AgentsGroup}};
  // Each text is only the beginning of a group's name, and upper and lower case count as the same:
  // "agen" finds the agents' group. Enter then puts the number of the row found into the Tag.
  for (const auto& c : cases) {
    entry->box(Entry::UnderBox)->setFocus();
    entry->box(Entry::UnderBox)->clear();
    // With the list hidden, the first letter typed is the key that opens it. That letter must also
    // arrive in the box, and the box must not be filled with the name of a row before Enter.
    entry->list()->hide();
    typeKeys(QString::fromLatin1(c.typed));
    EXPECT_EQ(entry->box(Entry::UnderBox)->text(), c.typed) << "the key that opened the list stays";
    typeKeys("{Enter}");
    EXPECT_EQ(entry->box(Entry::UnderBox)->Tag(), QString::number(c.group)) << c.typed;
  }
}

TEST_F(LedgerEntry, AnOpenEntryGivenAnotherLedgerShowsItAndNeverSavesTheEarlierBoxes) {
  const int ravi = addLedger("Ravi", IndirectExpenses);
  const int kannan = addLedger("Kannan", IndirectExpenses);
  Entry& entry = openAlteration(ravi);
  entry.box(Entry::NameBox)->setText("Typed For Ravi");
  Entry& same = openAlteration(kannan);
  // Both calls give the same screen object, so opening Kannan replaces what was typed for Ravi.
  // The save afterwards must go to Kannan with Kannan's own name, and the text typed before must
  // reach neither ledger.
  EXPECT_EQ(&same, &entry);
  EXPECT_EQ(entry.box(Entry::NameBox)->text(), "Kannan");
  saveYes();
  click(entry.saveButton());
  EXPECT_EQ(stored(ravi).LedName(), "Ravi");
  EXPECT_EQ(stored(kannan).LedName(), "Kannan");
  EXPECT_EQ(ledgerNamed("Typed For Ravi"), 0);
}

TEST_F(LedgerEntry, CreateFromTheMenuOverAnOpenAlterationStartsANewLedger) {
  const int ravi = addLedger("Ravi", IndirectExpenses);
  openAlteration(ravi);
  run("mMas_Ledger_Cre");
  Entry* entry = openSharedScreen<Entry>();
  ASSERT_TRUE(entry);
  // The save goes by this number. If it still held Ravi's, storing "Ravi Stores" would rename Ravi
  // and add no ledger.
  EXPECT_EQ(entry->AlterSno(), 0);
  EXPECT_EQ(entry->heading()->text(), "   Ledger Creation");
  EXPECT_EQ(entry->box(Entry::NameBox)->text(), "");
  entry->box(Entry::NameBox)->setFocus();
  typeKeys("Ravi Stores");
  saveYes();
  click(entry->saveButton());
  const int stores = ledgerNamed("Ravi Stores");
  EXPECT_NE(stores, 0);
  EXPECT_NE(stores, ravi);
  EXPECT_EQ(stored(ravi).LedName(), "Ravi");
}

TEST_F(LedgerEntry, TheBoxesTakeNoMoreThanTheirColumnsHold) {
  Entry& entry = openNew(IndirectExpenses);
  // Sixty letters, ten more than the box keeps: the 26 capitals and the first 24 small letters
  // remain.
  const QString longName = QString(26, QLatin1Char('N')) + QString(34, QLatin1Char('m'));
  entry.box(Entry::NameBox)->setFocus();
  // Each box that cuts says so on the status line, and the Enter after the cut reaches the box.
  testsupport::NoticeLog notices;
  typeKeys(longName + "{Enter}{Enter}" + QString(60, QLatin1Char('a')));
  EXPECT_EQ(notices.last(), "Only 50 letters are kept..");
  EXPECT_EQ(entry.box(Entry::NameBox)->text(), longName.left(50));
  EXPECT_EQ(entry.box(Entry::PrintNameBox)->text(), longName.left(50));
  EXPECT_EQ(entry.box(Entry::AliasBox)->text(), QString(50, QLatin1Char('a')));
  // A full box does not move the focus on by itself; only Enter does.
  EXPECT_EQ(QApplication::focusWidget(), entry.box(Entry::AliasBox));
  saveYes();
  click(entry.saveButton());
  EXPECT_TRUE(prompts_->pending().isEmpty());
  const int sno = ledgerNamed(longName.left(50));
  ASSERT_NE(sno, 0);
  EXPECT_EQ(stored(sno).LedAlias(), QString(50, QLatin1Char('a')));
}

TEST_F(LedgerEntry, ABillByBillDebitOpeningIsBrokenUpAsItsNegativeAmountAndStoredWithItsBills) {
  gAccountsType = 1;
  const int north = addArea("North");
  Entry& entry = openNew(SundryDebtors);
  // Text set by code does not pass through the keys, so the print name is not filled from the name
  // and is set here as well.
  entry.box(Entry::NameBox)->setText("Bill Party");
  entry.box(Entry::PrintNameBox)->setText("Bill Party");
  entry.box(Entry::BillByBillBox)->setText("Yes");
  entry.box(Entry::OriginalBox)->setFocus();
  typeKeys("250{Enter}");
  ASSERT_EQ(entry.box(Entry::OriginalWordBox)->text(), "Dr");
  // Leaving the word box opens the break-up: a date before the year makes one New Ref of the whole
  // opening, on the side of the amount the break-up was handed.
  entry.box(Entry::OriginalWordBox)->setFocus();
  typeKeys("{Enter}" + clsUtility::DateToText(gCompany->YearFrom() - 17) + "{Enter}{Enter}{Enter}{Enter}{Enter}");
  EXPECT_EQ(frmBillBreak::current(), nullptr);
  activateMainWindow();  // back from the pop-up
  entry.box(Entry::FirstAddressBox)->setFocus();
  typeKeys("1 Bazaar Street{Enter}{Enter}");
  ASSERT_EQ(QApplication::focusWidget(), entry.box(Entry::AreaBox));
  typeKeys("{Down}North{Enter}");
  ASSERT_EQ(entry.box(Entry::AreaBox)->Tag(), QString::number(north));
  saveYes();
  // Called directly and not through the button, so that its result can be tested; prompts nobody
  // expected are printed if it fails.
  ASSERT_TRUE(entry.SaveData()) << prompts_->unexpected().join('\n').toStdString();
  const int sno = ledgerNamed("Bill Party");
  ASSERT_NE(sno, 0);
  EXPECT_EQ(stored(sno).OpnBalance(), -Money::fromUnits(250));
  // One row per bill is joined with commas, so the plain "250.00/0.00" proves a single bill, with
  // the amount on the debit side like the ledger's -250.
  EXPECT_EQ(database_.value("SELECT string_agg(Debit::numeric(10,2) || '/' || Credit::numeric(10,2), ',') "
                            "FROM AccBillBreak_Detail WHERE Led_Sno = $1",
                            {db::Value::integer(sno)}),
            "250.00/0.00");
}
