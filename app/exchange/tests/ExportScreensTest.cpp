/*
 * Drives the export screens and the mobile data dialog from the keyboard and then reads the XML
 * files that the exports leave behind. A test opens a screen through its menu command, types keys
 * that go to whichever widget has the focus, and compares texts, messages and files. Message boxes
 * are scripted, so an expected answer must be queued before the keys that bring the box up. The
 * screens are shared instances and are closed after each test, while the dialog is a local object
 * that is answered from inside its own call.
 */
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
#include "clsGenCompany.h"
#include "frmLoadMobileData.h"
#include "globals.h"
#include "frmLoanExport.h"
#include "frmLoanImpExpMobile.h"
#include "Sel.h"
#include "key_driver.h"
#include "screen_host.h"
#include "xml_elements.h"

namespace exchangetest {
namespace {

using testsupport::PromptKind;
using testsupport::typeKeys;

class ExportScreens : public ExportBook {
protected:
  void SetUp() override {
    ExportBook::SetUp();
    activateMainWindow();
  }
  void TearDown() override {
    closeScreen(openSharedScreen<frmLoanExport>());
    closeScreen(openSharedScreen<frmLoanImpExpMobile>());
    ExportBook::TearDown();
  }
  // Looks the screen up after the event loop has run. A missing one throws with the menu key as
  // its message, so the failing command is named.
  template <class T>
  T& fromMenu(const char* key) {
    commandRows().at(QString::fromLatin1(key))();
    testsupport::letLoopRun();
    T* screen = openSharedScreen<T>();
    if (!screen) throw std::runtime_error(key);
    return *screen;
  }
  // A log that cannot be opened reads as empty, so a check for some text in it fails there and not
  // in this helper.
  static QString errorLog() {
    QFile log(basekit::programFolder() + QStringLiteral("/ErrList.Txt"));
    return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
  }
};

TEST_F(ExportScreens, MobileExportRunsFromTheKeysAndAgainOnTheKeyPressedOnceMore) {
  // The date box is expected to open with this date, shown as 30/06/2024.
  gCompany->setlEntry(day(2024, 6, 30));
  frmLoanImpExpMobile& screen = fromMenu<frmLoanImpExpMobile>("mRep_ImportExport_Mobile");
  EXPECT_EQ(QApplication::focusWidget(), screen.box(frmLoanImpExpMobile::DateBox));
  EXPECT_EQ(screen.box(frmLoanImpExpMobile::DateBox)->text(), "30/06/2024");
  EXPECT_EQ(screen.box(frmLoanImpExpMobile::OrderBox)->text(), "Index");
  EXPECT_FALSE(screen.colnDayFrame()->isEnabled());
  // Two messages are scripted: one for the export that the start button runs first, and one for
  // the repeat on the last Enter.
  prompts_->expect(PromptKind::Message, QStringLiteral("Export Successfully.."), basekit::AnswerOk)
      .expect(PromptKind::Message, QStringLiteral("Export Successfully.."), basekit::AnswerOk);
  // Date, order and type kept; the day box is passed over; Enter on a blank area opens no list.
  typeKeys("{Enter*3}");
  EXPECT_EQ(QApplication::focusWidget(), screen.box(frmLoanImpExpMobile::AreaBox));
  typeKeys("{Enter}{Enter}");
  const QString path = programFile(QStringLiteral("ZavCol.xml"));
  const XmlRead read = readXml(path);
  EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
  // In Index order the biweekly loan comes first, then the weekly and the monthly one; comparing
  // the lists checks the order as well as the content.
  EXPECT_EQ(read.values(QStringLiteral("Loan"), QStringLiteral("Sno")),
            QStringList({QString::number(biweekly_), QString::number(weekly_), QString::number(monthly_)}));
  // Receipt entry compares the application's answer with the open company's database name.
  QFile written(path);
  // Opened without text mode, so the CR LF line ends around the element are compared as they stand
  // in the file.
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_TRUE(written.readAll().contains("\r\n<CompDb>" + gCompany->File().toUtf8() + "</CompDb>\r\n"));
  typeKeys("{Enter}");
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_TRUE(readXml(path).error.isEmpty());
}

TEST_F(ExportScreens, MobileExportTakesTheChosenOrderTypeAndDay) {
  frmLoanImpExpMobile& screen = fromMenu<frmLoanImpExpMobile>("mRep_ImportExport_Mobile");
  screen.box(frmLoanImpExpMobile::DateBox)->setText(QStringLiteral("30/06/2024"));
  // Party ID order; Weekly; Enter on the blank day box opens the week days, Tuesday is chosen.
  typeKeys("{Enter}{Space}{Enter}{Space}{Space}{Enter}");
  EXPECT_EQ(screen.box(frmLoanImpExpMobile::OrderBox)->text(), "Party ID");
  // Two presses of Space on the type box lead to 2, Weekly, and with that type the day frame is
  // enabled.
  EXPECT_EQ(screen.LoanType(), 2);
  ASSERT_TRUE(screen.colnDayFrame()->isEnabled());
  EXPECT_EQ(QApplication::focusWidget(), screen.box(frmLoanImpExpMobile::DayBox));
  typeKeys("{Enter}");
  ASSERT_TRUE(screen.list()->isVisible());
  // Three steps down reach Tuesday, which is day 3 when Sunday is 1.
  typeKeys("{Down*3}{Enter}");
  EXPECT_EQ(screen.box(frmLoanImpExpMobile::DayBox)->text(), "Tuesday");
  EXPECT_EQ(screen.GathDay(), 3);
  prompts_->expect(PromptKind::Message, QStringLiteral("Export Successfully.."), basekit::AnswerOk);
  typeKeys("{Enter}{Enter}");
  EXPECT_TRUE(prompts_->pending().isEmpty());
  EXPECT_EQ(readXml(programFile(QStringLiteral("ZavCol.xml"))).values(QStringLiteral("Loan"), QStringLiteral("Sno")),
            QStringList{QString::number(weekly_)});
  // Monthly clears the day.
  screen.box(frmLoanImpExpMobile::TypeBox)->setFocus();
  // One Space takes Weekly on to Monthly, type 3. The day chosen before must go with it, both the
  // number and the text in the box.
  typeKeys("{Space}");
  EXPECT_EQ(screen.LoanType(), 3);
  EXPECT_EQ(screen.GathDay(), 0);
  EXPECT_TRUE(screen.box(frmLoanImpExpMobile::DayBox)->text().isEmpty());
}

// The export holds no unsaved work: Esc closes it without a question.
TEST_F(ExportScreens, MobileExportClosesOnEscAtOnce) {
  fromMenu<frmLoanImpExpMobile>("mRep_ImportExport_Mobile");
  ASSERT_NE(openSharedScreen<frmLoanImpExpMobile>(), nullptr);
  typeKeys("{Esc}");
  EXPECT_EQ(openSharedScreen<frmLoanImpExpMobile>(), nullptr);
  typeKeys("{Esc}");  // reaches the menu window, which has nothing to close
  EXPECT_TRUE(prompts_->pending().isEmpty());
}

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
  // With its database function renamed, the export has nothing to call and must fail.
  sql(QStringLiteral("ALTER FUNCTION Stp_ExportLoans RENAME TO Stp_ExportLoans_Gone"));
  frmLoanExport& screen = fromMenu<frmLoanExport>("mFea_ExportLoan");
  typeKeys("{Enter}");
  EXPECT_EQ(screen.messageLabel()->text(), "No XML returned.");
  EXPECT_TRUE(screen.pathLabel()->text().isEmpty());
  // A failed export must not leave a file behind that could be taken for a finished one.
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
      // The Enter after Load finds the dialog gone and does nothing.
      {"/home/agent/ZavCol.csv{Tab}{Tab}{Enter}{Enter}", true},
  };
  for (const auto& c : cases) {
    frmLoadMobileData dialog;
    bool stepsRan = false;
    // Has to be set up before LoadMobileData is called, because the keys are typed from inside
    // that call, while the dialog is shown.
    const testsupport::WhenShown<frmLoadMobileData> inside([&](frmLoadMobileData& shown) {
      EXPECT_EQ(QApplication::focusWidget(), shown.pathBox());
      typeKeys(QString::fromLatin1(c.keys));
      // Set after the keys, so it proves that the callback ran to its end and that the answer came
      // from the typing.
      stepsRan = true;
    });
    EXPECT_EQ(dialog.LoadMobileData(), c.answer) << c.keys;
    EXPECT_TRUE(stepsRan) << c.keys;
    EXPECT_FALSE(dialog.isVisible()) << c.keys;
  }
}

}  // namespace
}  // namespace exchangetest
