// Every pick list of every screen of the catalogue, opened by a typed key at each box of the
// screen (from the box nearest the window's right and bottom edges on) and at each cell of its
// editable grids, lies wholly inside its window and the desktop and shows its rows, or three of
// them when it has more.
#include <algorithm>
#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QScreen>
#include <QTableView>
#include "Mdi.h"
#include "ScriptedPrompts.h"
#include "Sel.h"
#include "pick_lists_opened.h"
#include "screen_catalogue.h"
#include "screen_fixture.h"

namespace {

QRect rectIn(const QWidget* widget, const QWidget* screen) {
  return QRect(widget->mapTo(screen, QPoint(0, 0)), widget->size());
}

void expectShownWhole(const vorn::Sel& list, QWidget& screen) {
  const QRect place = rectIn(&list, &screen);
  const QString where = QStringLiteral("%1,%2 %3x%4").arg(place.x()).arg(place.y()).arg(place.width()).arg(place.height());
  EXPECT_TRUE(screen.rect().contains(place)) << "past the window's edge at " << where.toStdString();
  const QRect desktop = screen.screen()->availableGeometry();
  EXPECT_TRUE(desktop.contains(QRect(list.mapToGlobal(QPoint(0, 0)), list.size())))
      << "past the desktop's edge at " << where.toStdString();
  const auto* table = list.findChild<QTableView*>();
  ASSERT_NE(table, nullptr);
  const int rows = std::min(list.rowCount(), 3);
  EXPECT_GE(table->viewport()->height(), rows * table->verticalHeader()->defaultSectionSize())
      << "fewer than " << rows << " rows show at " << where.toStdString();
}

using PickListPlace = ScreenFixtureTest;

TEST_F(PickListPlace, EveryListOpensInsideItsWindowAndTheDesktopShowingItsRows) {
  QStringList opened;
  QStringList openedFromCells;
  for (const CatalogueScreen& entry : screenCatalogue()) {
    SCOPED_TRACE(entry.name.toStdString());
    entry.open([&](QWidget& screen) {
      const int lists = openEachPickList(screen, [&](vorn::Sel& list, const QString& where) {
        SCOPED_TRACE(where.toStdString());
        expectShownWhole(list, screen);
        if (where.startsWith(QStringLiteral("grid"))) openedFromCells << entry.name;
      });
      if (lists > 0) opened << entry.name;
    });
  }
  opened.removeDuplicates();
  // The screens whose lists open on a typed key, the record-choice prompt among them.
  for (const char* name : {"frmAlter", "frmParty_Cre", "frmArea_Cre", "frmLoanSetup", "frmLoanPayment_Cre",
                           "frmLoanReceipt_Cre", "frmAccLedger_Cre", "frmAccLedGrp_Cre", "frmAccVoucher_Cre",
                           "frmVchSeries_Cre", "frmUser_Cre", "frmBranch_Cre", "frmLoanCollectionList",
                           "frmLoanPendingReport", "frmLoanImpExpMachine1"})
    EXPECT_TRUE(opened.contains(QString::fromLatin1(name))) << name << " opened no list";
  // The lists that grid cells open: the voucher's ledger, the receipt's party.
  for (const char* name : {"frmAccVoucher_Cre", "frmLoanReceipt_Cre"})
    EXPECT_TRUE(openedFromCells.contains(QString::fromLatin1(name))) << name << " opened no list from a grid cell";
}

}  // namespace
