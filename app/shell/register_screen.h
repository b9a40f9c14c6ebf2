#pragma once
// The frame every register screen shares: its grid, the count line and its buttons; Enter on a
// row alters the record, F1-F12 go to the menu bar, and the list is filled on first showing and
// again, when the window becomes active, whenever a change was stored since (StoredRowsMark: a
// save or delete here, from the register itself, or at another desk) or a save raised
// gReloadLists.
//
// A load reads the versions of the records it may list first (listedRows, ListedRowVersions):
// a delete from a row hands listedVersions to the record it deletes, which compares them inside
// the delete's own transaction.
//
// Two kinds: the user and security type registers have a lone "&Delete" button and close on Esc
// at once; the master registers (branches, areas, groups, parties) have "&Refresh", "&Print" and
// "&Delete" (indexes 0 to 2), ask the close question on Esc, keep their column layout under
// gMsfSettingsKey and print the list under the company's print name.
#include <functional>
#include <QWidget>
#include <optional>
#include "control_array.h"
#include "listed_row_versions.h"
#include "register_grid.h"
#include "screen_host.h"
#include "stored_rows_mark.h"

class QLabel;
namespace vorn {
class Msf;
class CmdButton;
}

class RegisterScreen : public QWidget {
  Q_OBJECT

public:
  enum class Kind { Plain, Master };
  enum Button { RefreshButton = 0, PrintButton = 1, DeleteButton = 2 };

  vorn::Msf* grid() const { return msf_; }
  QLabel* countLabel() const { return lbCount_; }
  vorn::CmdButton* deleteButton() const { return cmd_; }
  // A master register's button by index; throws for the plain kind.
  vorn::CmdButton& Cmd(int index) const;
  bool loaded() const { return filled_; }

  // Loads the list again: the change mark and the rows' versions taken first.
  void LoadData();
  // The rows the list may show, for the versions its deletes compare; none: nothing compared.
  virtual std::optional<ListedRowSource> listedRows() const { return std::nullopt; }

protected:
  // The register opens at its design size in twips, in a child window with or without a frame.
  RegisterScreen(const QString& objectName, QWidget* parent, QSize designTwips, bool borderless,
                 Kind kind = Kind::Plain);
  // Called once the derived screen exists: wires Enter to alterRecord, the buttons, and the
  // activation to LoadData.
  void wireActions();
  // Reads the records into the grid.
  virtual void loadList() = 0;
  // The versions record `number`'s row was listed at, for its delete (setRowVersions).
  db::RowVersions listedVersions(int number) const { return listedVersions_.of(number); }
  virtual void alterRecord() = 0;
  virtual void deleteRecord() = 0;
  // Function keys the screen's grid handles itself instead of the menu bar.
  virtual bool gridOwnsKey(int) const { return false; }
  // Keys the screen takes before Esc and the menu bar's function keys; true when used.
  virtual bool screenKey(int& /*keyCode*/, int /*shift*/) { return false; }
  // The list title printed on heading line 3 (master registers).
  virtual QString printTitle() const { return {}; }
  // The alteration of the current row's record (a record number of 1 or more; nothing in a group
  // company): the row remembered, `open` given the number, the row put back.
  void alterRowRecord(const std::function<void(int)>& open);
  // The same in the entry screen's shared window.
  template <class Entry>
  void alterInSharedEntry();
  // Fills the grid as fillRegisterGrid does, with the master layout key and current column;
  // the number of records listed.
  int fillGrid(const std::vector<RegisterColumn>& columns, const QStringList& rows, int currentCol);
  // Marks the grid filled and lowers gReloadLists (a fill that failed leaves both as they were).
  void markFilled();
  // The company's print name on line 1, the title on line 3, the grid under them.
  void printList();
  // Runs a button's work; an error goes to the log, shown, under "Cmd_Click (No:<row number>)".
  void runButton(int index);
  // Esc: the plain kind closes, a master register asks first.
  virtual void escapePressed();

  vorn::Msf* msf_ = nullptr;
  QLabel* lbCount_ = nullptr;
  vorn::CmdButton* cmd_ = nullptr;
  vorn::ControlArray<vorn::CmdButton> cmds_;
  int curRow_ = 1;
  // Master registers whose Part says so refill after a key went to the menu bar.
  bool menuKeyClearsLoaded_ = false;

private:
  void activate();
  void onKeyDown(int& keyCode, int shift);

  Kind kind_;
  bool filled_ = false;
  bool reloading_ = false;
  bool activating_ = false;
  StoredRowsMark rowsMark_;
  ListedRowVersions listedVersions_;
};

template <class Entry>
void RegisterScreen::alterInSharedEntry() {
  alterRowRecord([](int number) {
    Entry& entry = sharedScreen<Entry>();
    entry.setAlterSno(number);
    showScreen(&entry);
  });
}
