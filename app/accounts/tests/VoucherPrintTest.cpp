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
#include "frmAccVoucher_Cre.h"
#include "frmPrintPreview.h"
#include "globals.h"
#include "key_driver.h"
#include "print_sink.h"
#include "print_texts.h"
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

clsVoucher voucherOf(int type, int lines) {
  clsVoucher v;
  v.setVchType(type);
  v.setVchNo("V-9");
  v.setVchDate(core::toDayNumber(QDate(2024, 5, 10)));
  v.setNarration("for May");
  for (int i = 0; i < lines; ++i) {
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
  void SetUp() override {
    VoucherFixture::SetUp();
    gCompany->setAdd1("12 Main Road");
    gCompany->setAdd2("");
    gGenSetup->setPrintGraphic(false);
  }
};

}  // namespace

TEST_F(VoucherPrint, CharacterLayoutsWordTheVoucherByTypeAndPrintLineOneOnly) {
  struct Case {
    int type;
    const char* caption;
    const char* amount;
  };
  const Case cases[] = {{2, "                 Payment to ", "Rs.200.00"},
                        {10, "                 Payment to ", "Rs.200.00"},
                        {1, "  Received with thanks from ", "Rs.0.00"},
                        {11, "  Received with thanks from ", "Rs.0.00"}};
  for (const Case& c : cases) {
    for (bool standard : {true, false}) {
      SCOPED_TRACE(QStringLiteral("type %1 %2").arg(c.type).arg(standard ? "Standard" : "Small").toStdString());
      basekit::ScopedRecordingSink sink;
      clsVchPrint print;
      print.setVoucherHeading("Cash Voucher");
      print.setPrintCompAdd(true);
      clsVoucher v = voucherOf(c.type, 2);
      standard ? print.Standard(v) : print.Small(v);
      ASSERT_EQ(sink->documents().size(), 1u);
      const QStringList texts = textsOf(sink->documents()[0]);
      // The small layout's narrow field cuts the 28-character caption where the page printer cuts it.
      const QString caption = QString::fromLatin1(c.caption);
      const bool shown = std::any_of(texts.begin(), texts.end(), [&](const QString& t) {
        return t.trimmed().size() > 3 && caption.startsWith(t) && (!standard || t == caption);
      });
      EXPECT_TRUE(shown) << texts.join('|').toStdString();
      EXPECT_TRUE(texts.contains(QString::fromLatin1(c.amount)));
      EXPECT_TRUE(texts.contains("Ledger 1"));
      EXPECT_FALSE(texts.contains("Ledger 2"));
      EXPECT_TRUE(texts.contains("Masters Finance"));
      EXPECT_TRUE(texts.contains("12 Main Road"));
      EXPECT_TRUE(texts.contains("Cash Voucher"));
      EXPECT_EQ(sink->documents()[0].jobTitle, "Cash Voucher : V-9");
    }
  }
}

TEST_F(VoucherPrint, TheFullPageDrawsBothCopiesWithTitleRowsAndTotals) {
  struct Case {
    int type;
    const char* title;
  };
  for (const Case& c : {Case{1, "Reciept"}, Case{13, "Others"}, Case{3, "Journal"}}) {
    basekit::ScopedRecordingSink sink;
    clsVchPrint print;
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
  std::vector<double> tops;
  for (const auto& op : printed[0].pages.front().ops)
    if (const auto* text = std::get_if<basekit::TextOp>(&op); text && text->text.startsWith("Ledger "))
      tops.push_back(text->topLeft.y());
  ASSERT_GE(tops.size(), 2u);
  EXPECT_NEAR(tops[1] - tops[0], 4.0, 0.01);
}

TEST_F(VoucherPrint, ALogoThatIsNoPictureIsLoggedAndTheFramePrinted) {
  QTemporaryDir folder;
  const QString bad = folder.filePath("logo.png");
  QFile file(bad);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("not a picture");
  file.close();
  gGenSetup->setCompanyLogo(bad);
  prompts_->expect(PromptKind::Any, QStringLiteral("Invalid picture"), basekit::AnswerOk);
  basekit::ScopedRecordingSink sink;
  clsVchPrint print;
  clsVoucher v = voucherOf(3, 2);
  print.KestinVoucher(v, false);
  ASSERT_EQ(sink->printed().size(), 1u);
  EXPECT_FALSE(sink->printed()[0].isEmpty());
  EXPECT_TRUE(textsOf(sink->printed()[0]).isEmpty());
}

TEST_F(VoucherPrint, CtrlPPreviewsAndAltPPrintsASavedVoucherAndCloses) {
  const int series = seriesOf(3);
  database_.exec(QStringLiteral("UPDATE AccVchSeries_Table SET PrintVoucher = true, PrintStyle = ' Standard ' "
                                "WHERE Series_Sno = %1").arg(series));
  const int sno = post(3, {{income_, units(5), Money()}, {Cash, Money(), units(5)}}, day_);
  basekit::ScopedRecordingSink sink;
  frmAccVoucher_Cre& preview = openEntry(sno);
  Q_UNUSED(preview);
  prompts_->expect(PromptKind::Message, QStringLiteral("Show Preview..?"), basekit::AnswerYes);
  typeKeys("{Ctrl+P}");
  flushClosedScreens();
  EXPECT_TRUE(openEntries().empty());
  EXPECT_TRUE(sink->printed().empty()) << "a preview prints nothing";
  EXPECT_TRUE(frmPrintPreview::instance()->isVisible());
  closeScreen(frmPrintPreview::instance());
  flushClosedScreens();

  openEntry(sno);
  prompts_->expect(PromptKind::Message, QString(), basekit::AnswerYes);
  typeKeys("{Alt+P}");
  flushClosedScreens();
  EXPECT_TRUE(openEntries().empty());
  ASSERT_EQ(sink->printed().size(), 1u);
  EXPECT_TRUE(textsOf(sink->printed()[0]).contains("Commission"));
}
