// Voucher entry on a company database: a voucher typed by keys and saved, the refusals of a
// save, alteration round trips, the number that is stored and printed, failures after the
// save, header defaults and the type keys, and paging.
// Clicks go through the window, as a real pointer's do, so the leave checks see them.
#define QTEST_QPA_MOUSE_HANDLING
#include <algorithm>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>
#include "CmdButton.h"
#include "EditGrid.h"
#include "Sel.h"
#include "Txt.h"
#include "clsAccSetup.h"
#include "clsBills.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "clsSettings.h"
#include "clsUtility.h"
#include "clsVchSeries.h"
#include "clsVoucher.h"
#include "frmAccLedger_Cre.h"
#include "frmAccVoucher_Cre.h"
#include "DrawingSurface.h"
#include "frmPrintPreview.h"
#include "globals.h"
#include "key_driver.h"
#include "print_sink.h"
#include "print_texts.h"
#include "product.h"
#include "screen_host.h"
#include "voucher_fixture.h"

using core::Money;
using testsupport::PromptKind;
using testsupport::typeKeys;
using namespace vouchers;
using vouchertest::Cash;
using vouchertest::Line;
using vouchertest::VoucherFixture;

namespace {

Money units(int n) { return Money::fromUnits(n); }

// Some tests type whole vouchers by keys; others write the lines with putLine or store them
// through clsVoucher, so that only the step under test goes through the screen.
class VoucherEntry : public VoucherFixture {
protected:
  // Queues the Yes for the save question. It has to be called before the keys that save, because
  // the question comes up while they are handled.
  void confirmSave() { prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes); }
  int vouchers() { return count(QStringLiteral("SELECT count(*) FROM AccVoucher_Master")); }
  // Puts a line straight into the grid with a single allocation as its break-up.
  static void putLine(frmAccVoucher_Cre& entry, int row, int led, int group, bool credit, int amount) {
    vorn::EditGrid& grid = *entry.grid();
    // Row 3 is locked in a new entry until the first line is complete, so the row is unlocked
    // before it is filled. Only cells are written here; the break-up itself is made when
    // enterAmounts confirms the amount.
    grid.setRowLocked(row, false);
    grid.setTextMatrix(row, ColLedger, QString::number(led));
    grid.setTextMatrix(row, ColGroup, QString::number(group));
    grid.setTextMatrix(row, ColSide, credit ? entry.CrWord() : entry.DrWord());
    grid.setTextMatrix(row, ColParticulars, QStringLiteral("L%1").arg(led));
    // Only the column of the line's own side gets the amount; the other one is left as it was.
    grid.setTextMatrix(row, credit ? ColCredit : ColDebit, units(amount).toText2());
  }
  // Enter in the narration moves on to the Save button, which saves.
  static void saveByKeys(frmAccVoucher_Cre& entry) {
    entry.narration()->setFocus();
    typeKeys("{Enter}");
  }
  // Each line's amount cell checked again with Enter, as a person does: its break-up is made.
  static void enterAmounts(frmAccVoucher_Cre& entry, std::initializer_list<int> rows) {
    // Voucher lines sit in the odd rows, 1 and 3, and the row beneath a line shows its ledger's
    // balance. That is why callers pass {1, 3} for a voucher of two lines.
    for (int row : rows) {
      entry.grid()->setFocus();
      entry.grid()->setRow(row);
      // Enter must fall on the cell that holds the amount: the credit column for a line with the
      // credit word, the debit column for the other side.
      entry.grid()->setCol(entry.grid()->TextMatrix(row, ColSide) == entry.CrWord() ? ColCredit : ColDebit);
      typeKeys("{Enter}");
    }
  }
};

}  // namespace

TEST_F(VoucherEntry, AReceiptTypedByKeysIsStoredWithItsBillsAndTheScreenIsClearedForTheNext) {
  frmAccVoucher_Cre& entry = openEntry();
  EXPECT_EQ(entry.box(frmAccVoucher_Cre::TypeBox)->text(), "Receipt");
  // A receipt opens with a credit line: its side is fixed and its debit cell is locked, so the
  // first amount can only be a credit.
  EXPECT_EQ(entry.grid()->TextMatrix(1, ColSide), "Cr");
  EXPECT_TRUE(entry.grid()->CellLocked(ColSide, 1));
  EXPECT_TRUE(entry.grid()->CellLocked(ColDebit, 1));
  EXPECT_TRUE(entry.grid()->RowLocked(3));
  // Kept to compare with both the number stored and the one proposed for the next voucher.
  const QString firstNumber = entry.box(frmAccVoucher_Cre::NumberBox)->text();
  confirmSave();
  // Type, series and date boxes; Ravi's credit of 1000 with its break-up On Account; cash's
  // debit (side and amount proposed); Enter in the narration saves.
  typeKeys("{Enter}{Enter}{Enter}Ravi{Enter}1000{Enter}O{Enter}{Enter}{Enter}{Enter}Cash{Enter}{Enter}");
  EXPECT_TRUE(entry.narration()->hasFocus());
  typeKeys("paid in full{Enter}");
  // A prompt nobody expected is the likeliest reason for a missing voucher, so the unexpected ones
  // are printed with the failure.
  ASSERT_EQ(vouchers(), 1) << prompts_->unexpected().join('\n').toStdString();
  const int sno = count(QStringLiteral("SELECT Mas_Sno FROM AccVoucher_Master"));
  EXPECT_EQ(value(QStringLiteral("SELECT Vch_No FROM AccVoucher_Master")), firstNumber);
  EXPECT_EQ(value(QStringLiteral("SELECT Vch_Remarks FROM AccVoucher_Master")), "paid in full");
  // Each line becomes row:ledger:credit:debit. The stored row numbers are those of the grid, so
  // the two lines read 1 and 3, with 1000 on opposite sides.
  EXPECT_EQ(value(QStringLiteral("SELECT string_agg(RowNo || ':' || Led_Sno || ':' || Credit::numeric(10,2) || ':' || "
                                 "Debit::numeric(10,2), ',' ORDER BY RowNo) FROM AccVoucher_Detail WHERE Mas_Sno = $1"),
                  {db::Value::integer(sno)}),
            QStringLiteral("1:%1:1000.00:0.00,3:%2:0.00:1000.00").arg(party_).arg(Cash));
  // One break-up for Ravi's credit and one for the cash line, although only Ravi's was typed.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AccBillBreak_Detail WHERE Mas_Sno = $1"), {db::Value::integer(sno)}), 2);
  // Cleared for the next voucher of the same type, series and date, with the next number.
  EXPECT_EQ(entry.grid()->TextMatrix(1, ColParticulars), "");
  EXPECT_EQ(entry.narration()->toPlainText(), "");
  EXPECT_TRUE(entry.BillBreakups().empty());
  EXPECT_EQ(entry.box(frmAccVoucher_Cre::TypeBox)->text(), "Receipt");
  EXPECT_NE(entry.box(frmAccVoucher_Cre::NumberBox)->text(), firstNumber);
  EXPECT_EQ(entry.grid()->Row(), 1);
  EXPECT_EQ(entry.grid()->Col(), ColParticulars);
  // The type is remembered as the last one used; 1 is the receipt just saved.
  EXPECT_EQ(clsSettings::GetValue(product::name(), "Voucher", "LastVchTypeSno"), "1");
  EXPECT_EQ(gCompany->lEntry(), day_);
  // The Enter pressed once too often stores nothing more.
  typeKeys("{Enter}");
  EXPECT_EQ(vouchers(), 1);
  // A new voucher leaves the reload flag down, unlike a saved alteration, which raises it.
  EXPECT_FALSE(gReloadLists);
}

