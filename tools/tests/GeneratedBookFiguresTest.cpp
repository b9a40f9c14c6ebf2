// Every report of the screen catalogue on a book made by generate_book, each loaded over the
// book's year as a person loads it (its dates typed, Load pressed): no amount, total or Dr/Cr
// mark shows cut in any of its grids (a column past the view's edge is scrolled to), and none
// prints cut.
#include <gtest/gtest.h>
#include <algorithm>
#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QProcess>
#include <QTest>
#include "GridBase.h"
#include "Mdi.h"
#include "ScriptedPrompts.h"
#include "TestDatabase.h"
#include "Txt.h"
#include "branch_setup.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsMenu.h"
#include "clsUtility.h"
#include "company_opening.h"
#include "company_sandbox.h"
#include "company_versions.h"
#include "figures_fit.h"
#include "globals.h"
#include "key_driver.h"
#include "print_sink.h"
#include "screen_catalogue.h"
#include "screen_host.h"

namespace {

constexpr int BookNumber = 901;

void settle() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}


// The screen's shown date boxes that take typing, left to right (From before To).
std::vector<vorn::Txt*> dateBoxes(QWidget& screen) {
  std::vector<vorn::Txt*> boxes;
  for (vorn::Txt* box : screen.findChildren<vorn::Txt*>())
    if (box->texttype() == vorn::Txt::Date && box->isVisible() && box->isEnabled() && !box->isReadOnly())
      boxes.push_back(box);
  std::sort(boxes.begin(), boxes.end(), [&screen](const vorn::Txt* a, const vorn::Txt* b) {
    return a->mapTo(&screen, QPoint()).x() < b->mapTo(&screen, QPoint()).x();
  });
  return boxes;
}

// The year typed as a person types it: From and To boxes take its first and last day, an as-on
// box its last; then Load, where the screen has it.
void loadTheYear(QWidget& screen) {
  const std::vector<vorn::Txt*> boxes = dateBoxes(screen);
  const auto typeInto = [](vorn::Txt* box, core::DayNumber day) {
    box->setFocus();
    box->selectAll();
    testsupport::typeKeys(clsUtility::DateToText(day, 0) + QStringLiteral("{Enter}"));
    settle();
  };
  if (boxes.size() == 1) typeInto(boxes.front(), gCompany->YearTo());
  if (boxes.size() >= 2) {
    typeInto(boxes[0], gCompany->YearFrom());
    typeInto(boxes[1], gCompany->YearTo());
  }
  if (QAbstractButton* load = testsupport::buttonOf(screen, QStringLiteral("Load"))) {
    QTest::mouseClick(load, Qt::LeftButton);
    settle();
  }
}

class GeneratedBookFigures : public ::testing::Test {
protected:
  // A year of business made as a developer makes a book, opened as company 901 on its main
  // branch with every menu.
  void SetUp() override {
    prompts_->answerUnscriptedWith(basekit::AnswerOk);
    const QString cnn = testsupport::serverConnectionString(QStringLiteral("col_24_901"));
    QProcess generator;
    generator.setProcessChannelMode(QProcess::MergedChannels);
    generator.start(QStringLiteral(GENERATE_BOOK), {QStringLiteral("--cnn"), cnn, QStringLiteral("--scale"),
                                                    QStringLiteral("0.02"), QStringLiteral("--name"),
                                                    QStringLiteral("Generated Book")});
    ASSERT_TRUE(generator.waitForFinished(600000)) << "generate_book did not finish";
    ASSERT_EQ(generator.exitCode(), 0) << generator.readAll().toStdString();

    Mdi& window = Mdi::instance();
    window.setWindowState(Qt::WindowNoState);
    window.resize(1024, 768);
    window.show();
    QString error;
    ASSERT_TRUE(company::openCompany({BookNumber, QStringLiteral("col_24_901"), company::MainVersion, false}, nullptr,
                                     nullptr, [] { return true; }, &error))
        << error.toStdString();
    auto branch = std::make_shared<clsBranch>();
    bool found = false;
    branch->Load(gCnnStr, 1, found);
    ASSERT_TRUE(found);
    gBranch.reset(branch);
    LoadBranchSetup();
    gMenu->LoadMenu(0, true);
    gMenu->LoadMenuSetup();
    settle();
  }
  void TearDown() override {
    closeOtherScreens();
    settle();
    gCompany.reset();
    gCnnStr.clear();
  }

  CompanySandbox sandbox_;
  testsupport::ScopedPrompts prompts_;
};

TEST_F(GeneratedBookFigures, EveryReportOfTheCatalogueShowsAndPrintsEveryFigureWholeAfterTheYearsLoad) {
  QStringList faults;
  QStringList looked;
  for (const CatalogueScreen& entry : screenCatalogue()) {
    // The reports are the workspace's screens with a grid; a popup asks for a choice instead.
    if (entry.frame == ScreenFrame::BorderlessPopup) continue;
    entry.open([&](QWidget& screen) {
      if (screen.findChildren<vorn::GridBase*>().isEmpty()) return;
      const QPointer<QWidget> alive(&screen);
      loadTheYear(screen);
      if (!alive) return;
      for (vorn::GridBase* grid : screen.findChildren<vorn::GridBase*>()) {
        if (!grid->isVisible() || grid->Rows() <= grid->fixedRows()) continue;
        looked << entry.name;
        const QString where = entry.name + u' ' + grid->objectName() + QStringLiteral(": ");
        for (const QString& cut : testsupport::figuresCutOnScreen(*grid)) faults << where + cut;
      }
      QAbstractButton* print = testsupport::buttonOf(screen, QStringLiteral("Print"));
      if (!print || entry.name == QLatin1String("frmPrintPreview")) return;
      basekit::ScopedRecordingSink sink;
      QTest::mouseClick(print, Qt::LeftButton);
      settle();
      for (const basekit::PrintDocument& document : sink->documents())
        for (const QString& cut : testsupport::figuresCutInPrint(document)) faults << entry.name + QStringLiteral(" printed: ") + cut;
    });
  }
  EXPECT_EQ(faults.join(u'\n').toStdString(), "");
  // The book's year gave the reports rows to look at.
  for (const char* report : {"frmAccDayBook", "frmLedgerVoucher", "frmAccVoucher_Dis", "frmTrialBalance", "frmProfitLoss",
                             "frmBalanceSheet", "frmLoanCollectionList", "frmLoanPendingReport", "frmLoanBusinessStatus",
                             "frmLoanReceipt_Dis", "frmLoanPayment_Dis"})
    EXPECT_TRUE(looked.contains(QString::fromLatin1(report))) << report << " showed no rows";
}

}  // namespace
