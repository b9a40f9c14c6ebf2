#pragma once
// What the collection list and the pending dues report share: the title band, the caption at
// the top right, the report grid with its drill keys, "&Refresh", "&Print" and "&Option" under
// it, the count label, the floating option frame with its pick list, "Order By" options and
// "&Load", and the screen's keys (Esc hides the frame or closes, F1 to F12 to the menu bar but
// the grid's F4, F7 and F8).
#include <memory>
#include <vector>
#include <QWidget>
#include "DayNumber.h"
#include "report_grid.h"

class QFrame;
class QLabel;
class QRadioButton;
namespace db {
class Recordset;
}
namespace vorn {
class CmdButton;
class Msf;
class Sel;
class Txt;
}

namespace loanreports {

class ReportListScreen : public QWidget {
  Q_OBJECT

public:
  enum Button { RefreshButton = 0, PrintButton = 1, OptionButton = 2, LoadButton = 3 };

  vorn::Msf* grid() const { return msf_; }
  vorn::Txt* box(int index) const { return txt_.at(static_cast<std::size_t>(index)); }
  QFrame* optionFrame() const { return frOption_; }
  QFrame* colnDayFrame() const { return frColnDay_; }
  QRadioButton* order(int index) const { return opt_.at(static_cast<std::size_t>(index)); }
  vorn::CmdButton* button(int index) const { return cmd_[index]; }
  vorn::Sel* list() const { return sel_; }
  QLabel* periodLabel() const { return lbDate_; }
  QLabel* totalLabel() const { return lbTotal_; }
  int RememberedRow() const { return rememberedRow_; }
  void setRememberedRow(int row) { rememberedRow_ = row; }

protected:
  ReportListScreen(const QString& name, const QString& title, int photoCol);

  // The frame's boxes and options: each box with its caption, at its place in twips inside the
  // frame (or inside the weekday frame).
  vorn::Txt* addBox(const QString& caption, int left, int top, int width, QWidget* container = nullptr,
                    int captionLeft = -1);
  void addOrders(const QStringList& captions, int checked, int left, int top, int width, int height);
  // Places "&Load", the last control of the frame: call it after the boxes and options.
  void placeLoadButton(int left, int top);

  // Opens the box's pick list (a key other than Esc, Enter and Backspace without Shift, Ctrl
  // or Alt, with the list hidden); a shown list takes every key.
  void pickBoxKey(int& keyCode, int shift, std::function<void()> openList);
  // The entry of a pick box: a new match key sets the property, the chosen row's key or 0 for
  // an emptied box.
  void takePickEntry(vorn::Txt& box, int& property);
  void keepRows(std::unique_ptr<db::Recordset> rows);

  // Applies the rest of a grid whose rows are already laid (see startReportGrid), all of
  // `report` but its rows, and the count label; the grid is shown afterwards.
  void finishReport(const ReportGrid& report, const QString& layoutName);
  // At a load's start: no count of the last load stands beside this one's rows.
  void clearCount() { showCount({}, {}); }
  // What the grid's rows were read for (the period, the date), set by each load: the printed
  // heading carries it with the branch, so paper says what it lists.
  void setLoadedFor(const QString& period) { loadedFor_ = period; }
  // Every failure of a button is logged under "Cmd_Click (No:" and the row's loan key.
  QString buttonLabel() const;

  virtual void refreshClicked() = 0;
  virtual void loadClicked() = 0;
  virtual QString printTitle() const = 0;
  virtual QWidget* firstOptionBox() const = 0;
  virtual QWidget* partyBox() const = 0;
  virtual core::DayNumber drillAsOn() const = 0;
  // Keys of the screen before its own handling; true when used.
  virtual bool screenKey(int&, int) { return false; }
  // After a change of the working period: the new period's dates (those the screen takes on
  // opening), and a report on the screen read again for them.
  virtual void takeNewPeriod() {}
  void focusGrid();

  QLabel* lbTitle_ = nullptr;
  QLabel* lbDate_ = nullptr;
  QLabel* lbTotal_ = nullptr;
  vorn::Msf* msf_ = nullptr;
  vorn::CmdButton* cmd_[4] = {};
  QFrame* frOption_ = nullptr;
  QFrame* frColnDay_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  std::vector<vorn::Txt*> txt_;
  std::vector<QRadioButton*> opt_;
  QString loadedFor_;
  int rememberedRow_ = 1;

private:
  void keyDown(int& keyCode, int shift);
  void printGrid();
  void showCount(const QString& caption, const QString& tip);
  void buttonClicked(int index);

  int photoCol_;
  std::unique_ptr<db::Recordset> listRows_;
};

}  // namespace loanreports
