/*
 * Builds the table of screens once and gives each row a function that brings its screen up, passes
 * it to the caller's look and, except for the standing main and menu windows, takes it away again.
 * Ordinary screens are started and then searched for by object name, while modal ones block their
 * starter, so the look has to be arranged beforehand and run from inside the wait. The openers
 * read gCompany, gCnnStr and gLoanSetup when a row is opened, not when the table is built, so a
 * company must be open by then. Some rows add borrowers and loans to that company's book to have
 * something to show.
 */
#include "screen_catalogue.h"

#include <cmath>
#include <optional>
#include <QApplication>
#include <QImage>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include "CaptureFormatDialog.h"
#include "CapturePreview.h"
#include "Mdi.h"
#include "MdiMen.h"
#include "SimulatedCamera.h"
#include "WhenShown.h"
#include "clsCam.h"
#include "clsFingerPrint.h"
#include "clsLoanSetup.h"
#include "clsPickList.h"
#include "frmAccLedger_Cre.h"
#include "dialog_steps.h"
#include "command_dispatcher.h"
#include "clsGenCompany.h"
#include "company_book.h"
#include "frmAccVoucher_Cre.h"
#include "frmAccVoucher_Dis.h"
#include "frmBillBreak.h"
#include "enquiry_windows.h"
#include "frmLoanClosedList.h"
#include "frmLoadMobileData.h"
#include "frmPartyLoanList.h"
#include "frmPrintVoucher.h"
#include "clsBills.h"
#include "globals.h"
#include "frmAccBankRecEntry.h"
#include "frmAccBankRecReport.h"
#include "frmBranch_Pick.h"
#include "frmBranch_Sel.h"
#include "frmBranch_Sel1.h"
#include "frmCapture.h"
#include "frmFpVerificationDialog.h"
#include "frmLogin.h"
#include "frmPrintPreview.h"
#include "frmShowPhoto.h"
#include "frmSplash.h"
#include "globals.h"
#include "helpers.h"
#include "report_openers.h"
#include "screen_host.h"

