#pragma once
// The frame the enquiry screens share: a borderless child window of 10155 x 7950 twips with the
// title band (its caption and the screen's date boxes), the grid, and the button line. It loads
// on its first show, takes its keys through the key preview (Esc to escapePressed, F1 to F12 to
// the menu bar unless the screen keeps the key for its grid), runs the buttons under one error
// report, and gives the grid its layout and remembered row after each load.
#include <functional>
#include <QWidget>
#include "DayNumber.h"
#include "control_array.h"

class QHBoxLayout;
class QLabel;
class QVBoxLayout;
namespace vorn {
class CmdButton;
class Msf;
class Txt;
}

class EnquiryScreen : public QWidget {
  Q_OBJECT

public:
  vorn::Msf* grid() const { return msf_; }
  QLabel* title() const { return lbTitle_; }
  vorn::CmdButton& button(int index) const;
  int RememberedRow() const { return rememberedRow_; }
  bool loaded() const { return loaded_; }

protected:
  EnquiryScreen(const QString& objectName, const QString& title, const QStringList& buttonCaptions, QWidget* parent);
  // Called last by the derived screen's constructor.
  void wireActions();

  // The window load (first show) and a later activation.
  virtual void formLoad() = 0;
  virtual void activated() {}
  // After a change of the working period, on a screen loaded already: the new period's dates
  // (those it takes on opening), loaded again.
  virtual void takeNewPeriod() {}
  virtual void buttonClicked(int index) = 0;
  // Esc: by default the close question, Yes closing.
  virtual void escapePressed();
  // Function keys the grid handles instead of the menu bar.
  virtual bool keepsKey(int /*keyCode*/, int /*shift*/) const { return false; }

  // A date box with its caption on the title band.
  vorn::Txt* addDateBox(const QString& caption, int index);
  // A widget over the grid (the particulars of the summary and the history).
  void addAboveGrid(QWidget* widget);
  QHBoxLayout* buttonLine() const { return buttonLine_; }
  // The count of the loads, bold yellow in the middle of the button line: after a load whose
  // read failed it shows nothing, never a count.
  QLabel* addCountLabel(const QString& caption);

  // The busy pointer and the hidden grid while a load runs.
  void beginLoad();
  // The default pointer, and the grid shown unless the load found nothing to show.
  void endLoad(bool showGrid = true);
  void markLoaded();
  // One failure of a load, logged and shown once.
  void reportFailure(const QString& text, const QString& label = QStringLiteral("LoadData"));
  // The grid's layout store: gMsfSettingsKey and the layout name, applied.
  void applyLayout(const QString& layoutName);
  // The remembered row capped at the last row, made current with the column.
  void placeOnRememberedRow(int col);
  void focusGrid();
  // The period boxes completed at To: a changed period is taken and loaded; a To before the From
  // is refused and the To box shows the kept day again. The grid then takes the focus.
  void takePeriod(const vorn::Txt& fromBox, vorn::Txt& toBox, core::DayNumber& fromDt, core::DayNumber& toDt,
                  bool& valid, const std::function<void()>& load);
  // The as-on box left: a changed day is taken and loaded.
  static void takeAsOn(const vorn::Txt& asOnBox, core::DayNumber& asOn, const std::function<void()>& load);
  // A label that takes the regional font keeps it for the life of the screen.
  static void takeRegionalFont(QLabel* label);
  // The grid's row number for the button error label: column 0 as a number.
  int rowNumberForLabel() const;

  vorn::Msf* msf_ = nullptr;
  int rememberedRow_ = 1;

private:
  void onKeyDown(int& keyCode, int shift);
  void activate();

  QLabel* lbTitle_ = nullptr;
  QHBoxLayout* titleLine_ = nullptr;
  QVBoxLayout* body_ = nullptr;
  QHBoxLayout* buttonLine_ = nullptr;
  vorn::ControlArray<vorn::CmdButton> cmds_;
  bool formLoaded_ = false;
  bool loaded_ = false;
};