// A purchase opens two bills and a payment closes them. The payment depends on the first part,
// since its pending list can only offer bills already stored.
TEST_F(VoucherEntry, APurchaseOfTwoBillsAndAPaymentAgainstThemAreTypedByKeysAlone) {
  // The purchase line needs a ledger of its own, found below by typing the beginning of its name.
  const int purchases = addLedger(QStringLiteral("Stock Purchase"), 25, false);
  frmAccVoucher_Cre& entry = openEntry();
  // The purchase: Ravi credited 1000 in two bills of his own, INV1 of 600 and INV2 of 400; after
  // the break-up the next line is typed as after any other: its side, the purchase ledger chosen
  // from its list, the amount proposed; Enter in the narration saves.
  confirmSave();
  // For INV1 the 600 is typed. For INV2 the amount is taken with Enter alone, because what is left
  // of the line, 1000 - 600 = 400, is proposed.
  typeKeys("{F9}Ravi{Enter}1000{Enter}"
           "N{Enter}INV1{Enter}30{Enter}600{Enter}{Enter}"
           "N{Enter}INV2{Enter}30{Enter}{Enter}{Enter}");
  // Leaving the last break-up completes the first line, and the cursor stands on the next one, two
  // rows down.
  EXPECT_EQ(entry.grid()->Row(), 3);
  EXPECT_TRUE(entry.grid()->Editor()->hasFocus());
  typeKeys("{Enter}Stock{Enter}{Enter}");
  EXPECT_EQ(entry.grid()->TextMatrix(3, ColLedger), QString::number(purchases));
  ASSERT_TRUE(entry.narration()->hasFocus());
  typeKeys("two bills{Enter}");
  ASSERT_EQ(vouchers(), 1) << prompts_->unexpected().join('\n').toStdString();
  // Sorted by the bill's name so that the joined text has a fixed order.
  EXPECT_EQ(value(QStringLiteral("SELECT string_agg(Ref_Name || ':' || Credit::numeric(10,2), ',' ORDER BY Ref_Name) "
                                 "FROM AccBillBreak_Detail WHERE Led_Sno = $1"),
                  {db::Value::integer(party_)}),
            "INV1:600.00,INV2:400.00");

  // The payment settles both bills, each chosen from the pending list by its name.
  confirmSave();
  // No amounts are typed for the bills: each pending bill brings its own, and 600 + 400 use up the
  // 1000 paid.
  typeKeys("{F5}Ravi{Enter}1000{Enter}"
           "A{Enter}INV1{Enter}{Enter}{Enter}"
           "A{Enter}INV2{Enter}{Enter}{Enter}");
  EXPECT_EQ(entry.grid()->Row(), 3);
  typeKeys("{Enter}Cash{Enter}{Enter}");
  ASSERT_TRUE(entry.narration()->hasFocus());
  typeKeys("settled{Enter}");
  ASSERT_EQ(vouchers(), 2) << prompts_->unexpected().join('\n').toStdString();
  // A settling row is a debit with a Ref_Sno, so both debits must point to a bill.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AccBillBreak_Detail WHERE Led_Sno = $1 AND Debit > 0 AND Ref_Sno <> 0"),
                  {db::Value::integer(party_)}),
            2);
  // HAVING without GROUP BY treats all of the party's rows as one group. The inner query gives a
  // row only when credits and debits agree, here 1000 each, so the count is 1 when settled and 0
  // otherwise.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM AccBillBreak_Detail WHERE Led_Sno = $1 "
                                 "HAVING sum(Credit) = sum(Debit)) settled"),
                  {db::Value::integer(party_)}),
            1)
      << "both bills settled";
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

