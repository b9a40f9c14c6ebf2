#pragma once
// A voucher series: how vouchers of a type in a branch and book are numbered and printed.
#include <memory>
#include <QString>
#include "row_version.h"
#include "DayNumber.h"
#include "Recordset.h"
#include "clsVchType.h"

namespace db {
class ReadsAhead;
}

class clsVchSeries {
public:
  int SeriesSno() const { return seriesSno_; }
  void setSeriesSno(int value) { seriesSno_ = value; }
  // The series' type; a series read before its type was set gets an empty one, kept from then on.
  std::shared_ptr<clsVchType> VchType();
  void setVchType(std::shared_ptr<clsVchType> value) { vchType_ = std::move(value); }
  const QString& SeriesName() const { return seriesName_; }
  void setSeriesName(const QString& value) { seriesName_ = value; }
  const QString& SeriesMName() const { return seriesMName_; }
  void setSeriesMName(const QString& value) { seriesMName_ = value; }
  int NumMethod() const { return numMethod_; }
  void setNumMethod(int value) { numMethod_ = value; }
  bool AllowDuplicate() const { return allowDuplicate_; }
  void setAllowDuplicate(bool value) { allowDuplicate_ = value; }
  int StartNo() const { return startNo_; }
  void setStartNo(int value) { startNo_ = value; }
  int CurrentNo() const { return currentNo_; }
  void setCurrentNo(int value) { currentNo_ = value; }
  const QString& BillPrefix() const { return billPrefix_; }
  void setBillPrefix(const QString& value) { billPrefix_ = value; }
  const QString& BillSuffix() const { return billSuffix_; }
  void setBillSuffix(const QString& value) { billSuffix_ = value; }
  int NoWidth() const { return noWidth_; }
  void setNoWidth(int value) { noWidth_ = value; }
  bool PrefillZero() const { return prefillZero_; }
  void setPrefillZero(bool value) { prefillZero_ = value; }
  int RestartAfter() const { return restartAfter_; }
  void setRestartAfter(int value) { restartAfter_ = value; }
  bool IsSuspense() const { return isSuspense_; }
  void setIsSuspense(bool value) { isSuspense_ = value; }
  bool PrintVoucher() const { return printVoucher_; }
  void setPrintVoucher(bool value) { printVoucher_ = value; }
  const QString& VchHeading() const { return vchHeading_; }
  void setVchHeading(const QString& value) { vchHeading_ = value; }
  bool PrintCompAdd() const { return printCompAdd_; }
  void setPrintCompAdd(bool value) { printCompAdd_ = value; }
  const QString& PrintStyle() const { return printStyle_; }
  void setPrintStyle(const QString& value) { printStyle_ = value; }
  const QString& Greeting() const { return greeting_; }
  void setGreeting(const QString& value) { greeting_ = value; }
  int CashLedSno() const { return cashLedSno_; }
  void setCashLedSno(int value) { cashLedSno_ = value; }
  bool SeriesFlag1() const { return seriesFlag1_; }
  void setSeriesFlag1(bool value) { seriesFlag1_ = value; }
  bool SeriesFlag2() const { return seriesFlag2_; }
  void setSeriesFlag2(bool value) { seriesFlag2_ = value; }
  int BranchSno() const { return branchSno_; }
  void setBranchSno(int value) { branchSno_ = value; }
  // As on the date Load was given: the Automatic number part, the Semi counter, else "".
  const QString& NextNoText() const { return nextNoText_; }
  // The first day of the restart period that holds the date Load was given.
  core::DayNumber restartPeriodStart() const { return restartPeriodStart_; }
  const QString& ErrorText() const { return errorText_; }

  void Load(const QString& cnn, int sno, core::DayNumber date, bool& ok);
  // The read Load makes, sent ahead (db::ReadsAhead).
  static void readLoadAhead(db::ReadsAhead& reads, const QString& cnn, int sno, core::DayNumber date);
  // sno 0: every series of the branch (0 all).
  std::unique_ptr<db::Recordset> LoadForAlter(const QString& cnn, int sno, int branch);
  // alterSno 0 creates (a set SeriesSno is the new key; SeriesFlag2 marks it standard).
  void Save(const QString& cnn, int alterSno, int& newSno);
  void Delete(int sno, const QString& cnn, bool& ok);
  bool NameExists(const QString& cnn, int type, const QString& mkey, int branch);
  // Keeps series when it is one of type in branch whose book fits view (1 Original,
  // 2 Suspense, 0 any); else the standard one of lowest serial, else any of lowest serial;
  // none: series 0, seriesName "", false. typeName is always the type's name.
  bool FindSeries(const QString& cnn, int type, int& series, int branch, int view, QString& typeName,
                  QString& seriesName, QString* extra = nullptr);
  bool DefaultSeries(const QString& cnn, int type, int& series, int branch, int view, QString& typeName,
                     QString& seriesName, QString* extra = nullptr);
  // The same adjustment of series, answering the series pick rows.
  std::unique_ptr<db::Recordset> ListForPick(const QString& cnn, int type, int& series, int branch, int view,
                                             QString& typeName, QString& seriesName);
  // Series_mName; Series_Name, Series_Sno, Suspense.
  std::unique_ptr<db::Recordset> SeriesPickList(const QString& cnn, int type, int branch, int view);
  bool IsDuplicateNo(const QString& cnn, const QString& number, int series);

  // The row's version as its load read it; a Save or Delete of that record compares it
  // (db::RowVersion). A screen that saves through a new object hands over the one its load read.
  const db::RowVersions& RowVersions() const { return versions_; }
  void setRowVersions(db::RowVersions value) { versions_ = std::move(value); }

private:
  int seriesSno_ = 0;
  std::shared_ptr<clsVchType> vchType_;
  QString seriesName_;
  QString seriesMName_;
  int numMethod_ = 0;
  bool allowDuplicate_ = false;
  int startNo_ = 0;
  int currentNo_ = 0;
  QString billPrefix_;
  QString billSuffix_;
  int noWidth_ = 0;
  bool prefillZero_ = false;
  int restartAfter_ = 0;
  bool isSuspense_ = false;
  bool printVoucher_ = false;
  QString vchHeading_;
  bool printCompAdd_ = false;
  QString printStyle_;
  QString greeting_;
  int cashLedSno_ = 0;
  bool seriesFlag1_ = false;
  bool seriesFlag2_ = false;
  int branchSno_ = 0;
  QString nextNoText_;
  core::DayNumber restartPeriodStart_ = 0;
  db::RowVersions versions_;
  QString errorText_;
};
