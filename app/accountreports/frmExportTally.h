#pragma once
// The export to the accounting package: the period of the vouchers, whether to write the
// masters and the vouchers, the folder to write them in (the program folder to start with), and
// the branches (this branch, or all of them for a user allowed them), and "Start", which hands
// the accounts masters with their openings carried to the company's year start and the period's
// vouchers, bills included, both of those branches, to the export object and has it write
// "Masters.xml" and "Vouchers.xml" in that folder, with a progress bar; the files written are
// named when it ends. A failed list or write is shown once and ends the run; the screen is then
// ready for the next run.
#include <memory>
#include <QWidget>
#include "control_array.h"

class QGroupBox;
class QLabel;
class QPushButton;
class clsTallyExport;
namespace vorn {
class CmdButton;
class ProgBar;
class Txt;
}  // namespace vorn

class frmExportTally : public QWidget {
  Q_OBJECT

public:
  // Txt(4): the folder the files are written in.
  static constexpr int FolderBox = 4;
  // Txt(5): the branches the files hold, "This Branch" or, for a user of the main branch of a
  // company of several, "All Branches": the openings and the vouchers alike.
  static constexpr int BranchesBox = 5;

  frmExportTally();
  ~frmExportTally() override;

  QLabel& lb(int index) const;
  vorn::Txt& Txt(int index) const;
  QGroupBox& frmVch() const { return *frmVch_; }
  QGroupBox& frAdv() const { return *frAdv_; }
  vorn::CmdButton& CmdStart() const { return *cmdStart_; }
  QPushButton& CmdBrowse() const { return *cmdBrowse_; }
  QLabel& lbMsg() const { return *lbMsg_; }
  QLabel& lbMsg1() const { return *lbMsg1_; }
  vorn::ProgBar& ProgBar() const { return *progBar_; }
  // The export object of the run under way; none between runs.
  clsTallyExport* Tally() const { return tally_.get(); }

  // The From and To boxes: the working period and its limits.
  void SetPeriod();
  void CmdStart_Click();

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void ExportGroups();
  void ExportLedgers();
  void ExportVoucherTypes();
  void ExportVouchers();
  // Deletes an earlier file at the path, then has the export object write the kind; throws
  // the export object's reason when the file could not be written.
  void writeFile(int kind, const QString& path);
  // The folder box's folder, the program folder when it is empty.
  QString exportFolder() const;
  // The branch the files hold, 0 for all; and how the screen and the files say so.
  int exportBranch() const;
  QString branchesText() const;
  void Tally_OnExport(double percent, const QString& detail);
  void startStep(const QString& text);
  void showRow(int row, int rows);
  void keyDown(int& keyCode, int shift);

  std::map<int, QLabel*> lb_;
  vorn::ControlArray<vorn::Txt> txt_;
  QGroupBox* frmVch_ = nullptr;
  QGroupBox* frAdv_ = nullptr;
  vorn::CmdButton* cmdStart_ = nullptr;
  QPushButton* cmdBrowse_ = nullptr;
  QLabel* lbMsg_ = nullptr;
  QLabel* lbMsg1_ = nullptr;
  vorn::ProgBar* progBar_ = nullptr;
  std::unique_ptr<clsTallyExport> tally_;
};