// Each case prepares the grid, saves and expects one message. As no case may store anything, the
// counts of zero hold for every round.
TEST_F(VoucherEntry, RefusedSavesStoreNothingAndLeaveTheFocusInTheGrid) {
  enum Lines { Unbalanced, Empty, PaymentDebitingCash, ReceiptCreditingCash, Balanced };
  // breakUps says whether the amounts are confirmed after the lines are put in, and
  // ledgerChangedAfter swaps the ledger of row 3 once that is done.
  struct Case {
    const char* name;
    int fKey;
    Lines lines;
    bool breakUps;
    bool ledgerChangedAfter;
    const char* message;
  };
  const Case cases[] = {
      {"unbalanced", 7, Unbalanced, true, false, "Credit Debit are not equal.."},
      {"zero totals", 7, Empty, false, false, "Invalid Voucher.."},
      {"payment without cash credited", 5, PaymentDebitingCash, true, false, "No Cash/Bank Credited.."},
      {"receipt crediting cash", 6, ReceiptCreditingCash, true, false, "No Cash/Bank Debited.."},
      {"a line without its break-up", 7, Balanced, false, false, "Invalid Bill Details.."},
      {"a ledger changed after its break-up", 7, Balanced, true, true, "Invalid Bill Details.."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    frmAccVoucher_Cre& entry = openEntry();
    entry.grid()->setFocus();
    typeKeys(QStringLiteral("{F%1}").arg(c.fKey));
    switch (c.lines) {
      // Debit 100 against credit 90, with both break-ups made, so only the totals are wrong.
      case Unbalanced:
        putLine(entry, 1, expense_, 27, false, 100);
        putLine(entry, 3, Cash, 22, true, 90);
        break;
      // Both sides are 100 and the break-ups are made; the save must fail only because cash stands
      // on the debit side of a payment.
      case PaymentDebitingCash:
        putLine(entry, 1, Cash, 22, false, 100);
        putLine(entry, 3, income_, 26, true, 100);
        break;
      // The mirror of the payment case: a balanced receipt with cash on the credit side.
      case ReceiptCreditingCash:
        putLine(entry, 1, Cash, 22, true, 100);
        putLine(entry, 3, expense_, 27, false, 100);
        break;
      // Serves two cases with the same correct lines. What makes them fail is the break-up:
      // missing in one, made for another ledger in the other.
      case Balanced:
        putLine(entry, 1, expense_, 27, false, 100);
        putLine(entry, 3, Cash, 22, true, 100);
        break;
      case Empty:
        break;
    }
    if (c.breakUps) enterAmounts(entry, {1, 3});
    // Row 3's break-up was made for Cash; with the bank written into the line, the two no longer
    // belong together.
    if (c.ledgerChangedAfter) entry.grid()->setTextMatrix(3, ColLedger, QString::number(bank_));
    prompts_->expect(PromptKind::Message, QString::fromLatin1(c.message), basekit::AnswerOk);
    saveByKeys(entry);
    // The refusal puts the user back into the grid's editor, ready to correct the line.
    EXPECT_TRUE(entry.grid()->Editor()->hasFocus());
    EXPECT_EQ(vouchers(), 0);
    // The lines and break-ups are counted too, so a refusal that left part of a voucher behind
    // would show.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AccVoucher_Detail")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AccBillBreak_Detail")), 0);
    // Closed in each round so that the next case starts on a new entry without lines or break-ups
    // from this one.
    closeScreen(&entry);
    flushClosedScreens();
  }
}

// The voucher is stored through clsVoucher, so the loading is checked against known data. Only the
// narration is changed before the second save, and everything else must come out as it went in.
TEST_F(VoucherEntry, AnAlterationLoadsLinesAndBillsAndResavesKeepingKeyNumberBankDateAndBills) {
  // A receipt: Ravi credited 1000 (New Ref 600 with 30 days, 400 On Account), the bank debited
  // 1000 with a remark and a bank date.
  clsVoucher receipt;
  receipt.setVchType(1);
  receipt.setSeriesSno(seriesOf(1));
  receipt.setVchDate(day_);
  receipt.setNarration("first");
  receipt.setUserSno(1);
  auto ravi = std::make_shared<clsLedger>();
  ravi->setLedSno(party_);
  auto bank = std::make_shared<clsLedger>();
  bank->setLedSno(bank_);
  auto raviBills = std::make_shared<clsBills>();
  // The two parts, 600 and 400, add up to the line's credit of 1000.
  raviBills->Add(party_, 1, day_, 1, "R-7", "R7", 30, units(600), Money(), 0, "1");
  raviBills->Add(party_, 1, day_, 0, "", "", 0, units(400), Money(), 1, "2");
  auto bankBills = std::make_shared<clsBills>();
  bankBills->Add(bank_, 3, day_, 0, "", "", 0, Money(), units(1000), 1, "1");
  // The last argument is the key of the entry, the same 1 and 3 as the grid rows in which the
  // lines appear later. The bank line also carries a bank date two days after the voucher.
  receipt.Entries().Add(1, ravi, units(1000), Money(), 0, "", raviBills, "1");
  receipt.Entries().Add(3, bank, Money(), units(1000), day_ + 2, "chq 11", bankBills, "3");
  int alter = 0;
  int sno = 0;
  receipt.Save(gCnnStr, alter, sno);
  ASSERT_NE(sno, 0) << receipt.ErrorText().toStdString();
  // The number given by the save and the bill's own number are kept, to be compared after the
  // voucher is saved again.
  const QString number = receipt.VchNo();
  const int newRefSno = count(QStringLiteral("SELECT Ref_Sno FROM AccBillBreak_Detail WHERE AdjNo = 1"));

  frmAccVoucher_Cre& entry = openEntry(sno);
  EXPECT_EQ(entry.label(0)->text(), "   Voucher Alteration");
  EXPECT_TRUE(entry.box(frmAccVoucher_Cre::DateBox)->hasFocus());
  EXPECT_EQ(entry.box(frmAccVoucher_Cre::NumberBox)->text(), number);
  EXPECT_EQ(entry.grid()->TextMatrix(1, ColParticulars), "Ravi Traders");
  EXPECT_EQ(entry.grid()->TextMatrix(1, ColCredit), "1000.00");
  // ColSaved keeps the amount as stored, with a sign: credit 1000 is "1000" and debit 1000 is
  // "-1000".
  EXPECT_EQ(entry.grid()->TextMatrix(1, ColSaved), "1000");
  EXPECT_EQ(entry.grid()->TextMatrix(3, ColDebit), "1000.00");
  EXPECT_EQ(entry.grid()->TextMatrix(3, ColSaved), "-1000");
  EXPECT_EQ(entry.grid()->TextMatrix(3, ColRemark), "chq 11");
  EXPECT_EQ(entry.grid()->TextMatrix(3, ColBankDate), QString::number(day_ + 2));
  EXPECT_EQ(entry.grid()->TextMatrix(2, ColParticulars), "    (Bal : 1000.00 Cr )") << "the saved amount is not counted twice";
  // The break-ups are kept under the row of their line, so they are found at 1 and 3 and not at
  // consecutive positions.
  ASSERT_EQ(entry.BillBreakups().size(), 2u);
  EXPECT_EQ(entry.BillBreakups().at(1)->Count(), 2);
  EXPECT_EQ(entry.BillBreakups().at(1)->Item(1)->RefName(), "R-7");
  EXPECT_EQ(entry.BillBreakups().at(3)->Count(), 1);

  entry.narration()->setPlainText("second");
  confirmSave();
  saveByKeys(entry);
  flushClosedScreens();
  EXPECT_TRUE(openEntries().empty()) << "a saved alteration closes";
  // Raised so that open lists load again when they next become active.
  EXPECT_TRUE(gReloadLists);
  EXPECT_EQ(vouchers(), 1);
  EXPECT_EQ(value(QStringLiteral("SELECT Mas_Sno || ':' || Vch_No || ':' || Vch_Remarks FROM AccVoucher_Master")),
            QStringLiteral("%1:%2:second").arg(sno).arg(number));
  // The bank date is not touched in this test, so saving again has to carry it over.
  EXPECT_EQ(count(QStringLiteral("SELECT Bank_Date FROM AccVoucher_Detail WHERE Led_Sno = $1"), {db::Value::integer(bank_)}),
            day_ + 2);
  // The bill keeps its Ref_Sno although its voucher was saved again.
  EXPECT_EQ(count(QStringLiteral("SELECT Ref_Sno FROM AccBillBreak_Detail WHERE AdjNo = 1")), newRefSno);
  // Still the two parts of Ravi's line and the one of the bank's: the second save may not add
  // another set.
  EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM AccBillBreak_Detail")), 3);
}

TEST_F(VoucherEntry, TheAlterationsFooterTotalsEveryLineWhileItsLinesAreGoneThrough) {
  // A payment: rent debited 500, cash credited 500.
  const int sno = post(2, {{expense_, Money(), units(500)}, {Cash, units(500), Money()}}, day_);
  frmAccVoucher_Cre& entry = openEntry(sno);
  EXPECT_EQ(entry.grid()->FooterText(ColDebit), "500.00");
  EXPECT_EQ(entry.grid()->FooterText(ColCredit), "500.00");
  // From the date through the first line, its amount checked again with Enter.
  ASSERT_TRUE(entry.box(frmAccVoucher_Cre::DateBox)->hasFocus());
  // One Enter each for the date, the ledger and the amount of the first line; the cursor then
  // stands on the second line.
  typeKeys("{Enter}{Enter}{Enter}");
  EXPECT_EQ(entry.grid()->Row(), 3);
  // A total of only the lines gone through so far would show a credit of 0.00 here, because the
  // cash line has not been reached yet.
  EXPECT_EQ(entry.grid()->FooterText(ColDebit), "500.00");
  EXPECT_EQ(entry.grid()->FooterText(ColCredit), "500.00");
  EXPECT_EQ(entry.grid()->TextMatrix(3, ColLedger), QString::number(Cash)) << "the later line stays";
}

// Three stores follow one another: another user's journal takes the proposed number, the first
// save here gets a new one, and the second save succeeds although its print fails.
TEST_F(VoucherEntry, TheSavedVoucherPrintsTheNumberStoredAndAPrintFailureStillClearsTheScreen) {
  const int series = seriesOf(3);
  // The series is set to print its vouchers, which brings up the print question after each save
  // below.
  database_.exec(QStringLiteral("UPDATE AccVchSeries_Table SET PrintVoucher = true, PrintStyle = 'KestinMorrow' "
                                "WHERE Series_Sno = %1").arg(series));
  frmAccVoucher_Cre& entry = openEntry();
  entry.grid()->setFocus();
  typeKeys("{F7}");
  // The number on the screen is only a proposal until the voucher is stored.
  const QString proposed = entry.box(frmAccVoucher_Cre::NumberBox)->text();
  // Another user stores a journal in the series first.
  post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  const QString taken = value(QStringLiteral("SELECT Vch_No FROM AccVoucher_Master"));
  // The proposed number is gone now, which forces the save below to use another.
  EXPECT_EQ(taken, proposed);

  // Needed twice, because the screen is cleared after the first save.
  const auto fill = [&] {
    putLine(entry, 1, expense_, 27, false, 250);
    putLine(entry, 3, Cash, 22, true, 250);
    enterAmounts(entry, {1, 3});
  };
  fill();
  ASSERT_EQ(entry.BillBreakups().size(), 2u);
  basekit::ScopedRecordingSink sink;
  // Three prompts follow in this order: the save question, the message with the changed number and
  // the print question.
  confirmSave();
  // The user is told the number the voucher went under, then asked to print.
  prompts_->expect(PromptKind::Message, QStringLiteral("Saved as Vch No "), basekit::AnswerOk);
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes);  // the print question
  saveByKeys(entry);
  ASSERT_EQ(vouchers(), 2);
  // The highest Mas_Sno belongs to the voucher stored last, the one saved from this screen.
  const QString stored = value(QStringLiteral("SELECT Vch_No FROM AccVoucher_Master ORDER BY Mas_Sno DESC LIMIT 1"));
  EXPECT_NE(stored, proposed);
  // The prompt was expected by its beginning only, as the number was not known then; the full text
  // is compared here with the number read from the database.
  const auto& shown = prompts_->shown();
  EXPECT_TRUE(std::any_of(shown.begin(), shown.end(), [&](const testsupport::ShownPrompt& prompt) {
    return prompt.text == QStringLiteral("Saved as Vch No %1..").arg(stored);
  }));
  // Shown in the preview first, with the number the engine stored; printed from there.
  EXPECT_TRUE(sink->printed().empty());
  ASSERT_TRUE(frmPrintPreview::instance()->isVisible());
  EXPECT_TRUE(vouchertest::textsOf(frmPrintPreview::instance()->surface().document())
                  .contains(QStringLiteral("Vch No : ") + stored));
  closeScreen(frmPrintPreview::instance());
  flushClosedScreens();

  // The print fails after the next save: logged and shown, the screen is cleared all the same.
  frmAccVoucher_Cre::setPrintFailureForTest(QStringLiteral("printer jammed"));
  fill();
  confirmSave();
  // No message about a changed number is queued this time: nobody stored a voucher in between, so
  // the proposed number holds.
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes);
  prompts_->expect(PromptKind::Any, QStringLiteral("printer jammed"), basekit::AnswerOk);
  saveByKeys(entry);
  // The voucher counts although its print failed, since it is stored before the printing starts.
  EXPECT_EQ(vouchers(), 3);
  EXPECT_EQ(entry.grid()->TextMatrix(1, ColParticulars), "");
  EXPECT_TRUE(entry.BillBreakups().empty());
  // The cleared screen has zero totals, so a second save is refused as an invalid voucher and
  // cannot store the same one twice.
  prompts_->expect(PromptKind::Message, QStringLiteral("Invalid Voucher.."), basekit::AnswerOk);
  saveByKeys(entry);
  EXPECT_EQ(vouchers(), 3) << "a second Save stores nothing more";
}

