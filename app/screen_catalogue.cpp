#include "screen_catalogue.h"

#include <optional>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include "Mdi.h"
#include "MdiMen.h"
#include "clsPickList.h"
#include "command_dispatcher.h"
#include "frmBranch_Pick.h"
#include "frmBranch_Sel.h"
#include "frmLogin.h"
#include "frmPrintPreview.h"
#include "frmSplash.h"
#include "screen_host.h"

namespace {

using Look = std::function<void(QWidget&)>;
using Opener = std::function<void(const Look&)>;

// Lets the screen lay itself out and take its first focus, and lets closed ones go.
void settle() {
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

QWidget* shownScreen(const QString& name) {
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->objectName() == name && widget->isVisible() && widget->testAttribute(Qt::WA_DeleteOnClose))
      return widget;
  return nullptr;
}

Opener byCommand(const QString& name, const char* part1, const char* part2 = "", const char* part3 = "") {
  return [=](const Look& look) {
    // Commands come from the menus, so the main window is the active one.
    Mdi::instance().activateWindow();
    settle();
    QString second = QString::fromLatin1(part2);
    QString third = QString::fromLatin1(part3);
    MenuClick(QString::fromLatin1(part1), second, third);
    settle();
    if (QWidget* screen = shownScreen(name)) {
      look(*screen);
      closeScreen(screen);
    }
    settle();
  };
}

// A modal popup: looked at from inside its own wait, then left with Esc's road.
template <class Popup>
Opener modal(std::function<void()> start) {
  return [start](const Look& look) {
    QObject context;
    std::function<void()> poll = [&] {
      QTimer::singleShot(5, &context, [&] {
        Popup* popup = Popup::current();
        if (!popup || !popup->isVisible()) return poll();
        QApplication::processEvents();
        look(*popup);
        popup->cancel();
      });
    };
    poll();
    start();
    settle();
  };
}

Opener existing(QWidget& (*screen)()) {
  return [screen](const Look& look) {
    settle();
    look(screen());
  };
}

void lookAtSplash(const Look& look) {
  frmSplash splash;
  splash.show();
  settle();
  look(splash);
}

void lookAtPreview(const Look& look) {
  frmPrintPreview* preview = frmPrintPreview::instance();
  preview->Show();
  settle();
  look(*preview);
  closeScreen(preview);
  settle();
}

std::vector<CatalogueScreen> buildCatalogue() {
  using enum ScreenSizing;
  using enum ScreenFrame;
  return {
      {"frmSplash", Twips, 6495, 3255, Window, lookAtSplash},
      {"Mdi", MainWindow, 0, 0, Window, existing([]() -> QWidget& { return Mdi::instance(); })},
      {"MdiMen", MenuStrip, 0, 0, BorderlessChild, existing([]() -> QWidget& { return MdiMen::instance(); })},
      {"frmServerName", FillsWorkspace, 0, 0, BorderlessChild, byCommand("frmServerName", "mComp", "Server")},
      {"frmPrintPreview", Twips, 10035, 7950, BorderlessChild, lookAtPreview},
      {"frmUser_Cre", Layout, 0, 0, FramedChild, byCommand("frmUser_Cre", "mFea", "User", "Cre")},
      {"frmUser_Dis", Twips, 10155, 7950, FramedChild, byCommand("frmUser_Dis", "mFea", "User", "Dis")},
      {"frmSecurityType_Cre", Twips, 10155, 7950, BorderlessChild,
       byCommand("frmSecurityType_Cre", "mFea", "Security", "Cre")},
      {"frmSecurityType_Dis", Twips, 10155, 7950, BorderlessChild,
       byCommand("frmSecurityType_Dis", "mFea", "Security", "Dis")},
      {"frmCompany_Sel", Twips, 10155, 7950, BorderlessChild, byCommand("frmCompany_Sel", "mComp", "Sel")},
      {"frmCompany_Cre", Layout, 0, 0, FramedChild, byCommand("frmCompany_Cre", "mComp", "Cre")},
      {"frmChangePeriod", Twips, 2535, 1440, BorderlessChild, byCommand("frmChangePeriod", "Period")},
      {"frmGenSetup", Layout, 0, 0, FramedChild, byCommand("frmGenSetup", "mFea", "GenSetup")},
      {"frmBackup", Twips, 7800, 6300, FramedChild, byCommand("frmBackup", "mComp", "Backup")},
      {"frmRestore", Twips, 7800, 6300, FramedChild, byCommand("frmRestore", "mComp", "Restore")},
      {"frmService", Twips, 9600, 7200, FramedChild, byCommand("frmService", "mFea", "Service")},
      {"frmBranch_Pick", Layout, 0, 0, BorderlessPopup, modal<frmBranch_Pick>([] {
         std::optional<clsPickList> none;
         frmBranch_Pick::LoadBranch(none, 0);
       })},
      {"frmBranch_Sel", Layout, 0, 0, BorderlessPopup, modal<frmBranch_Sel>([] { frmBranch_Sel::LoadBranch(2); })},
      {"frmLogin", Layout, 0, 0, BorderlessPopup, modal<frmLogin>([] { frmLogin::LoadUser(); })},
  };
}

}  // namespace

const std::vector<CatalogueScreen>& screenCatalogue() {
  static const std::vector<CatalogueScreen> screens = buildCatalogue();
  return screens;
}
