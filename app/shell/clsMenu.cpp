/*
 * Fills the menu bar and decides which of its items can be used. The work is layered: AddMenu puts
 * in the items with their starting states, LoadMenu sets states by access level or by the user's
 * rights, and LoadMenuSetup adjusts the result to the open company and branch. The states live in
 * the bar itself, and the last layer reads back what the earlier ones left there, so running it
 * before LoadMenu would narrow outdated states.
 */
#include "clsMenu.h"
#include <stdexcept>
#include "Men.h"
#include "MdiMen.h"
#include "clsAccSetup.h"
#include "clsAppUser.h"
#include "clsBranch.h"
#include "clsGenCompany.h"
#include "clsLoanSetup.h"
#include "globals.h"
#include "helpers.h"
#include "menu_tree.h"

namespace {

// What a person is told beside an item the company's switches or the branch keep off.
const QString BranchesOff = QStringLiteral("turn on: Features > Account Setup > Maintain Multiple Branches");
const QString OpeningOff = QStringLiteral("turn on: Features > Loan Setup > Allow Opening Details");
const QString NotInMainBranch = QStringLiteral("in a branch, not the main: Company > Change Branch");
const QString MainBranchOnly = QStringLiteral("main branch only: Company > Change Branch");

bool notGroup() { return !gCompany->IsGroup(); }

// The allowed flag of the user's right; throws when the user or the right is missing.
bool allowed(const QString& key) {
  // Thrown rather than answered as false: trySet catches it and turns the item off.
  if (!gCurUser) throw std::runtime_error("no user");
  return gCurUser->SecurityType().Rights().Item(key).Allowed();
}

// The condition is worked out inside the try, so a missing user or right switches off this one
// item and the rest of the menu is still set.
template <class F>
void trySet(vorn::Men& bar, const char* key, F value) {
  bool flag = false;
  try {
    flag = value();
  } catch (...) {
    flag = false;
  }
  bar.SetEnabled(QString::fromLatin1(key), flag);
}

void loadByRights(vorn::Men& bar) {
  // These start off, so one that the user's rights do not list stays off; the loop over the rights
  // below may turn it on again and must therefore come second.
  for (const char* key : {"mEntry", "mMas", "mRep", "mFea", "mComp_Alt", "mComp_Cre"})
    bar.SetEnabled(QString::fromLatin1(key), false);
  bar.SetHotKeyEnabled(QStringLiteral("Acctype"), false);
  if (gCurUser)
    for (const clsRight& right : gCurUser->SecurityType().Rights())
      bar.SetEnabled(right.MenuKey(), right.Allowed());
  // Needs an allowed item from both sets: Party with Area turns it on, Party with SetIndex does
  // not.
  trySet(bar, "mMas_MasterLine1", [] {
    return (allowed("mMas_Party") || allowed("mMas_SetIndex")) &&
           (allowed("mMas_Area") || allowed("mMas_Ledger") || allowed("mMas_LedgerGrp"));
  });
  // PendingReport counts only together with Accbook; each of the other four is enough alone.
  trySet(bar, "mRep_ReportLine1", [] {
    return (allowed("mRep_PendingReport") && allowed("mRep_Accbook")) || allowed("mRep_Daybook") ||
           allowed("mRep_Trailbalance") || allowed("mRep_Balancesheet") ||
           allowed("mRep_ProfitLoss");
  });
  trySet(bar, "mFea_FeatureLine1", [] {
    return (allowed("mFea_ExportLoan") && allowed("mFea_ImportLoan")) ||
           allowed("mFea_TallyExport") || allowed("mFea_Service");
  });
}

}  // namespace

void clsMenu::AddMenu(vorn::Men& bar) {
  using Added = MenuItemRow::Added;
  // The level comes from the key through menuLevel, so a changed key can also move the item. The
  // group test for NotGroup rows is made while the item is added, with the company of that moment.
  for (const MenuItemRow& row : menuTree()) {
    const QString key = QString::fromLatin1(row.key);
    const QString shortcut = QString::fromLatin1(row.shortcut);
    const int level = menuLevel(key);
    // For mEntry and mQuit the tree's added state is not looked at; their flags are fixed here.
    if (key == QLatin1String("mEntry"))
      bar.AddItem(level, key, row.caption, shortcut, false, false, true);
    else if (key == QLatin1String("mQuit"))
      bar.AddItem(level, key, row.caption, shortcut, true, true);
    else
      bar.AddItem(level, key, row.caption, shortcut,
                  row.added == Added::Enabled || (row.added == Added::NotGroup && notGroup()));
  }
  const auto& hotKeys = menuHotKeys();
  // The first hot key gets its extra flags by position, so reordering menuHotKeys hands them to
  // another key.
  for (std::size_t i = 0; i < hotKeys.size(); ++i) {
    const QString key = QString::fromLatin1(hotKeys[i].key);
    const QString shortcut = QString::fromLatin1(hotKeys[i].shortcut);
    if (i == 0)
      bar.AddHotKey(key, shortcut, true, true);
    else
      bar.AddHotKey(key, shortcut);
  }
}