TEST_F(VoucherEntry, HeaderDefaultsTypeKeysAndAMissingSeries) {
  frmAccVoucher_Cre& entry = openEntry();
  EXPECT_EQ(entry.box(frmAccVoucher_Cre::TypeBox)->Tag(), "1");
  EXPECT_EQ(entry.box(frmAccVoucher_Cre::SeriesBox)->Tag(), QString::number(seriesOf(1)));
  EXPECT_EQ(entry.box(frmAccVoucher_Cre::DateBox)->text(), "10/05/2024");
  // Gives the type key something to clear: without a line the empty cell below would prove
  // nothing.
  putLine(entry, 1, party_, 21, true, 100);
  entry.grid()->setFocus();
  typeKeys("{F5}");
  EXPECT_EQ(entry.box(frmAccVoucher_Cre::TypeBox)->text(), "Payment");
  EXPECT_EQ(entry.grid()->TextMatrix(1, ColParticulars), "") << "a type key empties the lines";
  // The first line's side follows the type: credit for a receipt, debit for a payment.
  EXPECT_EQ(entry.grid()->TextMatrix(1, ColSide), "Dr");
  EXPECT_EQ(entry.DrTotal(), Money());
  EXPECT_TRUE(entry.grid()->Editor()->hasFocus());
  EXPECT_EQ(entry.grid()->Col(), ColParticulars);
  typeKeys("{F8}");
  EXPECT_EQ(entry.box(frmAccVoucher_Cre::TypeBox)->text(), "Sales");
  // With a narration typed, Esc asks to close; No keeps the screen.
  entry.narration()->setFocus();
  typeKeys("note");
  prompts_->expect(PromptKind::Any, QString(), basekit::AnswerNo);
  typeKeys("{Esc}");
  ASSERT_EQ(openEntries().size(), 1u);
  closeScreen(&entry);
  flushClosedScreens();

  // No series of the type in the book: the series box is emptied and a save stops there.
  database_.exec(QStringLiteral("UPDATE AccVchSeries_Table SET Suspense = false"));
  // View 2 is the suspense book. With no series marked as suspense any more, none is left for the
  // type.
  gAccountsType = 2;
  // Queued before the entry opens, because the message comes up while it is opening.
  prompts_->expect(PromptKind::Message, QStringLiteral("No voucher series found\r\nfor this acc type.."), basekit::AnswerOk);
  frmAccVoucher_Cre& none = openEntry();
  // The Tag must say 0 as well as the text being empty, so that no series number stays behind an
  // empty box.
  EXPECT_EQ(none.box(frmAccVoucher_Cre::SeriesBox)->Tag(), "0");
  EXPECT_EQ(none.box(frmAccVoucher_Cre::SeriesBox)->text(), "");
}

