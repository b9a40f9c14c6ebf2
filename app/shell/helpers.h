#pragma once
// The routines every screen calls: rights test, entry date check, error log and small text
// helpers.
#include <QString>

namespace vorn {
class EditGrid;
}

// Whether the logged-in user holds a menu key or sub-right key. Always true before login and
// for the built-in users 1 and 2; a key the user's security type lacks is refused.
bool CheckRights(const QString& key);

// Whether the current user may replace or delete an existing company database: a built-in
// user, or a logged-in user holding the key. Unlike CheckRights, nobody may before login.
bool MayReplaceCompanyDatabase(const QString& key);

// Checks a typed entry date against the open company's period, books-from date, lock date and
// the user's back-dating limit; shows the refusal and answers false.
bool ValidateEntryDate(const QString& text, bool isOpening, bool isAlter);
// The limits that check applies, as they stand for the open company and the logged-in user;
// throws std::runtime_error when no user is logged in.
struct EntryDateLimits;
EntryDateLimits currentEntryDateLimits();

// Appends a line to "ErrList.Txt" in the program folder and, when show is set, shows the text
// titled with the product name, unless the load running said a failure already (a load says
// its failure once). Ends any busy pointer. Does nothing else while a load its user stopped is
// ending (its failure is the stop).
void LogError(const QString& description, const QString& objectName, const QString& procLabel,
              bool show);

// The line LogError appends, alone: no box and no pointer change (usable off the window thread).
void appendErrorLine(const QString& description, const QString& objectName, const QString& procLabel);

// Whether the outside inventory report library is installed; it never is on this platform.
bool HasAccReport();

// Empties an editable grid down to its header and one empty data row.
void ClearEditGrid(vorn::EditGrid& grid);

// The text left-filled with zeros up to length, with at most ten zeros.
QString ZeroFill(const QString& text, int length);

// Rebuilds and re-enables the menus for the current user and the open company's switches; with
// no company open or no user logged in, the menus as before any login. Also what brings the menus
// back when a screen that switched them off (backup, restore) closes.
void ReloadMenus();

// The text with a comma after it; blanks only give an empty text.
QString AppendComma(const QString& text);

// The screen's width in twips over 12000 and its height in twips over 9000: the factors by
// which places laid out for an 800 x 600 screen are scaled to the screen in use.
float ScreenRatioX();
float ScreenRatioY();

// The short form of an existing file's path for the routines that need one: on this platform
// the absolute canonical path, whatever its length (there are no 8.3 names); empty when no file
// is there.
QString ShortPathName(const QString& longPath);
