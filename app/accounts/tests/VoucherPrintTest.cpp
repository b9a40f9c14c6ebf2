// Voucher printing into the recording sink: the layout by print style, the wording by voucher
// type, the company block, the full page's title table, rows, totals and both copies; preview
// and print from an alteration; a layout error.
#include <algorithm>
#include <gtest/gtest.h>
#include "DrawingSurface.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "clsVchPrint.h"
#include "clsVoucher.h"
#include "Msf.h"
#include "command_dispatcher.h"
#include "frmAccVoucher_Cre.h"
#include "frmAccVoucher_Dis.h"
#include "frmPrintPreview.h"
#include "globals.h"
#include "key_driver.h"
#include "print_sink.h"
#include "print_texts.h"
#include <QPushButton>
#include "schema/clsGenSetup.h"
#include "screen_host.h"
#include "voucher_fixture.h"

using core::Money;
using testsupport::PromptKind;
using testsupport::typeKeys;
using vouchertest::Cash;
using vouchertest::textsOf;
using vouchertest::VoucherFixture;

namespace {

Money units(int n) { return Money::fromUnits(n); }

// Builds the voucher in memory, its lines alternating sides from a debit. Debits are 200 + i and
// credits 100 + i, so three lines give debit 200, credit 101 and debit 202. Ledger names count
// from 1 while i counts from 0, so "Ledger 1" is a debit. The amounts and names expected in the
// tests below follow from these formulas.
clsVoucher voucherOf(int type, int lines) {
  clsVoucher v;
  v.setVchType(type);
  v.setVchNo("V-9");
  v.setVchDate(core::toDayNumber(QDate(2024, 5, 10)));
  v.setNarration("for May");
  for (int i = 0; i < lines; ++i) {
    // Each line gets a ledger of its own, so that its name can be told apart in the printed texts.
    auto ledger = std::make_shared<clsLedger>();
    ledger->setLedName(QStringLiteral("Ledger %1").arg(i + 1));
    const bool credit = i % 2 == 1;
    v.Entries().Add(2 * i + 1, ledger, credit ? units(100 + i) : Money(), credit ? Money() : units(200 + i), 0, "",
                    nullptr, "");
  }
  return v;
}

class VoucherPrint : public VoucherFixture {
protected:
  // The base set-up runs first, so the address and the graphic switch set here are laid over what
  // it prepares. The company name is left as the base set-up has it.
  void SetUp() override {
    VoucherFixture::SetUp();
    gCompany->setAdd1("12 Main Road");
    gCompany->setAdd2("");
    gGenSetup->setPrintGraphic(false);
  }
};

}  // namespace

TEST_F(VoucherPrint, CharacterLayoutsWordPaymentsAndReceiptsEachTheirOwnWayAndPrintLineOneOnly) {
  struct Case {
    int type;
    const char* caption;
    const char* amount;
    const char* signature;
  };
  // The leading blanks in the captions count: the check on the Standard layout compares whole
  // strings, padding included.
  const Case cases[] = {{2, "                 Payment to ", "Rs.200.00", "Amount Paid"},
                        {10, "                 Payment to ", "Rs.200.00", "Amount Paid"},
                        // the loan payment: the borrower's debit on line 1
                        {12, "                 Payment to ", "Rs.200.00", "Amount Paid"},
                        {1, "  Received with thanks from ", "Rs.0.00", "Amount Received"},
                        {11, "  Received with thanks from ", "Rs.0.00", "Amount Received"}};
  for (const Case& c : cases) {
    for (bool standard : {true, false}) {
      SCOPED_TRACE(QStringLiteral("type %1 %2").arg(c.type).arg(standard ? "Standard" : "Small").toStdString());
      // A fresh sink for each run, so the count of one document below covers this run alone.
      basekit::ScopedRecordingSink sink;
      clsVchPrint print;
      print.setVoucherHeading("Cash Voucher");
      print.setPrintCompAdd(true);
      clsVoucher v = voucherOf(c.type, 2);
      standard ? print.Standard(v) : print.Small(v);
      // An assertion rather than an expectation, since the lines below index the first document.
      ASSERT_EQ(sink->documents().size(), 1u);
      const QStringList texts = textsOf(sink->documents()[0]);
      // The small layout's field is narrower than the caption: the caption prints whole, without
      // the blanks that pad it.
      const QString caption = QString::fromLatin1(c.caption);
      EXPECT_TRUE(texts.contains(standard ? caption : caption.trimmed())) << texts.join('|').toStdString();
      EXPECT_TRUE(texts.contains(QString::fromLatin1(c.amount)));
      EXPECT_TRUE(texts.contains(QString::fromLatin1(c.signature)));
      EXPECT_TRUE(texts.contains("Ledger 1"));
      EXPECT_FALSE(texts.contains("Ledger 2"));
      EXPECT_TRUE(texts.contains("Masters Finance"));
      EXPECT_TRUE(texts.contains("12 Main Road"));
      EXPECT_TRUE(texts.contains("Cash Voucher"));
      EXPECT_EQ(sink->documents()[0].jobTitle, "Cash Voucher : V-9");
    }
  }
}

