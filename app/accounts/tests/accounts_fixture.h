#pragma once
// The masters company logged in to the main branch with the main window active, for the
// accounts masters' screens; every screen left open is closed after each test.
#include <QAbstractButton>
#include <QApplication>
#include <QString>
#include "masters_fixture.h"
#include "print_sink.h"

namespace accountstest {

constexpr int CashGroup = 22;
constexpr int BankGroup = 23;
constexpr int SundryDebtors = 21;
constexpr int AgentsGroup = 30;

class AccountsFixture : public loanstest::MastersFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  // The open screen of that class that is shown, if any.
  template <class Screen>
  static Screen* shown() {
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* screen = qobject_cast<Screen*>(widget);
          screen && screen->isVisible() && screen->testAttribute(Qt::WA_DeleteOnClose))
        return screen;
    return nullptr;
  }
  // Runs a menu command and lets its screen show.
  static void run(const char* key);
  // Clicks a button with the mouse, as a person does, and lets the loop run.
  static void click(QAbstractButton* button);
  // Answers the next standard save question Yes.
  void saveYes();
  int ledgerNamed(const QString& name);
  int groupNamed(const QString& name);
  // A ledger stored through the engine under a group; its serial.
  int addLedger(const QString& name, int group, const QString& alias = {});
  // The texts of the first page of the one document printed, with its job title first.
  static QStringList printedTexts(basekit::ScopedRecordingSink& sink);
};

}  // namespace accountstest
