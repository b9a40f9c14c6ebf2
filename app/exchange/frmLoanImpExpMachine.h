#pragma once
// The hand-held machine screen: checks the connection, sets the machine's clock, logo and
// footer, and runs the start process: the machine's company is compared with the open one, the
// loans made and receipts taken on the machine are stored in one transaction, the machine is
// erased after that commit, the masters and live loans are sent to it and it is switched off.
// Ctrl+Alt+S swaps the settings frame for the import frame, whose "&List" button appends the
// machine's contents to "ImportDetails.Txt". While a transfer runs the buttons are disabled and
// Esc and the window's close are ignored.
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include "not_stored.h"
#include "handheld_export.h"
#include "selection_choices.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;

namespace handlink {
class clsMain;
}
namespace vorn {
class CmdButton;
class Sel;
class Txt;
}

class frmLoanImpExpMachine : public QWidget, public exchange::SelectionChoices {
  Q_OBJECT

 public:
  explicit frmLoanImpExpMachine(QWidget* parent = nullptr);
  ~frmLoanImpExpMachine() override;

  // The machine object every new screen makes; tests give one with short waits and the
  // simulator's port. An empty factory puts the default back.
  using MachineFactory = std::function<std::shared_ptr<handlink::clsMain>()>;
  static void setMachineFactory(MachineFactory factory);

  int AgentSno() const { return agentSno_; }
  void setAgentSno(int value) { agentSno_ = value; }

  bool CheckConnection();
  bool CheckCompany();
  void StartProcess();
  bool ImportDataTxt();
  bool ExportData();
  // True when the machine's transactions are erased; a failure is shown and marked.
  bool EraseTransaction();
  void ShutDownMachine();
  bool transferRunning() const { return transferDepth_ > 0; }

  handlink::clsMain& machine() const { return *mMain_; }
  QLabel* lb(int index) const;
  vorn::Txt* Txt(int index) const { return txt_.at(static_cast<std::size_t>(index)); }
  QCheckBox* chkImportPymts() const { return chkImportPymts_; }
  QCheckBox* chkImportRcpts() const { return chkImportRcpts_; }
  QCheckBox* chkEraseTrans() const { return chkEraseTrans_; }
  QCheckBox* chkExportData() const { return chkExportData_; }
  QCheckBox* chkSetDate() const { return chkSetDate_; }
  QCheckBox* chkEnableHeader() const { return chkEnableHeader_; }
  QCheckBox* chkEnableFooter() const { return chkEnableFooter_; }
  QGroupBox* frImport() const { return frImport_; }
  QGroupBox* frAdvance() const { return frAdvance_; }
  vorn::CmdButton* cmdStart() const { return cmdStart_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  class Transfer;
  void buildUi();
  QCheckBox* addCheck(QWidget* frame, const QString& name, const QString& caption, bool ticked, int left, int top,
                      int width);
  void keyDown(int& keyCode, int shift);
  void setStatus(const QString& text);
  void applySetting(QCheckBox* box, bool done, const QString& success);
  void chooseImage();
  void sendFooter();
  // What the start process's import did: its summary and its closing word, whether every
  // record of the machine is stored now or was before or is kept in the rejects file (only then
  // may the machine be erased), and what was not stored.
  struct ImportResult {
    bool keptOnDisk = false;
    exchange::NotStored notStored;
    QString summary;
    QString summaryText;
  };
  bool runImports(ImportResult& result);
  void resetImportColours();
  exchange::HandheldSelection currentSelection() const;

  std::shared_ptr<handlink::clsMain> mMain_;
  int agentSno_ = 0;
  int transferDepth_ = 0;
  bool shown_ = false;

  QLabel* lb0_ = nullptr;
  QLabel* lb5_ = nullptr;
  QLabel* lb8_ = nullptr;
  vorn::CmdButton* cmdChk_ = nullptr;
  QGroupBox* frAdvance_ = nullptr;
  QCheckBox* chkSetDate_ = nullptr;
  QCheckBox* chkEnableHeader_ = nullptr;
  vorn::CmdButton* cmdSetImage_ = nullptr;
  QCheckBox* chkEnableFooter_ = nullptr;
  QRadioButton* optSmall_ = nullptr;
  QRadioButton* optBig_ = nullptr;
  vorn::CmdButton* cmdSetFooter_ = nullptr;
  QGroupBox* frImport_ = nullptr;
  QCheckBox* chkImportPymts_ = nullptr;
  QCheckBox* chkImportRcpts_ = nullptr;
  QCheckBox* chkEraseTrans_ = nullptr;
  QCheckBox* chkImportExpns_ = nullptr;
  QCheckBox* chkImportComp_ = nullptr;
  QCheckBox* chkImportUser_ = nullptr;
  QCheckBox* chkImportArea_ = nullptr;
  QCheckBox* chkImportParty_ = nullptr;
  QCheckBox* chkImportLoan_ = nullptr;
  vorn::CmdButton* cmdList_ = nullptr;
  QGroupBox* frExport_ = nullptr;
  QCheckBox* chkExportData_ = nullptr;
  QWidget* frColnDay_ = nullptr;
  std::array<vorn::Txt*, 6> txt_{};
  vorn::Sel* sel_ = nullptr;
  vorn::CmdButton* cmdStart_ = nullptr;
  QString exportedNames_;  // what became of the names of the start process's export, for its closing box
};