// Moving the date within the month keeps the voucher's own number, and leaving the month proposes
// another.
TEST_F(VoucherEntry, AnAutomaticNumberStaysWhileTheDateKeepsItsRestartPeriod) {
  const int series = seriesOf(3);
  // Method 0 is Automatic. Restart 1 starts the numbers again each month, as the steps below show.
  database_.exec(QStringLiteral("UPDATE AccVchSeries_Table SET NumMethod = 0, Restart = 1 WHERE Series_Sno = %1").arg(series));
  post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  // The second voucher of the month is the one altered, so its number is not simply the first of
  // the period.
  const int sno = post(3, {{income_, units(7), Money()}, {Cash, Money(), units(7)}}, day_);
  const QString number = value(QStringLiteral("SELECT Vch_No FROM AccVoucher_Master WHERE Mas_Sno = $1"), {db::Value::integer(sno)});
  frmAccVoucher_Cre& entry = openEntry(sno);
  vorn::Txt* date = entry.box(frmAccVoucher_Cre::DateBox);
  vorn::Txt* shown = entry.box(frmAccVoucher_Cre::NumberBox);
  struct Step {
    const char* date;
    bool loaded;
  };
  // 20 May is in the month of the voucher, so its number stays; 3 June is not, so another is
  // shown; on 15 May the loaded number must come back, not a new one for May.
  const Step steps[] = {{"20/05/2024", true}, {"03/06/2024", false}, {"15/05/2024", true}};
  for (const Step& step : steps) {
    date->setFocus();
    // The whole text is selected so that the typed date replaces the old one.
    date->selectAll();
    typeKeys(QString::fromLatin1(step.date) + "{Enter}");
    EXPECT_EQ(shown->text() == number, step.loaded) << step.date << " shows " << shown->text().toStdString() << " date " << date->text().toStdString() << " number " << number.toStdString();
  }
}

