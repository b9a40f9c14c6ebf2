// Paper that fits and reads: every report of the catalogue, every voucher layout and the
// collection sheet printed on a small company with loans of long names, Tamil print names,
// serials of every length their column holds (a branch's prefix among them), opening loans that
// leave an opening difference and large amounts, on each paper the settings may give: what is
// printed shows in the preview first; on the paper no text lies outside the printable area, on
// another text, across a rule, or cut by its cell; a grid prints no cell below 7 points and no
// text in colour or underlined. A fault keeps pictures of its pages under the build folder
// (named in the message); ZAVCOL_PRINTED_PAGES=<folder> keeps every page, to look at.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>
#include "CmdButton.h"
#include "ConnectionPool.h"
#include "DrawingSurface.h"
#include "GridPrintPreview.h"
#include "Mdi.h"
#include "Msf.h"
#include "ScriptedPrompts.h"
#include "Txt.h"
#include "clsGenCompany.h"
#include "clsLedger.h"
#include "clsLoanReceipt.h"
#include "clsVchPrint.h"
#include "clsVoucher.h"
#include "command_dispatcher.h"
#include "company_book.h"
#include "frmLoanCollectionList.h"
#include "frmLoanCollectionPrint.h"
#include "frmPrintPreview.h"
#include "globals.h"
#include "grid_print_layout.h"
#include "key_driver.h"
#include "print_layout_check.h"
#include "print_paper.h"
#include "print_sink.h"
#include "report_list_screen.h"
#include "screen_catalogue.h"
#include "screen_fixture.h"
#include "screen_host.h"

namespace {

using core::Money;

constexpr int Loans = 40;
const QPageSize::PageSizeId Papers[] = {QPageSize::A4, QPageSize::Letter};
// Serials as the series make them, up to the 20 letters of their column.
const char* const Serials[] = {"B2-224", "224", "B2-10224", "TOWN-2024/224", "MAINBRANCH/2024-0224", "B12-9"};
const QString TamilName = QStringLiteral("முருகன் செல்வராஜ் தங்கவேலு");

QString paperName(QPageSize::PageSizeId paper) { return QPageSize::name(paper); }

core::DayNumber day(int y, int m, int d) { return core::toDayNumber(QDate(y, m, d)); }

void settle() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}


void closeGridPreviews() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* preview = qobject_cast<basekit::GridPrintPreview*>(widget)) closeScreen(preview);
  settle();
}

