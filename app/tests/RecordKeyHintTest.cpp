// A box where Alt+C makes the record it names (a ledger, an agent, an area...) says so: every box
// and every grid column of every screen of the catalogue is given the keys and Alt+C is typed;
// wherever that opened a screen to make a record, the hint the box showed when it took the keys
// (the main window's status line, or the screen's own help line) named Alt+C.
#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include "EditGrid.h"
#include "Mdi.h"
#include "Txt.h"
#include "key_driver.h"
#include "screen_catalogue.h"
#include "screen_fixture.h"
#include "screen_host.h"

namespace {

const QString AltC = QStringLiteral("Alt+C");

QList<QMdiSubWindow*> openScreens() {
  QList<QMdiSubWindow*> shown;
  for (QMdiSubWindow* sub : Mdi::instance().workspace()->subWindowList())
    if (sub->isVisible() && sub->widget()) shown << sub;
  return shown;
}

// What the person reads while the box has the keys: the status line's hint, or a label of the
// screen (the loan and party entries keep a help line of their own).
bool hintNamesAltC(const QWidget& screen) {
  if (Mdi::instance().hintText().contains(AltC)) return true;
  for (const QLabel* label : screen.findChildren<QLabel*>())
    if (label->isVisible() && label->text().contains(AltC)) return true;
  return false;
}

class RecordKeyHint : public ScreenFixtureTest {
protected:
  // Types Alt+C where the keys are; when a screen or box came of it, closes what came and
  // answers true.
  bool altCMadeSomething(const QList<QMdiSubWindow*>& before) {
    testsupport::typeKeys(QStringLiteral("{Alt+C}"));
    bool made = false;
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();  // the Company menu
    for (QMdiSubWindow* sub : openScreens()) {
      if (before.contains(sub)) continue;
      made = true;
      closeScreen(sub->widget());
    }
    testsupport::letLoopRun();
    return made;
  }

  // Gives the keys to the box; false when it would not take them (a check sent them back).
  static bool takesKeys(QWidget* box) {
    box->setFocus();
    testsupport::letLoopRun();
    const QWidget* focus = QApplication::focusWidget();
    return focus && (focus == box || box->isAncestorOf(focus));
  }

  QStringList silent_;  // "screen: box" where Alt+C made a record and no hint said so
  QStringList reached_;
};

TEST_F(RecordKeyHint, EveryBoxWhereAltCMakesARecordSaysSo) {
  for (const CatalogueScreen& entry : screenCatalogue()) {
    entry.open([&](QWidget& screen) {
      const QPointer<QWidget> alive(&screen);
      const QList<QMdiSubWindow*> before = openScreens();
      for (const QPointer<vorn::Txt> box : screen.findChildren<vorn::Txt*>()) {
        if (!alive) return;
        if (!box || !box->isVisible() || !box->isEnabled() || !takesKeys(box)) continue;
        const bool hinted = hintNamesAltC(screen);
        if (!altCMadeSomething(before)) continue;
        const QString where = entry.name + QStringLiteral(": box ") + QString::number(box ? box->Index() : -1);
        reached_ << where;
        if (!hinted) silent_ << where;
      }
      for (const QPointer<vorn::EditGrid> grid : screen.findChildren<vorn::EditGrid*>()) {
        if (!alive) return;
        if (!grid || !grid->isVisible() || !grid->isEnabled()) continue;
        for (int col = 0; col < grid->Cols(); ++col) {
          if (!alive || !grid) return;
          const int row = std::max(grid->fixedRows(), grid->Row());
          if (!grid->isEnterable(row, col) || !takesKeys(grid)) continue;
          grid->setRow(row);
          grid->setCol(col);
          testsupport::letLoopRun();
          const bool hinted = hintNamesAltC(screen);
          if (!altCMadeSomething(before)) continue;
          const QString where = entry.name + QStringLiteral(": grid column ") + QString::number(col);
          reached_ << where;
          if (!hinted) silent_ << where;
        }
      }
    });
  }
  EXPECT_TRUE(silent_.isEmpty()) << "Alt+C made a record without a hint saying so at:\n"
                                 << silent_.join(u'\n').toStdString();
  // The roads the program has: the receipt's agent, the branch's ledger and the loan entry's
  // party among them.
  for (const char* road : {"frmLoanReceipt_Cre: box", "frmBranch_Cre: box", "frmLoanPayment_Cre: box"})
    EXPECT_TRUE(reached_.join(u'\n').contains(QString::fromLatin1(road))) << road << " was not reached";
}

}  // namespace