// Of seven stored vouchers only first and second are reached by paging. The one dated five days
// ahead is not, nor are the three that belong elsewhere.
TEST_F(VoucherEntry, PagingOpensTheNewestVoucherAndWalksTheListToBothEnds) {
  const int first = post(3, {{income_, units(1), Money()}, {Cash, Money(), units(1)}}, day_ - 2);
  const int second = post(3, {{income_, units(2), Money()}, {Cash, Money(), units(2)}}, day_ - 1);
  post(3, {{income_, units(3), Money()}, {Cash, Money(), units(3)}}, day_ + 5);
  // Newer, but in the other branch, in the suspense book, or posted by the loan side.
  const int town = addLedger(QStringLiteral("Town Cash"), 22, false);
  // Both ledgers of the town voucher are entered for branch 2. ON CONFLICT DO NOTHING leaves a row
  // that is already there as it is.
  database_.exec(QStringLiteral("INSERT INTO AccLedger_Branch (Led_Sno, Branch_Sno) SELECT Led_Sno, 2 FROM AccLedger_Master "
                                "WHERE Led_Sno IN (%1, %2) ON CONFLICT DO NOTHING").arg(town).arg(income_));
  post(3, {{income_, units(4), Money()}, {town, Money(), units(4)}}, day_, QString(), journalSeries(loanstest::TownBranch, false));
  post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_, QString(), journalSeries(loanstest::MainBranch, true));
  const int posted = post(3, {{income_, units(6), Money()}, {Cash, Money(), units(6)}}, day_);
  // The Ref_No marks this voucher as posted by the loan side, which keeps it out of the walk.
  database_.exec(QStringLiteral("UPDATE AccVoucher_Master SET Ref_No = 5 WHERE Mas_Sno = %1").arg(posted));
  gAccountsType = 1;
  frmAccVoucher_Cre& entry = openEntry();
  entry.box(frmAccVoucher_Cre::TypeBox)->setFocus();
  typeKeys("{PgDn}");
  EXPECT_EQ(openEntries().size(), 1u) << "PgDn on a new voucher does nothing";
  typeKeys("{PgUp}");
  auto windows = openEntries();
  ASSERT_EQ(windows.size(), 2u);
  // The order of the open windows is not relied on: the paged one is whichever is not the entry
  // opened first.
  frmAccVoucher_Cre* paged = windows[0] == &entry ? windows[1] : windows[0];
  EXPECT_EQ(paged->AlterSno(), second);
  // Paging from a new voucher opens a second window, and the new voucher itself stays untouched.
  EXPECT_EQ(entry.AlterSno(), 0);
  // From here on the keys go to the second window, which changes its voucher in place and opens no
  // further windows.
  paged->activateWindow();
  paged->box(frmAccVoucher_Cre::DateBox)->setFocus();
  typeKeys("{PgUp}");
  EXPECT_EQ(paged->AlterSno(), first);
  // Beyond the oldest voucher there is a message and the screen keeps its voucher; the same is
  // checked at the newest end.
  prompts_->expect(PromptKind::Message, QStringLiteral("No more records found.."), basekit::AnswerOk);
  typeKeys("{PgUp}");
  EXPECT_EQ(paged->AlterSno(), first);
  typeKeys("{PgDn}");
  EXPECT_EQ(paged->AlterSno(), second);
  prompts_->expect(PromptKind::Message, QStringLiteral("No more records found.."), basekit::AnswerOk);
  typeKeys("{PgDn}");
  EXPECT_EQ(paged->AlterSno(), second);
}

TEST_F(VoucherEntry, ManualNumbersAreCheckedForDuplicatesOnNewVouchersOnly) {
  const int series = seriesOf(3);
  // Method 1 is Manual, so the user types the number and the screen has to check it.
  setMethod(series, 1, false);
  clsVoucher stored;
  stored.setVchType(3);
  stored.setSeriesSno(series);
  // A manual series takes its number from the caller, so M1 is set before the save.
  stored.setVchNo("M1");
  stored.setVchDate(day_);
  stored.setUserSno(1);
  auto income = std::make_shared<clsLedger>();
  income->setLedSno(income_);
  auto cash = std::make_shared<clsLedger>();
  cash->setLedSno(Cash);
  stored.Entries().Add(1, income, units(3), Money(), 0, "", nullptr, "1");
  stored.Entries().Add(3, cash, Money(), units(3), 0, "", nullptr, "3");
  int alter = 0;
  int sno = 0;
  stored.Save(gCnnStr, alter, sno);
  ASSERT_NE(sno, 0) << stored.ErrorText().toStdString();

  frmAccVoucher_Cre& entry = openEntry();
  entry.grid()->setFocus();
  typeKeys("{F7}");
  vorn::Txt* number = entry.box(frmAccVoucher_Cre::NumberBox);
  EXPECT_TRUE(number->hasFocus()) << "a Manual series puts the focus in the number box";
  EXPECT_TRUE(number->TabStop());
  number->setText("M1");
  prompts_->expect(PromptKind::Message, QStringLiteral("Duplicate No.."), basekit::AnswerOk);
  EXPECT_FALSE(entry.CheckField(frmAccVoucher_Cre::NumberBox));
  // A single space counts as an empty number.
  number->setText(" ");
  prompts_->expect(PromptKind::Message, QStringLiteral("Empty Vch No.."), basekit::AnswerOk);
  EXPECT_FALSE(entry.CheckField(frmAccVoucher_Cre::NumberBox));
  number->setText("M2");
  EXPECT_TRUE(entry.CheckField(frmAccVoucher_Cre::NumberBox));

  frmAccVoucher_Cre& alteration = openEntry(sno);
  EXPECT_EQ(alteration.box(frmAccVoucher_Cre::NumberBox)->text(), "M1");
  // M1 is stored already, but by this very voucher, so the check that refused it on a new entry
  // must pass here.
  EXPECT_TRUE(alteration.CheckField(frmAccVoucher_Cre::NumberBox)) << "an alteration keeps its own number";
}