QString fileStem(QString what) { return what.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_")); }

// Keeps every page when asked to (ZAVCOL_PRINTED_PAGES), and the pages of a document at fault
// under the build folder, named in its faults.
QStringList withPictures(const basekit::PrintDocument& document, const QString& what, QStringList faults) {
  const QString asked = qEnvironmentVariable("ZAVCOL_PRINTED_PAGES");
  if (!asked.isEmpty()) testsupport::writePagePictures(document, asked, fileStem(what));
  if (faults.isEmpty()) return faults;
  const QStringList pictures = testsupport::writePagePictures(
      document, QStringLiteral(QT_TESTCASE_BUILDDIR "/print_layout_pages"), fileStem(what));
  faults << what + QStringLiteral(": its pages are in ") + pictures.join(QStringLiteral(", "));
  return faults;
}

// Every fault of the documents, each line led by what printed them.
QStringList faultsOf(const std::vector<basekit::PrintDocument>& documents, const QString& what) {
  QStringList faults;
  for (const basekit::PrintDocument& document : documents) {
    QStringList found;
    for (const QString& fault : testsupport::printLayoutFaults(document)) found << what + QStringLiteral(": ") + fault;
    faults << withPictures(document, what, found);
  }
  return faults;
}

// A grid print that reads: no cell below 7 points (the page number and headings are the
// layout's own), every text black and not underlined.
QStringList gridReadingFaults(const basekit::PrintDocument& document, const QString& what) {
  QStringList faults;
  for (std::size_t p = 0; p < document.pages.size(); ++p)
    for (const basekit::PrintOp& op : document.pages[p].ops) {
      const auto* text = std::get_if<basekit::TextOp>(&op);
      if (!text || text->text.trimmed().isEmpty()) continue;
      const QString where = QStringLiteral("%1: page %2: \"%3\"").arg(what).arg(p + 1).arg(text->text);
      if (text->clip && text->font.pointSizeF() < basekit::MinPrintPoints - 1e-6)
        faults << where + QStringLiteral(" at %1 pt").arg(text->font.pointSizeF(), 0, 'f', 1);
      if (text->color != QColor(Qt::black)) faults << where + QStringLiteral(" in ") + text->color.name();
      if (text->font.underline()) faults << where + QStringLiteral(" underlined");
    }
  return withPictures(document, what, faults);
}

class PrintLayout : public ::testing::Test {
protected:
  void SetUp() override {
    fixture_ = std::make_unique<ScreenFixture>();
    prompts_->answerUnscriptedWith(basekit::AnswerOk);
    addLoansAndCollections();
  }
  void TearDown() override {
    basekit::setPrintPaper(QPageSize::A4);
    fixture_.reset();
  }

  // Daily loans of long names and large amounts in one area, each collected every day of May
  // 2024, so the month's collection list has a column for each of its 31 days; every fourth
  // party's print name is in Tamil, the serials run through every length their column takes,
  // and two opening loans taken over leave the trial balance an opening difference.
  void addLoansAndCollections() {
    devtools::CompanyBook book(gCnnStr);
    const int area = book.addArea(devtools::MainBranch, QStringLiteral("Gandhi Nagar East Extension"), 1, 3);
    const int agent = book.addAgent(devtools::MainBranch, QStringLiteral("Subramaniam Collection Agent"));
    std::vector<std::pair<int, int>> loans;  // loan, party ledger
    for (int i = 0; i < Loans; ++i) {
      const QString name = QStringLiteral("Venkatachalapathy Ramanathapuram %1").arg(i + 1);
      const int party = book.addParty(devtools::MainBranch, QStringLiteral("PL%1").arg(i + 1, 3, 10, QChar(u'0')), name,
                                      i % 4 == 0 ? TamilName : name, {{1, QStringLiteral("12 Temple Car Street"), area}},
                                      devtools::PrimaryGroup);
      devtools::LoanTerms terms;
      terms.partySno = party;
      terms.loanType = 1;
      terms.date = day(2024, 4, 1);
      terms.amount = Money::fromUnits(2750000);
      terms.interest = Money::fromUnits(275000);
      terms.agentSno = agent;
      loans.emplace_back(book.issueLoan(terms), book.partyLedger(party));
    }
    auto connection = db::ConnectionPool::instance().acquire(gCnnStr);
    for (int i = 0; i < Loans; ++i)
      connection->execute(QStringLiteral("UPDATE ColLoanPayment SET Loan_Serial = $1 WHERE Loan_Sno = $2"),
                          {db::Value::text(QString::fromLatin1(Serials[i % std::size(Serials)])),
                           db::Value::integer(loans[static_cast<std::size_t>(i)].first)});
    for (int i = 0; i < 2; ++i) {
      devtools::LoanTerms opening;
      opening.partySno = book.addParty(devtools::MainBranch, QStringLiteral("OP%1").arg(i + 1),
                                       QStringLiteral("Taken Over Borrower %1").arg(i + 1),
                                       QStringLiteral("3 Market Road"), area, devtools::PrimaryGroup);
      opening.entryType = 2;
      opening.loanType = 1;
      opening.date = day(2024, 3, 1);
      opening.amount = Money::fromUnits(1000000);
      opening.interest = Money::fromUnits(100000);
      opening.received = Money::fromUnits(300000);
      opening.agentSno = agent;
      book.issueLoan(opening);
    }
    const int series = book.series(13, devtools::MainBranch);
    for (core::DayNumber d = day(2024, 5, 1); d <= day(2024, 5, 31); ++d) {
      auto receipt = devtools::newReceipt(series, d, agent);
      for (const auto& [loan, ledger] : loans) devtools::addReceiptLine(*receipt, loan, ledger, Money::fromUnits(27500));
      book.saveReceipt(*receipt);
    }
  }

  testsupport::ScopedPrompts prompts_;
  std::unique_ptr<ScreenFixture> fixture_;
};

}  // namespace