// Each copy repeats the title, the voucher number, the rows and the totals, so shared texts are
// counted twice, while each copy's own name is counted once.
TEST_F(VoucherPrint, TheFullPageDrawsBothCopiesWithTitleRowsAndTotals) {
  struct Case {
    int type;
    const char* title;
  };
  for (const Case& c : {Case{1, "Reciept"}, Case{13, "Others"}, Case{3, "Journal"}}) {
    basekit::ScopedRecordingSink sink;
    clsVchPrint print;
    // Three lines keep the debit total distinct from any row: 200 + 202 = 402. With two lines the
    // total would be 200.00, the same text as the first row, and the count could not tell them
    // apart. The single credit of 101 does equal its total, hence two per copy and four in all.
    clsVoucher v = voucherOf(c.type, 3);
    print.KestinVoucher(v, false);
    EXPECT_EQ(print.Copies(), 0);
    const auto printed = sink->printed();
    ASSERT_EQ(printed.size(), 1u);
    const auto& document = printed[0];
    EXPECT_TRUE(document.monochrome);
    EXPECT_EQ(document.paper, QPageSize::A4);
    const QStringList texts = textsOf(document);
    EXPECT_EQ(texts.count(QString::fromLatin1(c.title)), 2);
    EXPECT_EQ(texts.count("Branch Copy"), 1);
    EXPECT_EQ(texts.count("Customer Copy"), 1);
    EXPECT_EQ(texts.count("Vch No : V-9"), 2);
    EXPECT_EQ(texts.count("402.00"), 2) << "debit total of lines 1 and 3, each copy";
    EXPECT_EQ(texts.count("101.00"), 4) << "the credit line and the credit total, each copy";
  }
}

TEST_F(VoucherPrint, AFullPageRowFollowsTheLastByFourMillimetres) {
  basekit::ScopedRecordingSink sink;
  clsVchPrint print;
  clsVoucher v = voucherOf(3, 2);
  print.KestinVoucher(v, false);
  const auto printed = sink->printed();
  ASSERT_EQ(printed.size(), 1u);
  // Tops are gathered in drawing order, and the first two are taken as neighbouring rows of one
  // copy. The other copy may add more, so the size check below sets only a minimum.
  std::vector<double> tops;
  for (const auto& op : printed[0].pages.front().ops)
    if (const auto* text = std::get_if<basekit::TextOp>(&op); text && text->text.startsWith("Ledger "))
      tops.push_back(text->topLeft.y());
  ASSERT_GE(tops.size(), 2u);
  EXPECT_NEAR(tops[1] - tops[0], 4.0, 0.01);
}

// The logo file exists and can be read, but its bytes are no image, so it is the decoding that
// fails and not the opening.
TEST_F(VoucherPrint, ALogoThatIsNoPictureIsLoggedAndTheFramePrinted) {
  QTemporaryDir folder;
  const QString bad = folder.filePath("logo.png");
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  // Closed before printing, so that the bytes are on disk when the layout reads the file.
  file.close();
  gGenSetup->setCompanyLogo(bad);
  // Queued ahead of the print call, because the message comes up while the page is being laid out.
  prompts_->expect(PromptKind::Any, QStringLiteral("Invalid picture"), basekit::AnswerOk);
  basekit::ScopedRecordingSink sink;
  clsVchPrint print;
  clsVoucher v = voucherOf(3, 2);
  print.KestinVoucher(v, false);
  ASSERT_EQ(sink->printed().size(), 1u);
  // Together these two checks say that the page holds drawing operations but no text.
  EXPECT_FALSE(sink->printed()[0].isEmpty());
  EXPECT_TRUE(textsOf(sink->printed()[0]).isEmpty());
}

