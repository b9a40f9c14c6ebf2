// A book made by generate_book, as a developer makes one, is listed by Company > Select and opens.
#include <gtest/gtest.h>
#include <QAbstractItemModel>
#include <QApplication>
#include <QProcess>
#include <QTableView>
#include <QTest>
#include "Mdi.h"
#include "Sel.h"
#include "TestDatabase.h"
#include "Txt.h"
#include "clsGenCompany.h"
#include "company_sandbox.h"
#include "frmCompany_Sel.h"
#include "globals.h"
#include "screen_host.h"

namespace {

QStringList listed(vorn::Sel* list) {
  QStringList names;
  const QAbstractItemModel* model = list->findChild<QTableView*>()->model();
  for (int row = 0; row < model->rowCount(); ++row) names << model->index(row, 0).data().toString().trimmed();
  return names;
}

void settle() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

TEST(GeneratedBook, CompanySelectListsTheBookAndOpensIt) {
  CompanySandbox sandbox;
  // A company database's name, so the sandbox clears it away afterwards.
  const QString cnn = testsupport::serverConnectionString(QStringLiteral("col_24_901"));
  QProcess generator;
  generator.setProcessChannelMode(QProcess::MergedChannels);
  generator.start(QStringLiteral(GENERATE_BOOK),
                  {QStringLiteral("--cnn"), cnn, QStringLiteral("--scale"), QStringLiteral("0.02"), QStringLiteral("--months"),
                   QStringLiteral("1"), QStringLiteral("--name"), QStringLiteral("Demonstration Book")});
  ASSERT_TRUE(generator.waitForFinished(240000)) << "generate_book did not finish";
  ASSERT_EQ(generator.exitCode(), 0) << generator.readAll().toStdString();

  Mdi::instance().show();
  frmCompany_Sel& selection = sharedScreen<frmCompany_Sel>();
  showScreen(&selection);
  settle();
  selection.companyBox()->setFocus();
  settle();
  ASSERT_TRUE(selection.list()->isVisible());
  EXPECT_EQ(listed(selection.list()), QStringList{"Demonstration Book"});

  selection.setLoginStep([] { return true; });
  QTest::keyClicks(selection.companyBox(), QStringLiteral("demo"));
  QTest::keyClick(selection.companyBox(), Qt::Key_Return);
  settle();
  EXPECT_EQ(gCompany->Name(), QStringLiteral("Demonstration Book"));
  EXPECT_TRUE(gCnnStr.contains(QStringLiteral("col_24_901"), Qt::CaseInsensitive)) << gCnnStr.toStdString();
  EXPECT_EQ(gCompany->YearFrom(), core::toDayNumber(QDate(2024, 4, 1)));
  closeOtherScreens();
  settle();
  gCompany.reset();
  gCnnStr.clear();
}

}  // namespace
