#pragma once
// Text, date, amount, file and message helpers and the common look of every screen.
// Stateless: every member is static.
#include <QString>
#include "DayNumber.h"
#include "Money.h"

class QWidget;
class QMainWindow;

namespace basekit {
class TitleStrip;
}

class clsUtility {
public:
  // Screen look.
  // First step of every load: common font and colours; popup false centres a child screen in
  // the MDI area at its design size, true centres a popup over the main window.
  static void SetupForm(QWidget* form, bool popup);
  // A small frameless child of fixed size, centred in the MDI area.
  static void SetupSmallForm(QWidget* form);
  // Moves a widget within its parent; arguments in twips, a height or width of 0 keeps it. A
  // place past the parent's edge moves in so the whole widget shows.
  static void PlaceList(QWidget* widget, int left, int top, int height, int width);
  // Frameless, full width at the top of the MDI area, as high as its menu bar.
  static void MenuFormLoad(QWidget* menuWindow);
  // Paints the MDI background (title in colour1, caption line in colour2 under it) and
  // returns the title strip on which the open company's name and period are drawn.
  static basekit::TitleStrip* PaintMdiBackground(QMainWindow* mainWindow, const QString& title,
                                                 const QString& captionLine, quint32 colour1,
                                                 quint32 colour2);
  static void MdiPictureClick(QMainWindow* mainWindow);  // repaints the title strip

  // Messages, through the prompt service. Kinds: 1 information, 2 print question, 4 Yes/No,
  // 5 close question, 6 save confirmation, 7 warning, 8 error; others show as information.
  // True for Yes or OK; *answer receives the answer code.
  static bool ShowMessage(const QString& prompt, int kind, bool flag = true,
                          const QString& title = {}, int* answer = nullptr);
  // Three lines "label sep value", labels padded to one width.
  static void ShowInfoLines(const QString& label1, const QString& sep1, const QString& value1,
                            const QString& label2, const QString& sep2, const QString& value2,
                            const QString& label3, const QString& sep3, const QString& value3,
                            const QString& title = {}, int* answer = nullptr);

  // Text.
  static QString KeyText(const QString& text);   // the match key of every script (match_key.h)
  static QString NormText(const QString& text);  // trimmed, upper case
  static QString PadRight(const QString& text, int width, const QString& fill);  // cuts
  static QString PadLeft(const QString& text, int width, const QString& fill);   // never cuts
  static bool IsBlank(const QString& text);
  static bool IsLatinText(const QString& text);
  static QString FormatAmount(core::Money amount, const QString& mask);
  static QString AmountInWords(core::Money amount, int style = 0);

  // Dates. TextToDate: empty gives 0, unreadable or impossible gives -1.
  static core::DayNumber TextToDate(const QString& text);
  static QString DateToText(core::DayNumber day, int style = 0);  // "dd/mm/yyyy"
  // Completes a typed date between first and last, the month or year not typed taken from
  // defaultDay; "" when it cannot (a day or month of 0 typed is no date).
  static QString FitText(const QString& text, core::DayNumber first, core::DayNumber last,
                         core::DayNumber defaultDay, int mode);
  static core::DayNumber PeriodStart(core::DayNumber day);  // first day of its month
  static core::DayNumber PeriodEnd(core::DayNumber day);    // last day of its month

  // Files.
  static bool MakeFolder(const QString& path);
  static QString WithBackslash(const QString& path);
  static bool FileExists(const QString& path);
  static bool DeleteFiles(const QString& pathOrPattern);
  static QString BrowseFolder(QWidget* owner, const QString& title);

  // Reversible, length-preserving hiding of stored passwords (not security).
  static QString EncodePassword(const QString& text);
  static QString DecodePassword(const QString& text);
};
