#pragma once
// The selection frame of the exchange screens: an as-on date box, a loan type box
// ("*Daily*Weekly*Monthly"), a collection-day box inside its own frame (usable only for weekly
// loans) and an area box, served by the screen's one pop-up list. A screen lays out its own
// boxes and hands them over with the places of its two lists; the frame then runs the boxes'
// clicks, keys and completions and keeps LoanType, GathDay and AreaSno (0 = all).
//
// Each box remembers its last accepted value in OldText (the type box its text, the other two
// the match key of theirs), so a box left unchanged keeps its number whatever row the list
// shows. A screen with further boxes on the same list connects its own handlers to them.
#include <memory>
#include <QObject>

class QWidget;
namespace db {
class Recordset;
}
namespace vorn {
class Sel;
class Txt;
}

namespace exchange {

class SelectionFrame : public QObject {
  Q_OBJECT

public:
  // A pop-up list's place in twips inside the list's parent: left, top, height, width.
  struct ListPlace {
    int left = 0;
    int top = 0;
    int height = 0;
    int width = 0;
  };
  struct Boxes {
    vorn::Txt* date = nullptr;
    vorn::Txt* type = nullptr;
    vorn::Txt* day = nullptr;
    QWidget* colnDayFrame = nullptr;  // frColnDay, the day box's frame
    vorn::Txt* area = nullptr;
    vorn::Sel* list = nullptr;
  };
  struct Places {
    ListPlace areaList;
    ListPlace dayList;
  };
  // The places of the USB device screen (and the second hand-held model).
  static Places devicePlaces() { return {{3480, 1845, 1260, 3645}, {5790, 1815, 1005, 1335}}; }

  // Sets the boxes' kinds and words, disables the day frame and connects their events.
  SelectionFrame(const Boxes& boxes, const Places& places, QObject* parent = nullptr);
  ~SelectionFrame() override;

  int LoanType() const { return loanType_; }  // 0 all, 1 daily, 2 weekly, 3 monthly
  int GathDay() const { return gathDay_; }    // 0 none, 1 Sunday ... 7 Saturday
  int AreaSno() const { return areaSno_; }
  void setLoanType(int value) { loanType_ = value; }
  void setGathDay(int value) { gathDay_ = value; }
  void setAreaSno(int value) { areaSno_ = value; }
  // The date box's text as a day number.
  int AsOn() const;

  // The date box bounded to the company's period and showing its default entry date.
  void SetDefaultDate();
  // The name of GathDay in the day box while the type is weekly.
  void ShowColnDay();
  void ShowWeekDayList();
  void ShowAreaList();

private:
  void typeClicked();
  void boxKeyDown(vorn::Txt* box, int& keyCode, int shift);
  void boxDone(vorn::Txt* box);

  Boxes boxes_;
  Places places_;
  int loanType_ = 0;
  int gathDay_ = 0;
  int areaSno_ = 0;
  std::unique_ptr<db::Recordset> listRows_;
};

}  // namespace exchange