namespace {

using Look = std::function<void(QWidget&)>;
using Opener = std::function<void(const Look&)>;

// Lets the screen lay itself out and take its first focus, and lets closed ones go.
void settle() {
  // The order matters: the first pass handles pending show, layout and focus events.
  // processEvents() leaves deferred deletions alone when no event loop is running above it, so
  // these are sent by hand, with a null receiver meaning every object. The last pass handles
  // whatever the deletions posted.
  QApplication::processEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
}

// Finds a screen among all live widgets, children included, so the name alone is not enough: it
// must also be visible and set to delete itself on close. Returns null when the command or opener
// brought nothing up, and the callers then skip the look.
QWidget* shownScreen(const QString& name) {
  for (QWidget* widget : QApplication::allWidgets())
    if (widget->objectName() == name && widget->isVisible() && widget->testAttribute(Qt::WA_DeleteOnClose))
      return widget;
  return nullptr;
}

// The name must equal both the screen's objectName and the table row's name, or the screen is
// opened but never found, looked at or closed. The lambda copies the part pointers, not their
// text, so pass string literals or other text that outlives the table.
Opener byCommand(const QString& name, const char* part1, const char* part2 = "", const char* part3 = "") {
  return [=](const Look& look) {
    // Commands come from the menus, so the main window is the active one.
    Mdi::instance().activateWindow();
    // Activation arrives as events, so it is given time to take effect before the command runs.
    settle();
    // Made afresh on every run, so nothing done to these strings during one opening carries over
    // to the next.
    QString second = QString::fromLatin1(part2);
    QString third = QString::fromLatin1(part3);
    MenuClick(QString::fromLatin1(part1), second, third);
    settle();
    // A command that shows no such screen is passed over quietly: look is not called, and a caller
    // who needs to know must notice that itself.
    if (QWidget* screen = shownScreen(name)) {
      look(*screen);
      closeScreen(screen);
    }
    // Runs whether or not a screen was found, so a closed one is really deleted before the next
    // row is opened.
    settle();
  };
}

// A screen another screen opens: started by its opener from the main window.
Opener byOpener(const QString& name, std::function<void()> start) {
  // Takes the same road as byCommand, with start in place of the menu command. start has to return
  // once the screen is up; one that waits in a modal loop belongs in modal() or insideModal(),
  // since the search comes only after it.
  return [=](const Look& look) {
    Mdi::instance().activateWindow();
    settle();
    start();
    settle();
    if (QWidget* screen = shownScreen(name)) {
      look(*screen);
      closeScreen(screen);
    }
    settle();
  };
}

// The cash group's books over the company's year, as the reports drill into them.
accountreports::LedgerSelection cashGroupBooks() {
  // Called from inside the openers, so the dates are those of the company open at that moment.
  // Each call returns its own copy, which a row may narrow, as the frmLedgerDaily row does.
  accountreports::LedgerSelection selection;
  selection.isGrp = true;
  selection.ledSno = 22;
  selection.ledName = QStringLiteral("Cash-in-Hand");
  selection.fromDt = gCompany->YearFrom();
  selection.toDt = gCompany->YearTo();
  return selection;
}

// A modal popup: looked at from inside its own wait, then left with Esc's road.
template <class Popup>
Opener modal(std::function<void()> start) {
  // start does not return while the popup is up, so the polling is set going first and its timer
  // fires inside the popup's own event loop. look can be held by reference because this call
  // outlasts the whole wait.
  return [start](const Look& look) {
    // Owns the pending timer shots. If start returns without ever showing the popup, a shot is
    // still waiting; it is dropped when context is destroyed, so it cannot run later on locals
    // that are gone.
    QObject context;
    // Each call arms one 5 ms shot. A shot that finds no visible popup arms the next and ends; the
    // one that finds it looks, cancels and arms no more, so look runs at most once per opening.
    // The lambda refers to poll itself, which therefore has to live until start and settle are
    // done.
    std::function<void()> poll = [&] {
      QTimer::singleShot(5, &context, [&] {
        Popup* popup = Popup::current();
        if (!popup || !popup->isVisible()) return poll();
        // Visible does not yet mean laid out and painted, so waiting events are handled before the
        // look.
        QApplication::processEvents();
        look(*popup);
        // Ends the popup's wait so that start can return; without it the opener would hang here.
        popup->cancel();
      });
    };
    poll();
    start();
    settle();
  };
}

// Takes a function rather than a widget, so that building the table does not create the window;
// that can happen only when the row is opened. The window is left open after the look, because the
// rest of the program goes on using it.
Opener existing(QWidget& (*screen)()) {
  return [screen](const Look& look) {
    settle();
    look(screen());
  };
}

// The splash lives on the stack and goes when this returns, so it must not be passed to
// closeScreen or kept by look.
void lookAtSplash(const Look& look) {
  frmSplash splash;
  splash.show();
  settle();
  look(splash);
}

// The preview is at hand through instance(), so there is no search by name and look is called
// unconditionally.
void lookAtPreview(const Look& look) {
  frmPrintPreview* preview = frmPrintPreview::instance();
  preview->Show();
  settle();
  look(*preview);
  closeScreen(preview);
  settle();
}

// Runs start, which waits in a modal dialog over the main window; the steps run on the dialog
// once it shows and must close it.
template <class Dialog>
void insideModal(const std::function<void(Dialog&)>& steps, const std::function<void()>& start) {
  Mdi::instance().activateWindow();
  settle();
  // Must be set up before start, which holds until the dialog closes, and must stay in scope until
  // then. If steps leave the dialog open, start never returns.
  const testsupport::WhenShown<Dialog> inside(steps);
  start();
  settle();
}

// The capture window on a simulated 320 x 240 camera: the steps run inside its modal wait, then
// it is left as Exit leaves it.
void onCaptureWindow(const std::function<void(frmCapture&)>& steps) {
  photocap::SimulatedCamera camera;
  // Formats count from zero, so 1 picks the second of the three, 320 x 240.
  camera.setFormat(1);  // of 160 x 120, 320 x 240 and 640 x 480
  insideModal<frmCapture>(
      [&](frmCapture& window) {
        steps(window);
        // Closes the window after the steps whatever they did, even if they never looked, so
        // CaptureImage can return.
        window.close();
      },
      [] { clsCam().CaptureImage(); });
}

// Waits up to 2000 ms with events running, so frames can arrive meanwhile. Capwnd() is tested
// before its frame because it may still be null. On a timeout look is skipped, and onCaptureWindow
// still closes the window.
void lookAtCapture(const Look& look) {
  onCaptureWindow([&](frmCapture& window) {
    // The window is looked at once the preview shows the camera's first frame.
    if (QTest::qWaitFor([&] { return window.Capwnd() && !window.Capwnd()->frame().isNull(); }, 2000))
      look(window);
  });
}

void lookAtCaptureFormat(const Look& look) {
  // Two waits are nested here: the steps run inside the capture window's wait and open the format
  // dialog from its menu. The dialog is rejected first, then trigger() returns and onCaptureWindow
  // closes the window beneath.
  onCaptureWindow([&](frmCapture& window) {
    // Armed before trigger(), which has to hold until the dialog closes, since this watcher goes
    // out of scope straight after it.
    const testsupport::WhenShown<photocap::CaptureFormatDialog> format([&](photocap::CaptureFormatDialog& dialog) {
      look(dialog);
      dialog.reject();
    });
    window.mnuFormat()->trigger();
  });
}

// A fingerprint dialog is closed directly, whatever its Close button would ask first.
template <class Dialog>
void lookAndClose(const Look& look, const std::function<void()>& start) {
  insideModal<Dialog>(
      [&](Dialog& dialog) {
        look(dialog);
        dialog.done(QDialog::Rejected);
      },
      start);
}

void lookAtEnrollment(const Look& look) {
  // Not used by name; it is held so that the reader exists before the dialog opens and until it
  // has closed. The three variables below only satisfy the call, as the dialog is rejected and
  // their contents are dropped.
  const thumbcap::simulator::VirtualReader reader;
  lookAndClose<frmFpEnrollmentDialog>(look, [] {
    std::shared_ptr<clsTemplates> templates;
    int maxCount = 0;
    int mask = 0;
    clsFingerPrint().EnrollFingerPrint(templates, maxCount, mask);
  });
}

// Verification shows only with an enrolled print to compare: the right index is enrolled first.
void lookAtVerification(const Look& look) {
  // Filled by the enrolment below and then read by the verification, so these outlive the inner
  // block.
  std::shared_ptr<clsTemplates> templates;
  int maxCount = 0;
  int mask = 0;
  {
    // Confined to its own block, so the first reader is gone before the second is made for the
    // verification.
    const thumbcap::simulator::VirtualReader reader;
    insideModal<frmFpEnrollmentDialog>(
        [&](frmFpEnrollmentDialog& dialog) {
          thumbcap::simulator::enrollFinger(dialog, reader, 7, QStringLiteral("right-index"));
          // Accepted, where lookAndClose uses Rejected, because this time the enrolled print is
          // wanted back in templates and mask.
          dialog.done(QDialog::Accepted);
        },
        [&] { clsFingerPrint().EnrollFingerPrint(templates, maxCount, mask); });
  }
  // The mask started at zero, so zero here means no finger was enrolled. There is then nothing to
  // compare, and the row ends without a look.
  if (mask == 0) return;
  const thumbcap::simulator::VirtualReader reader;
  lookAndClose<frmFpVerificationDialog>(
      look, [&] { clsFingerPrint().VerifyFingerPrint(templates, QStringLiteral("right index")); });
}

// A party photo from a photo folder of its own; the loan settings keep their folder.
void lookAtPhoto(const Look& look) {
  // Deletes the folder and the photo in it when this function returns, by which time the loan
  // settings point to their former folder again.
  QTemporaryDir folder;
  QImage photo(320, 400, QImage::Format_RGB888);
  photo.fill(QColor(0x80, 0x90, 0xA0));
  // Leaves before the settings are touched, so a failed save has nothing to put back.
  if (!photo.save(folder.filePath(QStringLiteral("P001.bmp")), "BMP")) return;
  const QString kept = gLoanSetup->ImagePath();
  gLoanSetup->setImagePath(folder.path() + QLatin1Char('/'));
  lookAndClose<frmShowPhoto>(look, [] { frmShowPhoto::ShowPhoto(QStringLiteral("P001.bmp"), QStringLiteral("Gallery")); });
  gLoanSetup->setImagePath(kept);
}

// The party loan picker shows only for a borrower with several live loans: one more borrower
// with two loans on the open company each time.
// A screen other screens open as a new window with its properties set.
template <class Screen>
Opener newWindow(std::function<void(Screen&)> setUp) {
  // Keeps the reference newScreen returns, so no search by name is needed. setUp runs before
  // showScreen, so the properties are in place when the screen first appears.
  return [setUp](const Look& look) {
    Mdi::instance().activateWindow();
    settle();
    Screen& screen = newScreen<Screen>();
    setUp(screen);
    showScreen(&screen);
    settle();
    look(screen);
    closeScreen(&screen);
    settle();
  };
}

// Serves as the start of modal(), so the last call blocks until the poll there cancels the picker.
// The counter gives PICK1, PICK2 and so on, so opening the row again in the same run does not
// reuse an id.
void pickAmongTwoLoans() {
  static int borrowers = 0;
  devtools::CompanyBook book(gCnnStr);
  const QString id = QStringLiteral("PICK%1").arg(++borrowers);
  int party = 0;
  try {
    const int area = book.addArea(devtools::MainBranch, id, 1, 3);
    party = book.addParty(devtools::MainBranch, id, QStringLiteral("Picker ") + id, QString(), area,
                          devtools::PrimaryGroup);
    // The two loans fall on the first and second day of the company's year, both before the
    // YearTo() the picker is asked for.
    for (int i = 0; i < 2; ++i)
      book.issueLoan(devtools::LoanTerms{.partySno = party, .date = gCompany->YearFrom() + i});
  } catch (const devtools::BookError&) {
    // modal() is still polling at this point; its pending shot is dropped when the opener returns.
    return;  // never shown, so never looked at
  }
  frmPartyLoanList().GetPartyLoanSno(party, gCompany->YearTo(), 0);
}

// A screen no command opens, shown new and closed after the look.
template <class Screen>
void lookAtNew(const Look& look) {
  // Has the signature of an Opener, so the table can name it directly, without a function that
  // builds a lambda. Use newWindow instead when the screen needs properties set before it shows.
  Mdi::instance().activateWindow();
  auto& screen = newScreen<Screen>();
  showScreen(&screen);
  settle();
  look(screen);
  closeScreen(&screen);
  settle();
}

// The break-up of 1000.00 credited to the cash ledger, kept bill by bill for the look.
void breakUpCash() {
  // The popup is local, so modal() reaches it through frmBillBreak::current() while
  // LoadBillDetails waits. The bills it may hand back are dropped on return.
  frmBillBreak popup;
  std::shared_ptr<clsBills> bills;
  popup.LoadBillDetails(1, 2, QStringLiteral("Cash"), true, QStringLiteral("1"), gCompany->YearFrom(), 0,
                        core::Money::fromUnits(1000), bills);
}

// One more borrower with a loan on the open company, for the enquiry screens; zeros when the
// book refused them.
struct GalleryLoan {
  // Zero means no borrower or loan was made; galleryLoan returns both numbers set or both zero.
  int party = 0;
  int loan = 0;
};
// Every call adds another borrower, ENQ1, then ENQ2, so call it from inside an opener and never
// while the table is being built. A row that needs both party and loan should call it once and
// keep the result.
GalleryLoan galleryLoan() {
  static int borrowers = 0;
  devtools::CompanyBook book(gCnnStr);
  const QString id = QStringLiteral("ENQ%1").arg(++borrowers);
  GalleryLoan made;
  try {
    const int area = book.addArea(devtools::MainBranch, id, 1, 3);
    made.party = book.addParty(devtools::MainBranch, id, QStringLiteral("Enquirer ") + id, QString(), area,
                               devtools::PrimaryGroup);
    made.loan = book.issueLoan(devtools::LoanTerms{.partySno = made.party, .date = gCompany->YearFrom()});
  } catch (const devtools::BookError&) {
    // Returns a fresh value, not made: if the party was added as number 57 and issueLoan then
    // failed, made would hold 57 and 0, a borrower without the loan the screens expect.
    return {};
  }
  return made;
}

// A row gives name, sizing, width and height in twips, frame and opener; the sizes are 0 where the
// sizing does not use them. Openers are only stored here, but the frmAccLedger_Cre size is worked
// out at once: a ScreenRatioX() of 1.28 gives 8400 * 1.28 = 10752 twips, and a later change of
// screen does not alter it.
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
         // An empty optional, so no pick list is handed in. It is a named local made anew for each
         // opening.
         std::optional<clsPickList> none;
         frmBranch_Pick::LoadBranch(none, 0);
       })},
      {"frmBranch_Sel", Layout, 0, 0, BorderlessPopup, modal<frmBranch_Sel>([] { frmBranch_Sel::LoadBranch(2); })},
      {"frmLogin", Layout, 0, 0, BorderlessPopup, modal<frmLogin>([] { frmLogin::LoadUser(); })},
      {"frmLoanPayment_Cre", Twips, 10800, 7200, FramedChild,
       byCommand("frmLoanPayment_Cre", "mEntry", "LoanPayment", "Cre")},
      {"frmLoanPayment_Dis", Twips, 11880, 7200, FramedChild,
       byCommand("frmLoanPayment_Dis", "mEntry", "LoanPayment", "Dis")},
      {"frmLoanReceipt_Cre", Twips, 11880, 7200, FramedChild,
       byCommand("frmLoanReceipt_Cre", "mEntry", "LoanReceipt", "Cre")},
      {"frmLoanReceipt_Dis", Twips, 10800, 7200, FramedChild,
       byCommand("frmLoanReceipt_Dis", "mEntry", "LoanReceipt", "Dis")},
      {"frmPartyLoanList", Layout, 0, 0, BorderlessPopup, modal<frmPartyLoanList>(pickAmongTwoLoans)},
      {"frmCapture", FitsPicture, 2640, 2160, Window, lookAtCapture},
      {"CaptureFormatDialog", Layout, 0, 0, Window, lookAtCaptureFormat},
      {"frmFpEnrollmentDialog", Twips, 7515, 5250, BorderlessPopup, lookAtEnrollment},
      {"frmFpVerificationDialog", Twips, 4920, 2085, BorderlessPopup, lookAtVerification},
      {"frmBranch_Cre", Twips, 7200, 6000, FramedChild, byCommand("frmBranch_Cre", "mFea", "Branch", "Cre")},
      {"frmBranch_Dis", Twips, 11000, 6500, FramedChild, byCommand("frmBranch_Dis", "mFea", "Branch", "Dis")},
      {"frmLoanSetup", Twips, 10155, 7950, BorderlessChild, byCommand("frmLoanSetup", "mFea", "LoanSetup")},
      {"frmLoanImport", Twips, 6600, 4200, FramedChild, byCommand("frmLoanImport", "mFea", "ImportLoan")},
      {"frmLoanCollectionList", Twips, 10155, 7950, BorderlessChild,
       byCommand("frmLoanCollectionList", "mRep", "CollectionList")},
      {"frmLoanPendingReport", Twips, 10155, 7950, BorderlessChild,
       byCommand("frmLoanPendingReport", "mRep", "PendingReport")},
      {"frmLoanCollectionPrint", Twips, 10155, 7950, BorderlessChild,
       byCommand("frmLoanCollectionPrint", "mRep", "CollectionPrint")},
      {"frmLoanImpExpMachine1", Twips, 10155, 7950, BorderlessChild,
       byCommand("frmLoanImpExpMachine1", "mRep", "ImportExport", "HandHeld2")},
      {"frmLoanImpExpMachine2", Twips, 10155, 7950, BorderlessChild,
       byCommand("frmLoanImpExpMachine2", "mRep", "ImportExport", "Machine")},
      {"frmSetAside", Twips, 10155, 7200, FramedChild, byCommand("frmSetAside", "mRep", "ImportExport", "SetAside")},
      {"frmShowPhoto", Twips, 2130, 2085, Window, lookAtPhoto},
      {"frmBranch_Sel1", Layout, 0, 0, BorderlessPopup, modal<frmBranch_Sel1>([] {
         // Starting values for the call. They are local to this opening, so whatever the popup
         // leaves in them is dropped.
         int branch = 0;
         QString name = QStringLiteral("All Branches");
         frmBranch_Sel1::GetBranch(branch, name);
       })},
      {"frmArea_Cre", Twips, 7800, 5400, FramedChild, byCommand("frmArea_Cre", "mMas", "Area", "Cre")},
      {"frmArea_Dis", Twips, 11000, 6500, FramedChild, byCommand("frmArea_Dis", "mMas", "Area", "Dis")},
      {"frmParty_Cre", Twips, 9600, 7400, FramedChild, byCommand("frmParty_Cre", "mMas", "Party", "Cre")},
      {"frmParty_Dis", Twips, 10155, 7950, BorderlessChild, byCommand("frmParty_Dis", "mMas", "Party", "Dis")},
      {"frmAlter", Twips, 6600, 4200, FramedChild, byCommand("frmAlter", "mMas", "Party", "Alt")},
      {"frmLoanAreaIndex", Twips, 10155, 7200, FramedChild, byCommand("frmLoanAreaIndex", "mMas", "SetIndex")},
      {"frmGroup_Cre", Twips, 7200, 6000, FramedChild, byCommand("frmGroup_Cre", "mMas", "Group", "Cre")},
      {"frmGroup_Dis", Twips, 11000, 6500, FramedChild, byCommand("frmGroup_Dis", "mMas", "Group", "Dis")},
      // Laid out for a 12000 x 9000 desktop and scaled to the screen in use.
      {"frmAccLedger_Cre", Twips, static_cast<int>(std::lround(8400 * ScreenRatioX())),
       frmAccLedger_Cre::designHeightTwips(), FramedChild,
       byCommand("frmAccLedger_Cre", "mMas", "Ledger", "Cre")},
      {"frmAccLedger_Dis", Twips, 10155, 7200, FramedChild, byCommand("frmAccLedger_Dis", "mMas", "Ledger", "Dis")},
      {"frmAccLedGrp_Cre", Twips, 7800, 5400, FramedChild,
       byCommand("frmAccLedGrp_Cre", "mMas", "LedgerGrp", "Cre")},
      {"frmAccLedGrp_Dis", Twips, 10155, 7200, FramedChild,
       byCommand("frmAccLedGrp_Dis", "mMas", "LedgerGrp", "Dis")},
      {"frmAccountsType", Twips, 3300, 1800, BorderlessChild, byCommand("frmAccountsType", "Acctype")},
      {"frmAccSetup", Twips, 6900, 6600, FramedChild, byCommand("frmAccSetup", "mFea", "AccSetup")},
      {"frmVchSeries_Cre", Twips, 10155, 7200, FramedChild, byCommand("frmVchSeries_Cre", "mFea", "Series", "Cre")},
      {"frmVchSeries_Dis", Twips, 11000, 6500, FramedChild, byCommand("frmVchSeries_Dis", "mFea", "Series", "Dis")},
      {"frmAccBankRecEntry", Twips, 10155, 7200, BorderlessChild, newWindow<frmAccBankRecEntry>([](auto& entry) {
         entry.setBankName(QStringLiteral("State Bank"));
         entry.setClearType(2);
       })},
      {"frmAccBankRecReport", Twips, 10155, 7200, BorderlessChild,
       newWindow<frmAccBankRecReport>([](auto& statement) { statement.setBankName(QStringLiteral("State Bank")); })},
      {"frmAccVoucher_Cre", Twips, 10155, 7950, BorderlessChild,
       byCommand("frmAccVoucher_Cre", "mEntry", "Vch", "Cre")},
      {"frmAccVoucher_Dis", Twips, 10155, 7950, BorderlessChild,
       byCommand("frmAccVoucher_Dis", "mEntry", "Vch", "Dis")},
      {"frmBillBreak", Twips, 6705, 1605, BorderlessPopup, modal<frmBillBreak>(breakUpCash)},
      {"frmPrintVoucher", Twips, 10155, 7950, BorderlessChild, lookAtNew<frmPrintVoucher>},
      {"frmAccDayBook", Twips, 10155, 7950, BorderlessChild, byCommand("frmAccDayBook", "mRep", "Daybook")},
      {"frmLedgerVoucher", Twips, 10155, 7950, BorderlessChild, byOpener("frmLedgerVoucher", [] {
         // Window needs its namespace here, because the using enum above makes a bare Window mean
         // ScreenFrame::Window.
         accountreports::showLedgerVoucher(cashGroupBooks(), accountreports::Window::New);
       })},
      {"frmLedgerDaily", Twips, 10155, 7950, BorderlessChild, byOpener("frmLedgerDaily", [] {
         accountreports::LedgerSelection days = cashGroupBooks();
         // Cuts the year down to ten days counting both ends: from the 1st, adding 9 gives the
         // 10th. Only this copy changes.
         days.toDt = days.fromDt + 9;
         accountreports::showLedgerDaily(days, accountreports::Window::New);
       })},
      {"frmLedgerMonthly", Twips, 10155, 7950, BorderlessChild, byOpener("frmLedgerMonthly", [] {
         accountreports::showLedgerMonthly(cashGroupBooks(), accountreports::Window::New);
       })},
      {"frmExportTally", Twips, 10155, 7950, BorderlessChild, byCommand("frmExportTally", "mFea", "TallyExport")},
      {"frmOutStandingLedger", Twips, 10155, 7950, BorderlessChild,
       byCommand("frmOutStandingLedger", "mRep", "OutStand", "Receivables")},
      {"frmOutStandingGroup", Twips, 10155, 7950, BorderlessChild, byOpener("frmOutStandingGroup", [] {
         accountreports::showGroupOutstanding(1, QStringLiteral("Primary"), 0);
       })},
      {"frmProfitLoss", Twips, 10155, 7950, BorderlessChild, byCommand("frmProfitLoss", "mRep", "ProfitLoss")},
      {"frmBalanceSheet", Twips, 10155, 7950, BorderlessChild, byCommand("frmBalanceSheet", "mRep", "Balancesheet")},
      {"frmTrialBalance", Twips, 10155, 7950, BorderlessChild, byCommand("frmTrialBalance", "mRep", "Trailbalance")},
      {"frmLoanSummary", Twips, 10155, 7950, BorderlessChild,
       byOpener("frmLoanSummary", [] { ShowLoanSummary(galleryLoan().loan, gCompany->lDo()); })},
      {"frmLoanPartyHistory", Twips, 10155, 7950, BorderlessChild,
       byOpener("frmLoanPartyHistory", [] { ShowPartyHistory(galleryLoan().party, gCompany->lDo()); })},
      {"frmLoanBusinessStatus", Twips, 10155, 7950, BorderlessChild,
       byCommand("frmLoanBusinessStatus", "mRep", "BusinessStatus", "Daily")},
      {"frmLoanAnalysis", Twips, 10155, 7950, BorderlessChild, byCommand("frmLoanAnalysis", "mRep", "LoanAnalysis")},
      {"frmLoanClosedList", Twips, 10155, 7950, BorderlessChild, byOpener("frmLoanClosedList", [] {
         // Both dates are set before showScreen, so the list opens on the company's whole year.
         // byOpener then finds it by name and closes it.
         auto& list = sharedScreen<frmLoanClosedList>();
         list.setFromDt(gCompany->YearFrom());
         list.setToDt(gCompany->YearTo());
         showScreen(&list);
       })},
      {"frmPartyAnalysis", Twips, 10155, 7950, BorderlessChild, byCommand("frmPartyAnalysis", "mRep", "PartyAnalysis")},
      {"frmLoanImpExpMachine", Twips, 7680, 7200, BorderlessChild,
       byCommand("frmLoanImpExpMachine", "mRep", "ImportExport", "HandHeld")},
      {"frmLoanImpExpMobile", Twips, 10155, 7950, BorderlessChild,
       byCommand("frmLoanImpExpMobile", "mRep", "ImportExport", "Mobile")},
      {"frmLoanExport", Twips, 5415, 2880, BorderlessChild, byCommand("frmLoanExport", "mFea", "ExportLoan")},
      {"frmLoadMobileData", Twips, 4485, 1605, BorderlessPopup,
       modal<frmLoadMobileData>([] { frmLoadMobileData().LoadMobileData(); })},
  };
}

}  // namespace

const std::vector<CatalogueScreen>& screenCatalogue() {
  // Built on the first call and kept until the program ends, so callers may hold the reference and
  // all see the same rows.
  static const std::vector<CatalogueScreen> screens = buildCatalogue();
  return screens;
}
