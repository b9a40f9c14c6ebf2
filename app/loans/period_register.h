#pragma once
// The master register frame for the loan and receipt registers, which list one period: From and
// To date boxes on the title line (the To box applies the period), delete with its question
// and confirmation, nothing opened or deleted for a group company, and Esc closing at once.
#include "DayNumber.h"
#include "register_screen.h"

class QHBoxLayout;
namespace vorn {
class Txt;
}

class PeriodRegisterScreen : public RegisterScreen {
  Q_OBJECT

public:
  core::DayNumber FromDt() const { return fromDt_; }
  core::DayNumber ToDt() const { return toDt_; }
  // Both also show the date in their box; the list follows at its next load.
  void setFromDt(core::DayNumber day);
  void setToDt(core::DayNumber day);
  bool IsLoaded() const { return loaded(); }
  vorn::Txt* fromBox() const { return fromBox_; }
  vorn::Txt* toBox() const { return toBox_; }
  QLabel* heading() const { return lbHeading_; }

protected:
  PeriodRegisterScreen(const QString& objectName, const QString& title, QWidget* parent, QSize designTwips);
  // Both boxes take the working period; a From date of 0 becomes the default entry date, and
  // so does a To date of 0 then.
  void SetDates();
  // The title line, for the screen's own controls after the dates.
  QHBoxLayout* titleLine() const { return titleLine_; }

  void alterRecord() override;
  void deleteRecord() override;
  void escapePressed() override;
  // Opens the record for alteration; deletes it, comparing the versions its row was listed
  // at, false with the refusal.
  virtual void openRecord(int number) = 0;
  virtual bool deleteNumbered(int number, db::RowVersions versions, QString& refusal) = 0;
  // The records dated in the period: `sql` gives key and Row_Version with the period as $1, $2.
  ListedRowSource periodRows(const QString& sql, const QString& table, const QString& keyColumn) const;
  void focusGrid();

private:
  void onToDone(bool& valid);

  core::DayNumber fromDt_ = 0;
  core::DayNumber toDt_ = 0;
  QLabel* lbHeading_ = nullptr;
  QHBoxLayout* titleLine_ = nullptr;
  vorn::Txt* fromBox_ = nullptr;
  vorn::Txt* toBox_ = nullptr;
};