TEST_F(VoucherPrint, AltPAndCtrlPShowASavedVoucherInThePreviewWhichPrintsItAndTheEntryCloses) {
  const int series = seriesOf(3);
  database_.exec(QStringLiteral("UPDATE AccVchSeries_Table SET PrintVoucher = true, PrintStyle = ' Standard ' "
                                "WHERE Series_Sno = %1").arg(series));
  // The income ledger prints as "Commission", the name looked for in the preview and on paper.
  const int sno = post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  basekit::ScopedRecordingSink sink;
  for (const auto& [keys, question] : {std::pair{"{Ctrl+P}", "Show Preview..?"}, std::pair{"{Alt+P}", ""}}) {
    SCOPED_TRACE(keys);
    // Reopened in each round, because the round before ended with the entry closed.
    openEntry(sno);
    prompts_->expect(PromptKind::Message, QString::fromLatin1(question), basekit::AnswerYes);
    typeKeys(QString::fromLatin1(keys));
    flushClosedScreens();
    EXPECT_TRUE(prompts_->pending().isEmpty());
    EXPECT_TRUE(openEntries().empty());
    EXPECT_TRUE(sink->printed().empty()) << "shown first, printed from the preview";
    frmPrintPreview& preview = *frmPrintPreview::instance();
    ASSERT_TRUE(preview.isVisible());
    EXPECT_TRUE(textsOf(preview.surface().document()).contains("Commission"));
    preview.printButton()->click();
    ASSERT_EQ(sink->printed().size(), 1u);
    EXPECT_TRUE(sink->printed()[0].askForPrinter);
    EXPECT_TRUE(textsOf(sink->printed()[0]).contains("Commission"));
    // The sink outlives the round, so it is emptied here; otherwise the next round's check that
    // nothing has printed yet would fail.
    sink->clear();
    // The preview must be hidden before the next round, or its visibility check would pass on the
    // window left over from this one.
    typeKeys("{Esc}");
    flushClosedScreens();
    EXPECT_FALSE(frmPrintPreview::instance()->isVisible());
  }
}

TEST_F(VoucherPrint, AltPSaysWhyNothingPrintsOnANewVoucherOrASeriesThatPrintsNone) {
  // The series is left as the fixture has it, with no update to turn printing on, which is what
  // the second refusal depends on.
  const int sno = post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  basekit::ScopedRecordingSink sink;
  openEntry();
  prompts_->expect(PromptKind::Message, QStringLiteral("Only a saved voucher prints"), basekit::AnswerOk);
  typeKeys("{Alt+P}");
  // Opened while the new entry is still on screen, which is why two entries are counted at the
  // end.
  openEntry(sno);
  prompts_->expect(PromptKind::Message, QStringLiteral("Print Voucher \"Yes\""), basekit::AnswerOk);
  typeKeys("{Alt+P}");
  flushClosedScreens();
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(openEntries().size(), 2u) << "both entries stay open";
  EXPECT_TRUE(sink->documents().empty());
}

// Two vouchers of the same series are posted, so the preview can be shown to follow the selected
// row.
TEST_F(VoucherPrint, CtrlPOnARegisterRowShowsThatVoucherInItsSeriesLayout) {
  const int series = seriesOf(3);
  post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_, "first");
  post(3, {{expense_, units(9), Money()}, {Cash, Money(), units(9)}}, day_, "second");
  commandRows().at(QStringLiteral("mEntry_Vch_Dis"))();
  testsupport::letLoopRun();
  testsupport::letLoopRun();
  frmAccVoucher_Dis& reg = sharedScreen<frmAccVoucher_Dis>();
  vorn::Msf& grid = *reg.grid();
  // Zero means not found, since the search starts at row 1.
  int rentRow = 0;
  for (int row = 1; row < grid.Rows(); ++row)
    if (grid.TextMatrix(row, 4) == QStringLiteral("Rent")) rentRow = row;
  ASSERT_GT(rentRow, 0);
  grid.setFocus();
  grid.setRow(rentRow);
  // Off in its series: the message says how to turn it on, nothing is drawn.
  basekit::ScopedRecordingSink sink;
  prompts_->expect(PromptKind::Message, QStringLiteral("Features > Voucher Series"), basekit::AnswerOk);
  typeKeys("{Ctrl+P}");
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_TRUE(sink->documents().empty());

  // Changed while the register stays open, so the next key press has to act on the new setting
  // without the screen being reopened.
  database_.exec(QStringLiteral("UPDATE AccVchSeries_Table SET PrintVoucher = true, PrintStyle = 'KestinMorrow' "
                                "WHERE Series_Sno = %1").arg(series));
  // Focus and row are set again, so the key press does not depend on what the message left behind.
  grid.setFocus();
  grid.setRow(rentRow);
  // No prompt is queued this time: unlike Ctrl+P in the entry, the register is expected to go
  // straight to the preview.
  typeKeys("{Ctrl+P}");
  frmPrintPreview& preview = *frmPrintPreview::instance();
  ASSERT_TRUE(preview.isVisible());
  const QStringList texts = textsOf(preview.surface().document());
  EXPECT_TRUE(texts.contains("Rent"));
  EXPECT_FALSE(texts.contains("Commission")) << "the row's voucher, not another";
  EXPECT_TRUE(sink->printed().empty());
  closeScreen(&preview);
  closeScreen(&reg);
  flushClosedScreens();
}
