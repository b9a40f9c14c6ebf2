/*
 * Gathers small services the screens share: rights, entry dates, menus, error logging, text
 * filling and screen measures. Most answers are drawn from the globals, so they change with the
 * login and the open company. Failures meet in LogError, which writes the log line and decides
 * whether the user sees a message.
 */
#include "helpers.h"
#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <stdexcept>
#include "EditGrid.h"
#include "MdiMen.h"
#include "clsAppUser.h"
#include "clsGenCompany.h"
#include "schema/clsGenSetup.h"
#include "clsMenu.h"
#include "entry_date_check.h"
#include "busy_pointer.h"
#include "clsUtility.h"
#include "globals.h"
#include "load_progress.h"
#include "product.h"
#include "program_folder.h"
#include "twips.h"

bool CheckRights(const QString& key) {
  if (gUserSno <= 2) return true;
  if (!gCurUser) return false;
  // A key missing from the user's rights counts as refused.
  const clsRight* right = gCurUser->SecurityType().Rights().Find(key);
  return right && right->Allowed();
}

// CheckRights lets number 0 through, so the time before login has to be ruled out here.
bool MayReplaceCompanyDatabase(const QString& key) { return gUserSno >= 1 && CheckRights(key); }

EntryDateLimits currentEntryDateLimits() {
  // The limits need the user's access level. ValidateEntryDate catches this, logs it and refuses
  // the date.
  if (!gCurUser) throw std::runtime_error("No user is logged in");
  EntryDateLimits limits;
  limits.bookFrom = gCompany->BookFrom();
  limits.yearFrom = gCompany->YearFrom();
  limits.yearTo = gCompany->YearTo();
  limits.today = core::toDayNumber(QDate::currentDate());
  limits.lockedUpto = gGenSetup->LockedUpto();
  limits.daysForBackDt = gGenSetup->DaysForBackDt();
  limits.accessLevel = gCurUser->SecurityType().AccessLevel();
  return limits;
}

bool ValidateEntryDate(const QString& text, bool isOpening, bool isAlter) {
  try {
    const auto refusal = checkEntryDate(text, isOpening, isAlter, currentEntryDateLimits());
    if (!refusal) return true;
    clsUtility::ShowMessage(refusal->message, refusal->kind, true, QString());
    return false;
  } catch (const std::exception& error) {
    LogError(QString::fromUtf8(error.what()), QString(), QString(), true);
    return false;
  }
}

void ReloadMenus() {
  // The entries are added before LoadMenu switches them by access level.
  gMenu->AddMenu(MdiMen::instance().Men());
  // Without an open company and a logged-in user the menus stay off, as before any login.
  if (gCurUser && gUserSno > 0 && !gCnnStr.isEmpty())
    gMenu->LoadMenu(gCurUser->SecurityType().AccessLevel(), true);
  else
    gMenu->LoadMenu(0, false);
  gMenu->LoadMenuSetup();
}

void LogError(const QString& description, const QString& objectName, const QString& procLabel,
              bool show) {
  // Put back first, so a message does not come up under the busy pointer.
  setMousePointer(0);
  // A load its user stopped fails as stopped: no error to keep or show.
  if (vorn::LoadProgress::anyStopped()) return;
  appendErrorLine(description, objectName, procLabel);
  // The log line is written for each failure that gets here; only the message is held back after
  // the first. With show false the first-failure question is not even asked.
  if (show && vorn::LoadProgress::firstFailureToSay()) clsUtility::ShowMessage(description, 1, true, product::name());
}

void appendErrorLine(const QString& description, const QString& objectName, const QString& procLabel) {
  QFile log(basekit::programFolder() + QStringLiteral("/ErrList.Txt"));
  // When the file cannot be opened the line is dropped without a word, since reporting it through
  // LogError would lead straight back here.
  if (log.open(QIODevice::Append)) {
    const QString line = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat) +
                         u'\t' + clsUtility::PadRight(objectName, 28, QStringLiteral(" ")) + u'\t' +
                         clsUtility::PadRight(procLabel, 20, QStringLiteral(" ")) + u'\t' +
                         description + QStringLiteral("\r\n");
    log.write(line.toUtf8());
  }
}

bool HasAccReport() { return false; }

void ClearEditGrid(vorn::EditGrid& grid) {
  // Hidden while its rows are reworked, so the steps in between are not seen.
  grid.setVisible(false);
  grid.setRows(2);
  for (int row = 1; row < grid.Rows(); ++row) {
    for (int col = 0; col < grid.Cols(); ++col) {
      grid.setTextMatrix(row, col, QString());
      grid.setEditText(QString());
      grid.setFooterText(col, QString());
    }
    grid.RemoveRow(row);
  }
  grid.setVisible(true);
}

QString ZeroFill(const QString& text, int length) {
  if (text.size() >= length) return text;
  // "42" to length 5 takes three zeros and gives "00042". One call can add at most ten, the length
  // of the literal.
  return QStringLiteral("0000000000").right(length - text.size()) + text;
}

QString AppendComma(const QString& text) {
  if (text.trimmed().isEmpty()) return {};
  // "Main Road" becomes "Main Road,", and text already ending in a comma stays as it is. Blank
  // text gives an empty string, so no lone comma appears.
  if (!text.endsWith(u',')) return text + u',';
  return text;
}

namespace {
QSize screenPixels() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->geometry().size() : QSize();
}
}  // namespace

float ScreenRatioX() {
  // At 96 dots per inch a pixel is 15 twips, so a width of 800 pixels gives 1.0 and 1024 gives
  // 1.28.
  return static_cast<float>(basekit::pixelsToTwips(screenPixels().width(), basekit::Axis::Horizontal)) /
         12000.0F;
}

float ScreenRatioY() {
  return static_cast<float>(basekit::pixelsToTwips(screenPixels().height(), basekit::Axis::Vertical)) /
         9000.0F;
}

// The answer is the full path with links and dots resolved, not a shortened one. A folder or a
// missing file gives an empty string.
QString ShortPathName(const QString& longPath) {
  if (longPath.isEmpty()) return QString();
  const QFileInfo file(longPath);
  if (!file.isFile()) return QString();
  return file.canonicalFilePath();
}