TEST_F(PrintLayout, EveryReportShowsItsPreviewFirstAndFitsThePaperOfTheSettings) {
  for (QPageSize::PageSizeId paper : Papers) {
    basekit::setPrintPaper(paper);
    QStringList printed;
    QStringList faults;
    for (const CatalogueScreen& entry : screenCatalogue()) {
      basekit::ScopedRecordingSink sink;
      entry.open([&](QWidget& screen) {
        if (QAbstractButton* load = testsupport::buttonOf(screen, QStringLiteral("Load"))) {
          QTest::mouseClick(load, Qt::LeftButton);
          settle();
        }
        QAbstractButton* print = testsupport::buttonOf(screen, QStringLiteral("Print"));
        if (!print || entry.name == QLatin1String("frmPrintPreview")) return;
        QTest::mouseClick(print, Qt::LeftButton);
        settle();
        printed << entry.name;
        EXPECT_FALSE(sink->previewed().empty()) << entry.name.toStdString() << " shows no preview";
        EXPECT_TRUE(sink->printed().empty()) << entry.name.toStdString() << " prints before its preview";
        faults << faultsOf(sink->documents(), entry.name + u' ' + paperName(paper));
        for (const basekit::PrintDocument& document : sink->previewed())
          faults << gridReadingFaults(document, entry.name + u' ' + paperName(paper));
        closeGridPreviews();
      });
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    for (const char* report : {"frmTrialBalance", "frmBalanceSheet", "frmProfitLoss", "frmAccDayBook",
                               "frmLoanCollectionList", "frmLoanPendingReport", "frmAccVoucher_Dis",
                               "frmLoanBusinessStatus", "frmLedgerMonthly", "frmParty_Dis"})
      EXPECT_TRUE(printed.contains(QString::fromLatin1(report))) << report << " was not printed";
  }
}

// The month's collection list on paper: every page says the month and the branch; the day
// columns print at 7 points at least, in landscape parts across pages, each part naming its
// loans; every day's receipt and every loan's month's total print whole.
TEST_F(PrintLayout, TheMonthsCollectionListNamesItsMonthAndBranchAndPrintsItsDaysReadably) {
  for (QPageSize::PageSizeId paper : Papers) {
    SCOPED_TRACE(paperName(paper).toStdString());
    basekit::setPrintPaper(paper);
    commandRows().at(QStringLiteral("mRep_CollectionList"))();
    settle();
    auto& list = sharedScreen<frmLoanCollectionList>();
    list.setFromDt(day(2024, 5, 1));
    list.setToDt(day(2024, 5, 31));
    list.box(frmLoanCollectionList::FromBox)->setText(QStringLiteral("01/05/2024"));
    list.box(frmLoanCollectionList::ToBox)->setText(QStringLiteral("31/05/2024"));
    QTest::mouseClick(list.button(loanreports::ReportListScreen::LoadButton), Qt::LeftButton);
    settle();
    basekit::ScopedRecordingSink sink;
    QTest::mouseClick(list.button(loanreports::ReportListScreen::PrintButton), Qt::LeftButton);
    settle();
    ASSERT_EQ(sink->previewed().size(), 1u);
    const basekit::PrintDocument document = sink->previewed()[0];
    EXPECT_EQ(document.orientation, QPageLayout::Landscape);
    const QStringList faults = faultsOf({document}, QStringLiteral("collection list ") + paperName(paper)) +
                               gridReadingFaults(document, QStringLiteral("collection list ") + paperName(paper));
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
    EXPECT_GE(document.pages.size(), 2u) << "31 days at 7 points take more than one page across";
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
      QStringList texts;
      for (const basekit::PrintOp& op : document.pages[p].ops)
        if (const auto* text = std::get_if<basekit::TextOp>(&op)) texts << text->text;
      EXPECT_TRUE(texts.contains(QStringLiteral("May 2024"))) << "page " << p + 1;
      EXPECT_TRUE(texts.contains(QStringLiteral("Branch : ") + gBranch->BranchName()) ||
                  texts.contains(QStringLiteral("Branch : All Branches")))
          << "page " << p + 1;
      EXPECT_FALSE(texts.filter(QStringLiteral("Venkatachalapathy Ramanathapuram")).isEmpty())
          << "page " << p + 1 << " names its loans";
    }
    // Each day's receipt of every loan (the day it fell into nippu marked) and each loan's month's
    // total print whole on the pages.
    int receipts = 0;
    int totals = 0;
    for (const basekit::PrintPage& page : document.pages)
      for (const basekit::PrintOp& op : page.ops)
        if (const auto* text = std::get_if<basekit::TextOp>(&op)) {
          receipts += text->text.endsWith(QLatin1String(" 27500")) || text->text == QLatin1String("27500");
          totals += text->text == QLatin1String("852500.00");
        }
    EXPECT_EQ(receipts, 31 * Loans);
    EXPECT_EQ(totals, Loans);
    closeGridPreviews();
    closeScreen(&list);
    settle();
  }
}

