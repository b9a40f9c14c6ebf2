#include <QApplication>
#include <QFile>
#include <QLabel>
#include <gtest/gtest.h>
#include "CmdButton.h"
#include "Txt.h"
#include "WhenShown.h"
#include "command_dispatcher.h"
#include "export_book.h"
#include "program_folder.h"
#include "frmLoadMobileData.h"
#include "frmLoanExport.h"
#include "key_driver.h"
#include "screen_host.h"
#include "xml_elements.h"

namespace exchangetest {
namespace {

using testsupport::typeKeys;

class ExportScreens : public ExportBook {
protected:
  void SetUp() override {
    ExportBook::SetUp();
    activateMainWindow();
  }
  void TearDown() override {
    closeScreen(openSharedScreen<frmLoanExport>());
    ExportBook::TearDown();
  }
  template <class T>
  T& fromMenu(const char* key) {
    commandRows().at(QString::fromLatin1(key))();
    testsupport::letLoopRun();
    T* screen = openSharedScreen<T>();
    if (!screen) throw std::runtime_error(key);
    return *screen;
  }
  static QString errorLog() {
    QFile log(basekit::programFolder() + QStringLiteral("/ErrList.Txt"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
  }
};

TEST_F(ExportScreens, LoanExportWritesEveryLiveLoanOnStartAndAgainOnTheKeyPressedOnceMore) {
  frmLoanExport& screen = fromMenu<frmLoanExport>("mFea_ExportLoan");
  EXPECT_EQ(QApplication::focusWidget(), screen.startButton());
  typeKeys("{Enter}");
  EXPECT_EQ(screen.messageLabel()->text(), "Exported Successfully..4 Loans.");
  const QString path = programFile(QStringLiteral("LiveLoans.xml"));
  EXPECT_EQ(screen.pathLabel()->text(), path);
  EXPECT_EQ(readXml(path).named(QStringLiteral("Loan")).size(), 4U);
  typeKeys("{Enter}");
  EXPECT_EQ(screen.messageLabel()->text(), "Exported Successfully..4 Loans.");
  EXPECT_EQ(readXml(path).named(QStringLiteral("Loan")).size(), 4U);
  typeKeys("{Esc}");
  EXPECT_EQ(openSharedScreen<frmLoanExport>(), nullptr);
  typeKeys("{Esc}");  // reaches the menu window, which has nothing to close
  EXPECT_EQ(openSharedScreen<frmLoanExport>(), nullptr);
}

TEST_F(ExportScreens, LoanExportThatFailsSaysNoXmlAndLogsWhy) {
  sql(QStringLiteral("ALTER FUNCTION Stp_ExportLoans RENAME TO Stp_ExportLoans_Gone"));
  frmLoanExport& screen = fromMenu<frmLoanExport>("mFea_ExportLoan");
  typeKeys("{Enter}");
  EXPECT_EQ(screen.messageLabel()->text(), "No XML returned.");
  EXPECT_TRUE(screen.pathLabel()->text().isEmpty());
  EXPECT_FALSE(QFile::exists(programFile(QStringLiteral("LiveLoans.xml"))));
  EXPECT_TRUE(errorLog().contains(QStringLiteral("ExportLiveLoans")));
}

TEST_F(ExportScreens, LoadMobileDataAnswersLoadOrEsc) {
  const struct {
    const char* keys;
    bool answer;
  } cases[] = {
      {"{Esc}", false},
      // A path typed or not, "..." pressed on the way: only Load answers.
      {"{Tab}{Enter}{Tab}{Enter}", true},
      {"/home/agent/ZavCol.csv{Tab}{Tab}{Enter}", true},
  };
  for (const auto& c : cases) {
    frmLoadMobileData dialog;
    bool stepsRan = false;
    const testsupport::WhenShown<frmLoadMobileData> inside([&](frmLoadMobileData& shown) {
      EXPECT_EQ(QApplication::focusWidget(), shown.pathBox());
      typeKeys(QString::fromLatin1(c.keys));
      stepsRan = true;
    });
    EXPECT_EQ(dialog.LoadMobileData(), c.answer) << c.keys;
    EXPECT_TRUE(stepsRan) << c.keys;
    EXPECT_FALSE(dialog.isVisible()) << c.keys;
  }
}

}  // namespace
}  // namespace exchangetest