void clsMenu::LoadMenu(int level, bool flag) {
  gAccountsType = 1;
  MdiMen& window = MdiMen::instance();
  vorn::Men& bar = window.Men();
  // Hidden while the states change and shown again at the end for every level, even one that
  // changes no item.
  window.hide();
  if (level == 0) {
    for (const char* key : {"mEntry", "mMas", "mRep", "mComp_Alt", "mComp_Branch"})
      bar.SetEnabled(QString::fromLatin1(key), flag);
    // With flag true in a group company the other top menus go on and mFea stays off.
    bar.SetEnabled(QStringLiteral("mFea"), flag && notGroup());
    bar.SetHotKeyEnabled(QStringLiteral("Acctype"), true);
  } else if (level == 1) {
    loadByRights(bar);
  }
  window.show();
}

void clsMenu::LoadMenuSetup() {
  vorn::Men& bar = MdiMen::instance().Men();
  try {
    // All three switches are read before an item is touched: if one of them throws, the bar stays
    // as LoadMenu left it.
    const bool multiBranch = gAccSetup->MultiBranch();
    const bool allowOpening = gLoanSetup->AllowOpening();
    const bool isMain = gBranch->IsMain();
    auto set = [&bar](const char* key, bool flag) { bar.SetEnabled(QString::fromLatin1(key), flag); };
    auto state = [&bar](const char* key) { return bar.GetEnabled(QString::fromLatin1(key)); };
    // An item the switch turns off says why; one the rights left off says nothing.
    auto narrow = [&](const char* key, bool flag, const QString& reason) {
      // Read before set overwrites it; afterwards an item the rights had left off would look the
      // same as one switched off here.
      const bool wasOn = state(key);
      set(key, wasOn && flag);
      if (wasOn && !flag) bar.SetOffReason(QString::fromLatin1(key), reason);
    };

    set("mComp_Branch", true);
    set("mFea_Branch", multiBranch);
    if (!multiBranch) bar.SetOffReason(QStringLiteral("mFea_Branch"), BranchesOff);
    set("mEntry_LoanPayment_Opn", allowOpening);
    if (!allowOpening) bar.SetOffReason(QStringLiteral("mEntry_LoanPayment_Opn"), OpeningOff);
    // Without multiple branches there is nothing to narrow, so the items below keep their states.
    if (!multiBranch) return;
    // With opening loans off the item is already off here, so narrow leaves the OpeningOff reason
    // standing; with them on, the main branch turns it off with this reason instead.
    narrow("mEntry_LoanPayment_Opn", !isMain, NotInMainBranch);
    for (const char* key : {"mEntry_LoanPayment_Cre", "mEntry_LoanPayment_Alt",
                            "mEntry_LoanReceipt_Cre", "mMas_Party_Cre", "mMas_Party_Alt",
                            "mMas_Group_Cre", "mMas_SetIndex"})
      narrow(key, !isMain, NotInMainBranch);
    for (const char* key : {"mMas_Ledger_Cre", "mMas_Ledger_Dis", "mMas_LedgerGrp"}) narrow(key, isMain, MainBranchOnly);
    // The administration is the main branch's; the branch never grants what the user's rights
    // (or the access level) left off.
    for (const char* key : {"mFea_GenSetup", "mFea_AccSetup", "mFea_LoanSetup", "mFea_Branch",
                            "mFea_Security", "mFea_User", "mFea_ExportLoan", "mFea_ImportLoan",
                            "mFea_TallyExport", "mComp_Alt", "mComp_Cre", "mComp_Restore"})
      narrow(key, isMain, MainBranchOnly);
    // The service window runs any statement: forced on only for the built-in users, others
    // need its right.
    set("mFea_Service", isMain && gUserSno >= 1 && CheckRights(QStringLiteral("mFea_Service")));
  } catch (const std::exception& error) {
    // Items changed before the exception keep their new states; nothing is rolled back.
    LogError(QString::fromUtf8(error.what()), QStringLiteral("ClsMenu"),
             QStringLiteral("LoadMenuSetup"), false);
  }
}