TEST_F(VoucherEntry, TheNarrationRefusesTheCharacterPastWhatItsColumnHoldsAndIsStoredWhole) {
  frmAccVoucher_Cre& entry = openEntry();
  confirmSave();
  typeKeys("{Enter}{Enter}{Enter}Ravi{Enter}1000{Enter}O{Enter}{Enter}{Enter}{Enter}Cash{Enter}{Enter}");
  ASSERT_TRUE(entry.narration()->hasFocus());
  // 199 times n and a closing e make exactly 200 characters. The different last letter shows up
  // any text that was shifted or cut.
  const QString full = QString(199, QLatin1Char('n')) + QLatin1Char('e');
  typeKeys(full + "x");
  EXPECT_EQ(entry.narration()->toPlainText(), full) << "the character past the column's 200 is refused";
  // Inserting at the front would push the e past the limit, so the full text must refuse it there
  // as well.
  typeKeys("{Home}x");
  EXPECT_EQ(entry.narration()->toPlainText(), full) << "nor does one go in before the end";
  typeKeys("{Enter}");
  ASSERT_EQ(vouchers(), 1) << prompts_->unexpected().join('\n').toStdString();
  EXPECT_EQ(value(QStringLiteral("SELECT Vch_Remarks FROM AccVoucher_Master")), full);
}

TEST_F(VoucherEntry, BackspaceAtTheStartOfABoxLeavesItOnceWithoutItsCheck) {
  frmAccVoucher_Cre& entry = openEntry();
  vorn::Txt* series = entry.box(frmAccVoucher_Cre::SeriesBox);
  series->setFocus();
  // Emptied without typing, so the box now holds what its own check would refuse.
  series->setText(QString());
  typeKeys("{Backspace}");
  EXPECT_TRUE(entry.box(frmAccVoucher_Cre::TypeBox)->hasFocus()) << "back without \"Empty Series..\"";
  prompts_->expect(PromptKind::Message, QStringLiteral("Empty Series.."), basekit::AnswerOk);
  // Enter goes from the type back to the series, and Tab then tries to leave it. The skipped check
  // was good for one step back only, so the message comes now.
  typeKeys("{Enter}{Tab}");
  EXPECT_TRUE(series->hasFocus()) << "the next leave checks the series again";
}

TEST_F(VoucherEntry, AnUntouchedLineIsLeftBackwardsWithoutItsCheckAndForwardOnlyWithIt) {
  frmAccVoucher_Cre& entry = openEntry();
  confirmSave();
  // A whole voucher is saved first. The cleared screen then stands in the grid with the type,
  // series and date filled in and an untouched first line.
  typeKeys("{Enter}{Enter}{Enter}Ravi{Enter}1000{Enter}O{Enter}{Enter}{Enter}{Enter}Cash{Enter}{Enter}paid{Enter}");
  ASSERT_EQ(vouchers(), 1) << prompts_->unexpected().join('\n').toStdString();
  vorn::EditGrid& grid = *entry.grid();
  vorn::Txt* date = entry.box(frmAccVoucher_Cre::DateBox);
  vorn::Txt* series = entry.box(frmAccVoucher_Cre::SeriesBox);
  ASSERT_TRUE(grid.Editor()->hasFocus());
  ASSERT_EQ(grid.Col(), ColParticulars);
  // Each way names either keys or a box to click, and the box that must have the focus afterwards.
  const struct {
    const char* way;
    const char* keys;
    vorn::Txt* clicked;
    vorn::Txt* reached;
  } ways[] = {{"Backspace", "{Backspace}", nullptr, date},
              {"Shift+Tab", "{Shift+Tab}", nullptr, date},
              {"Alt+D", "{Alt+D}", nullptr, date},
              {"a click on Date", "", date, date},
              {"a click on Series", "", series, series},
              {"typed text rubbed out, then Backspace", "Ra{Backspace*3}", nullptr, date}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.way);
    // Each way starts again from the editor of the empty line, wherever the last one ended.
    grid.setFocus();
    ASSERT_TRUE(grid.Editor()->hasFocus());
    if (way.clicked) {
      QTest::mouseClick(way.clicked, Qt::LeftButton);
      testsupport::letLoopRun();
    } else {
      typeKeys(QString::fromLatin1(way.keys));
    }
    EXPECT_TRUE(way.reached->hasFocus());
    // Checked in each round, so a message from the cell's leave check is reported under the way
    // that caused it.
    EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join('\n').toStdString();
  }
  // The next voucher's date is typed and the grid reached again.
  date->setFocus();
  date->selectAll();
  typeKeys(clsUtility::DateToText(day_) + "{Enter}");
  EXPECT_TRUE(grid.Editor()->hasFocus());

  // Forward, the empty line is still refused: Tab and a click on the narration keep the cell.
  typeKeys("{Tab}");
  EXPECT_TRUE(grid.Editor()->hasFocus());
  EXPECT_EQ(grid.Col(), ColParticulars);
  // The click goes to the viewport, because that is the part of a QPlainTextEdit that receives the
  // mouse.
  QTest::mouseClick(entry.narration()->viewport(), Qt::LeftButton);
  testsupport::letLoopRun();
  EXPECT_TRUE(grid.Editor()->hasFocus()) << "a click forward into the narration";
  EXPECT_EQ(grid.Col(), ColParticulars);

  // Backspace out of an empty amount goes back to the ledger without "Enter Valid Amount..";
  // Enter on it still asks for an amount.
  typeKeys("Ravi{Enter}");
  // The first line of a receipt is a credit, so the ledger is followed by the credit cell.
  ASSERT_EQ(grid.Col(), ColCredit);
  grid.setEditText(QString());
  typeKeys("{Backspace}");
  EXPECT_EQ(grid.Col(), ColParticulars);
  EXPECT_TRUE(grid.Editor()->hasFocus());
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join('\n').toStdString();
  // The ledger is still in place, so Enter goes forward to the amount again.
  typeKeys("{Enter}");
  ASSERT_EQ(grid.Col(), ColCredit);
  grid.setEditText(QString());
  prompts_->expect(PromptKind::Message, QStringLiteral("Enter Valid Amount.."), basekit::AnswerOk);
  typeKeys("{Enter}");
  EXPECT_EQ(grid.Col(), ColCredit);
  EXPECT_EQ(vouchers(), 1);
}