TEST_F(PrintLayout, EveryVoucherLayoutAndTheCollectionSheetFitThePaperOfTheSettings) {
  clsVoucher voucher;
  voucher.setVchType(2);
  voucher.setVchNo(QStringLiteral("PAY/2024/000123"));
  voucher.setVchDate(day(2024, 5, 10));
  voucher.setNarration(QStringLiteral("Office rent and electricity charges for the month of May 2024"));
  for (int i = 0; i < 7; ++i) {
    auto ledger = std::make_shared<clsLedger>();
    ledger->setLedName(QStringLiteral("Venkatachalapathy Ramanathapuram %1").arg(i + 1));
    const bool credit = i == 6;
    voucher.Entries().Add(i + 1, ledger, credit ? Money::fromUnits(1234567) : Money(),
                          credit ? Money() : Money::fromUnits(176366), 0, QString(), nullptr, QString());
  }
  gCompany->setAdd1(QStringLiteral("No. 147, Big Bazaar Street, Gandhi Nagar East Extension"));
  for (QPageSize::PageSizeId paper : Papers) {
    basekit::setPrintPaper(paper);
    QStringList faults;
    for (bool preview : {true, false}) {
      for (const char* layout : {"Standard", "Small", "KestinMorrow"}) {
        basekit::ScopedRecordingSink sink;
        basekit::DrawingSurface previewPage;
        clsVchPrint print;
        print.setVoucherHeading(QStringLiteral("Cash Payment Voucher"));
        print.setPrintCompAdd(true);
        if (preview) print.setobjPreView(&previewPage);
        if (QLatin1String(layout) == QLatin1String("Standard")) print.Standard(voucher);
        else if (QLatin1String(layout) == QLatin1String("Small")) print.Small(voucher);
        else print.KestinVoucher(voucher, preview);
        if (preview) previewPage.fitToPaper();
        const auto documents = preview ? std::vector<basekit::PrintDocument>{previewPage.document()} : sink->printed();
        ASSERT_EQ(documents.size(), 1u) << layout;
        faults << faultsOf(documents, QStringLiteral("%1 %2 %3").arg(QString::fromLatin1(layout), preview ? "preview" : "print",
                                                                    paperName(paper)));
      }
    }

    // The collection sheet in both styles: in the preview first, nothing printed.
    commandRows().at(QStringLiteral("mRep_CollectionPrint"))();
    settle();
    auto& sheet = sharedScreen<frmLoanCollectionPrint>();
    sheet.box(frmLoanCollectionPrint::DateBox)->setText(QStringLiteral("31/05/2024"));
    for (const char* style : {"Normal", "Detail"}) {
      basekit::ScopedRecordingSink sink;
      sheet.box(frmLoanCollectionPrint::StyleBox)->setText(QString::fromLatin1(style));
      QTest::mouseClick(sheet.startButton(), Qt::LeftButton);
      settle();
      EXPECT_TRUE(sink->documents().empty()) << style << " went to the printer";
      frmPrintPreview& shown = *frmPrintPreview::instance();
      ASSERT_TRUE(shown.isVisible()) << style;
      const basekit::PrintDocument document = shown.surface().document();
      EXPECT_FALSE(document.isEmpty()) << style;
      faults << faultsOf({document}, QStringLiteral("collection sheet %1 %2").arg(QString::fromLatin1(style), paperName(paper)));
      closeScreen(&shown);
      settle();
    }
    closeScreen(&sheet);
    settle();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(u'\n').toStdString();
  }
}
