#pragma once
// The USB device screen: "&Start Process" reads the agent's day file from the device and stores
// it as one collection receipt, then (with "Export Data" ticked) sends the agents and the live
// loans of the selection back to the device. While it runs, the start button, the boxes, Esc and
// the window's close are held off.
#include <memory>
#include <vector>
#include <QWidget>
#include "selection_choices.h"

class QCheckBox;
class QFrame;
class QLabel;
namespace agentsync {
class colReceipts;
}
namespace exchange {
struct PassedOverRecord;
}
namespace vorn {
class CmdButton;
class Sel;
class Txt;
}

class frmLoanImpExpMachine2 : public QWidget, public exchange::SelectionChoices {
  Q_OBJECT

public:
  enum Box { DateBox = 1, TypeBox, DayBox, AreaBox };

  frmLoanImpExpMachine2();
  ~frmLoanImpExpMachine2() override;

  vorn::Txt* box(int index) const { return txt_[index]; }
  QFrame* colnDayFrame() const { return frColnDay_; }
  QCheckBox* exportCheck() const { return chkExportData_; }
  vorn::CmdButton* startButton() const { return cmdStart_; }
  vorn::Sel* list() const { return sel_; }
  QString statusText() const;
  bool isRunning() const { return running_; }

  // How the day's import ended: stored (records already stored count as stored), no day file,
  // cancelled by the user, or failed (an unreadable file, a refused save): nothing stored.
  enum class DayImport { Stored, NoData, Cancelled, Failed };

  // The start process (the start button's click). The masters go to the device only after an
  // import that did not fail: balances the books do not yet hold must not reach the agent.
  void StartProcess();
  bool CheckDevice();
  DayImport ImportDeviceReceipts();
  // `dayFile` is the day file's path in the work folder, archived once the receipts are stored;
  // the receipts passed over are first copied to its rejects file.
  DayImport SaveReceipts(agentsync::colReceipts& receipts, const QString& dayFile);
  bool ExportData();
  bool ExportDeviceAgents();
  bool ExportDeviceLoans();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void setStatus(const QString& text);
  void setAsideRefused(const std::vector<exchange::PassedOverRecord>& refused, const QString& dayFile);
  void setRunning(bool running);
  void keyDown(int& keyCode, int shift);

  bool running_ = false;
  int transliteratedAgents_ = 0;  // agents' names the last export sent in Latin letters
  vorn::Txt* txt_[5] = {};
  QFrame* frColnDay_ = nullptr;
  QCheckBox* chkExportData_ = nullptr;
  vorn::CmdButton* cmdStart_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  QLabel* status_ = nullptr;
};
