#pragma once
// Area entry: creates and alters the collection areas and area groups of the current branch.
// Every record stands under an area group; a record under group 1 takes its own collection
// weekday, any other takes its group's.
#include <QWidget>
#include "row_version.h"

class QLabel;
namespace vorn {
class Txt;
class Sel;
class CmdButton;
}

class frmArea_Cre : public QWidget {
  Q_OBJECT

public:
  // Boxes: 0 name, 1 type, 2 under group, 3 serial number, 4 collection day.
  static constexpr int NameBox = 0;
  static constexpr int TypeBox = 1;
  static constexpr int UnderBox = 2;
  static constexpr int SerialBox = 3;
  static constexpr int DayBox = 4;

  explicit frmArea_Cre(QWidget* parent = nullptr);

  int AlterSno() const { return alterSno_; }
  // 0 creates; any other number loads that record (a record that cannot be read closes the window).
  void setAlterSno(int value);
  bool UseGathDay() const { return useGathDay_; }
  void setUseGathDay(bool value) { useGathDay_ = value; }
  bool DirectCreation() const { return directCreation_; }
  void setDirectCreation(bool value) { directCreation_ = value; }

  vorn::Txt* box(int index) const { return txt_[index]; }
  vorn::Sel* list() const { return sel_; }
  vorn::CmdButton* saveButton() const { return cmdSave_; }
  QLabel* heading() const { return lbHeading_; }
  QWidget* dayPanel() const { return dayPanel_; }

  // True when the record was stored.
  bool SaveData();

private:
  void buildUi();
  void LoadArea();
  void setCollectionDay(int groupSno, int weekDay);
  void showDayPanel();
  void showList(int index);
  bool takeUnderGroup();
  bool CheckField(int index);
  void onBoxKeyDown(int index, int& keyCode, int shift);
  void onBoxDone(int index, bool& valid);
  void onBoxClick(int index);

  int alterSno_ = 0;

  db::RowVersions loadedVersions_;  // of the area under alteration, as its load read it
  bool useGathDay_ = false;
  bool directCreation_ = false;
  vorn::Txt* txt_[5] = {};
  QLabel* lbHeading_ = nullptr;
  QWidget* dayPanel_ = nullptr;
  vorn::CmdButton* cmdSave_ = nullptr;
  vorn::Sel* sel_ = nullptr;
};
