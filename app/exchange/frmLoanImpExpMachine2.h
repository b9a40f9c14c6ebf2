#pragma once
// The USB device screen: "&Start Process" pulls the agents' day files from the device and stores
// each, oldest first, as collection receipts (one per date), ending with a summary the user
// closes; then (with "Export Data" ticked) it sends the agents and the live loans of the
// selection back to the device. While it runs, the start button, the boxes, Esc and the window's
// close are held off.
#include <memory>
#include <vector>
#include <QWidget>
#include "device_names.h"
#include "selection_choices.h"

class QCheckBox;
class QFrame;
class QLabel;
namespace agentsync {
class colReceipts;
struct DayFileLines;
}
namespace exchange {
struct ImportSection;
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

  // How an import ended: stored (every line stored, stored already, skipped as stored or set
  // aside), no day file, cancelled by the user, or failed (an unreadable file, a refused save):
  // what was not stored waits in the work folder.
  enum class DayImport { Stored, NoData, Cancelled, Failed };

  // The start process (the start button's click). The masters go to the device only after an
  // import that did not fail: balances the books do not yet hold must not reach the agent.
  void StartProcess();
  bool CheckDevice();
  // Every day file of the work folder after the pull, oldest first, then the summary.
  DayImport ImportDeviceReceipts();
  // One day file (its path in the work folder), read into `receipts` with `lines` saying where
  // each line went; archived once its lines are stored, stored already or set aside in its
  // rejects file. Adds the file's part of the summary to `sections`.
  DayImport SaveReceipts(agentsync::colReceipts& receipts, const QString& dayFile,
                         const agentsync::DayFileLines& lines, std::vector<exchange::ImportSection>& sections);
  bool ExportData();
  bool ExportDeviceAgents();
  bool ExportDeviceLoans();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void setStatus(const QString& text);
  DayImport importDayFile(const QString& dayFile, std::vector<exchange::ImportSection>& sections);
  void setRunning(bool running);
  void keyDown(int& keyCode, int shift);

  bool running_ = false;
  exchange::DeviceNameNotes nameNotes_;  // what became of the last export's names
  vorn::Txt* txt_[5] = {};
  QFrame* frColnDay_ = nullptr;
  QCheckBox* chkExportData_ = nullptr;
  vorn::CmdButton* cmdStart_ = nullptr;
  vorn::Sel* sel_ = nullptr;
  QLabel* status_ = nullptr;
};
