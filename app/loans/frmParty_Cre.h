#pragma once
// Party entry: creates and alters parties (borrowers): the ledger with its main address, area
// and phones, and the loan side's ID, route position, guarantor, group and photo. A new party
// belongs to the current branch; an altered one stays in its own.
#include <QImage>
#include <QWidget>
#include "row_version.h"

class QAction;
class QLabel;
class QMenu;
class clsLedContacts;
namespace vorn {
class Txt;
class Sel;
class CmdButton;
}

class frmParty_Cre : public QWidget {
  Q_OBJECT

public:
  // Boxes: 0 ID, 1 name, 2 print name, 3 to 7 address, 8 area, 9 phone, 10 mobile, 11 loan
  // limit, 12 index position, 13 guarantor, 14 under group.
  static constexpr int IdBox = 0;
  static constexpr int NameBox = 1;
  static constexpr int PrintNameBox = 2;
  static constexpr int AreaBox = 8;
  static constexpr int LimitBox = 11;
  static constexpr int IndexBox = 12;
  static constexpr int GroupBox = 14;
  static constexpr int BoxCount = 15;

  explicit frmParty_Cre(QWidget* parent = nullptr);

  int AlterSno() const { return alterSno_; }
  // 0 creates; any other number loads that party.
  void setAlterSno(int value);
  bool DirectCreation() const { return directCreation_; }
  void setDirectCreation(bool value) { directCreation_ = value; }
  int LedSno() const { return ledSno_; }
  void setLedSno(int value) { ledSno_ = value; }
  // The branch the party belongs to: the current one for a new party, its own when altered.
  int PartyBranchSno() const { return partyBranch_; }

  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::Sel* list() const { return sel_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  vorn::CmdButton* captureButton() const { return cmdCapture_; }
  vorn::CmdButton* browseButton() const { return cmdBrowse_; }
  QLabel* heading() const { return lbHeading_; }
  QLabel* photoFrame() const { return picWebCam_; }
  QAction* deletePhotoAction() const { return actDeletePhoto_; }
  const QImage& photo() const { return photo_; }
  // The stored photo's file name; "" while the frame shows no stored or saved photo.
  const QString& photoFile() const { return photoFile_; }

  // True when the party was stored.
  bool SaveData();

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void buildUi();
  void LoadParty();
  void ClearForNext();
  void setPhoto(const QImage& picture);
  void Browse();
  void Capture();
  bool imageFolderSet() const;
  // The photo's file prepared in a temporary file beside its place; false when refused.
  bool preparePhoto(std::unique_ptr<class QSaveFile>& file);
  std::shared_ptr<clsLedContacts> contactsToSave() const;
  bool CheckField(int index);
  bool takeArea();
  bool takeGroup();
  void showList(int index);
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxDone(int index, bool& valid);
  void onBoxGotFocus(int index);
  void onBoxLostFocus(int index);

  int alterSno_ = 0;
  bool directCreation_ = false;
  int ledSno_ = 0;
  int partyBranch_ = 0;
  QString loadedMID_;
  db::RowVersions loadedVersions_;  // of the party under alteration, as its load read it
  std::shared_ptr<clsLedContacts> loadedContacts_;
  QImage photo_;
  QString photoFile_;
  vorn::Txt* txt_[BoxCount] = {};
  QLabel* lbHeading_ = nullptr;
  QLabel* lbHelp_ = nullptr;
  QLabel* picWebCam_ = nullptr;
  QMenu* photoMenu_ = nullptr;
  QAction* actDeletePhoto_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
  vorn::CmdButton* cmdCapture_ = nullptr;
  vorn::CmdButton* cmdBrowse_ = nullptr;
  vorn::Sel* sel_ = nullptr;
};