TEST_F(VoucherEntry, WithLineNarrationsALineEndsAfterItsRemark) {
  // Set before the entry opens, so that its grid comes up with the remark column showing.
  gAccSetup->setLineNarration(true);
  frmAccVoucher_Cre& entry = openEntry();
  EXPECT_GT(entry.grid()->ColWidth(ColRemark), 0);
  entry.grid()->setFocus();
  // A journal line with its amount confirmed; without line narrations the line would be complete
  // here, but now the cursor goes on to the remark.
  typeKeys("{F7}Rent{Enter}100{Enter}");
  EXPECT_EQ(entry.grid()->Col(), ColRemark);
  EXPECT_TRUE(entry.grid()->RowLocked(3)) << "the line is not complete before its remark";
  typeKeys("May{Enter}");
  EXPECT_FALSE(entry.grid()->RowLocked(3));
  // The side, then Cash, then the proposed amount: 100 to balance the debit. The cursor stays on
  // this line, in its empty remark.
  typeKeys("{Enter}Cash{Enter}{Enter}");
  EXPECT_EQ(entry.grid()->TextMatrix(3, ColCredit), "100.00") << "the credit proposed balances the voucher";
  EXPECT_TRUE(entry.grid()->Editor()->hasFocus());
  typeKeys("{Enter}");
  EXPECT_TRUE(entry.narration()->hasFocus());
  // Debit and credit are both 100, so no third line is opened and the cursor leaves for the
  // narration.
  EXPECT_TRUE(entry.grid()->RowLocked(5));
  EXPECT_EQ(entry.grid()->TextMatrix(1, ColRemark), "May");
}

TEST_F(VoucherEntry, ALinesLedgerShowsItsBalanceInBothBooksAndOpensForAlterationOrANewLedger) {
  frmAccVoucher_Cre& entry = openEntry();
  typeKeys("{Enter}{Enter}{Enter}Ravi{Enter}");
  ASSERT_EQ(entry.grid()->TextMatrix(1, ColLedger).toInt(), party_);
  prompts_->expect(PromptKind::Message, QStringLiteral("Orginal"), basekit::AnswerOk);
  typeKeys("{Ctrl+B}");
  EXPECT_TRUE(prompts_->pending().isEmpty());
  ASSERT_FALSE(prompts_->shown().empty());
  // The message must name the suspense book as well as the text matched above, so both balances
  // are in one prompt.
  EXPECT_TRUE(prompts_->shown().back().text.contains(QStringLiteral("Suspense")));

  // Choosing the ledger moved the cursor on to the amount; it is put back on the particulars,
  // where Ctrl+Enter opens the ledger of the line.
  entry.grid()->setCol(ColParticulars);
  typeKeys("{Ctrl+Enter}");
  frmAccLedger_Cre* alteration = openSharedScreen<frmAccLedger_Cre>();
  ASSERT_NE(alteration, nullptr);
  EXPECT_EQ(alteration->AlterSno(), party_);
  closeScreen(alteration);
  flushClosedScreens();

  // Alt+C in the particulars of the next line opens a new ledger entry, in the main branch.
  entry.grid()->setFocus();
  entry.grid()->setRow(2);
  entry.grid()->setCol(ColParticulars);
  typeKeys("{Alt+C}");
  frmAccLedger_Cre* created = nullptr;
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* ledger = qobject_cast<frmAccLedger_Cre*>(widget); ledger && ledger->isVisible()) created = ledger;
  ASSERT_NE(created, nullptr);
  // An AlterSno of 0 means a new ledger, in contrast to the alteration opened above.
  EXPECT_EQ(created->AlterSno(), 0);
  closeScreen(created);
  flushClosedScreens();
}

// Enter on an empty Particulars cell opens the ledger list with its rows, on the first line and
// on a later one; a ledger another desk stored while the list is open is found by typing it.
TEST_F(VoucherEntry, EnterOnAnEmptyLedgerCellListsTheLedgersAndFindsOneStoredMeanwhile) {
  frmAccVoucher_Cre& entry = openEntry();
  typeKeys("{Enter}{Enter}{Enter}");
  ASSERT_EQ(entry.grid()->Col(), static_cast<int>(ColParticulars));
  typeKeys("{Enter}");
  ASSERT_TRUE(entry.list()->isVisible());
  EXPECT_GT(entry.list()->rowCount(), 0);
  // The list has a current row as soon as it opens, so an Enter has something to take.
  EXPECT_FALSE(entry.list()->ColValue(0).isEmpty()) << "a row is chosen for Enter";
  typeKeys("Ravi{Enter}1000{Enter}O{Enter}{Enter}{Enter}");
  ASSERT_EQ(entry.grid()->Row(), 3);
  ASSERT_EQ(entry.grid()->Col(), static_cast<int>(ColSide));
  // The first Enter accepts the side, the second opens the list on the empty particulars.
  typeKeys("{Enter}{Enter}");
  ASSERT_EQ(entry.grid()->Col(), static_cast<int>(ColParticulars));
  ASSERT_TRUE(entry.list()->isVisible());
  // Counted before the other desk stores its ledger, as the measure for the check after typing.
  const int listed = entry.list()->rowCount();
  EXPECT_GT(listed, 0);
  const int zenith = addLedger(QStringLiteral("Zenith Cash Box"), 22, false);  // desk B, on its own connection
  typeKeys("Zen");
  // Typing has brought in the new ledger, and the other rows are still there: the typed text moves
  // the choice and does not shorten the list.
  EXPECT_EQ(entry.list()->rowCount(), listed + 1);
  typeKeys("{Enter}");
  EXPECT_EQ(entry.grid()->TextMatrix(3, ColLedger), QString::number(zenith));
  EXPECT_TRUE(prompts_->unexpected().isEmpty()) << prompts_->unexpected().join('\n').toStdString();
}
