#pragma once
// The window every account book and outstanding screen shares: a borderless child window of
// 10155 x 7950 twips with key preview, the title strip lbTitle, optional From and To date boxes
// on the title line, an optional name label, the grid Msf, an optional message line and the
// button line ("&Refresh", "&Print" and the screen's own). Esc closes, Alt+F3 chooses the branch
// on the screens that have it (never reaching the menu bar), F1 to F12 go to the menu bar.
// Errors in buttons, keys and drill-downs are logged with the screen's name and never end the
// program. Closing any window of a screen releases the screen's shared window.
#include <functional>
#include <QWidget>
#include "DayNumber.h"
#include "control_array.h"

class QHBoxLayout;
class QLabel;
namespace vorn {
class CmdButton;
class Msf;
class Txt;
}  // namespace vorn

namespace accountreports {

class AccountReportFrame : public QWidget {
  Q_OBJECT

public:
  struct Pieces {
    QString title;
    bool periodBoxes = false;
    bool nameLabel = false;
    bool branchKey = false;      // Alt+F3 chooses the branch
    bool selectionColour = true;  // the current row in the report's selection colour
  };

  vorn::Msf& Msf() const { return *msf_; }
  vorn::Txt& Txt(int index) const { return *txt_[index]; }
  vorn::CmdButton& Cmd(int index) const;
  QLabel& lbTitle() const { return *lbTitle_; }
  QLabel* lbName() const { return lbName_; }

  // Runs a step, logging any error with the screen's name and the label; false when it failed.
  bool guarded(const QString& label, const std::function<void()>& step);

protected:
  AccountReportFrame(const QString& objectName, const Pieces& pieces, QWidget* parent);

  // A further button on the button line; stretch before it when it stands at the right.
  vorn::CmdButton& addButton(int index, const QString& caption, bool atRight = false);
  // A widget on the button line between the buttons.
  void addToButtonLine(QWidget* widget, bool atRight = false);
  // The count of the loads on the button line, in yellow: after a load whose read failed it
  // shows `unreadText` (nothing by default), never a count.
  QLabel* addCountLabel(const QString& caption, const QString& unreadText = {});
  QLabel& addMessageLine(const QString& text);

  // What a screen does with its buttons, grid keys and activation.
  virtual void buttonClicked(int index) = 0;
  virtual void gridKeyDown(int& keyCode, int shift) = 0;
  virtual void activate() = 0;
  // The label of a failing button: "Cmd_Click (No:" + the row's serial + ")".
  virtual QString buttonLabel() const;
  // A key the screen takes before the frame's own keys (Esc, Alt+F3, F1 to F12); true when taken.
  virtual bool screenKeyDown(int& /*keyCode*/, int /*shift*/) { return false; }
  // Alt+F3 on a screen with the branch key, after the branch changed.
  virtual void branchChanged() {}
  // After a change of the working period: a loaded screen takes the new period's dates (those
  // it takes on opening) and loads again.
  virtual void takeNewPeriod() {}
  // The caller's slot of the shared window, cleared when any window of the screen closes.
  std::function<void()> releaseShared;

  // Prints the grid under the title and the period of the two boxes (block 1: the title on the
  // left, the period on the right of line 3).
  void printWithPeriod(const QString& title, const QString& jobTitle) const;

  // The To box's check as it is left: Backspace at the start of either box lets the next check
  // pass; unchanged dates pass; a To date before the From date is refused (periodRefused); a new
  // period goes into the boxes' tags, To box first, and to periodChanged.
  void checkPeriodOnLeavingTo();
  virtual void periodRefused() {}
  virtual void periodChanged(core::DayNumber /*fromDt*/, core::DayNumber /*toDt*/) {}

  // The From and To boxes with the working period's limits.
  void setPeriodLimits(core::DayNumber minDate, core::DayNumber maxDate);
  void showPeriod(core::DayNumber fromDt, core::DayNumber toDt);
  void focusGrid();

  int branchSno_ = 0;
  QString branchName_;

  void closeEvent(QCloseEvent* event) override;

private:
  void onKeyDown(int& keyCode, int shift);
  void chooseBranch();
  void onLeavingTo(bool& cancel);

  Pieces pieces_;
  QLabel* lbTitle_ = nullptr;
  QLabel* lbName_ = nullptr;
  vorn::Msf* msf_ = nullptr;
  vorn::Txt* txt_[2] = {nullptr, nullptr};
  vorn::ControlArray<vorn::CmdButton> cmds_;
  QHBoxLayout* buttonLine_ = nullptr;
  int rightInsert_ = -1;
  bool skipCheck_ = false;
};

// The two heading blocks of a report print and the grid under them. Block 0: the print name on
// line 2, the non-empty address lines, " ", then the given lines, all centred. Block 1: the
// print name on its line centred, then the given headings.
struct PrintHeading {
  QString text;
  int line = 0;
  int align = 2;  // 0 left, 1 right, 2 centred
};
void printReport(const vorn::Msf& grid, const QStringList& block0Lines, int block1NameLine,
                 const std::vector<PrintHeading>& block1, const QString& jobTitle);

}  // namespace accountreports
