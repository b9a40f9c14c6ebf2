/*
 * Reads, saves, deletes and looks up voucher series through stored procedures, with each call
 * handing errorText_ over for the server's message. Load fills the object's fields for one series
 * on a date, while LoadForAlter hands back rows and leaves those fields alone, keeping only the
 * row version. Save and Delete pass that version on for comparison, so LoadForAlter or
 * setRowVersions has to come before them for a change to be checked. The look-ups take their
 * criteria as arguments and do not read the loaded fields.
 */
#include "clsVchSeries.h"

#include "engine_call.h"
#include "read_ahead.h"

std::shared_ptr<clsVchType> clsVchSeries::VchType() {
  if (!vchType_) vchType_ = std::make_shared<clsVchType>();
  return vchType_;
}

// Procedure name, argument order and values have to stay the same as in Load; otherwise the read
// sent ahead is not the one Load makes.
void clsVchSeries::readLoadAhead(db::ReadsAhead& reads, const QString& cnn, int sno, core::DayNumber date) {
  reads.call(cnn, QStringLiteral("Stp_AccVchSeriesLoad"), {db::Value::integer(sno), db::Value::day(date)});
}

void clsVchSeries::Load(const QString& cnn, int sno, core::DayNumber date, bool& ok) {
  auto rows = ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccVchSeriesLoad"),
                                       {db::Value::integer(sno), db::Value::day(date)}, errorText_);
  // A failed call (null rows) and an unknown serial (no rows) both give false; only the error text
  // can tell them apart.
  ok = rows && rows->RecordCount() > 0;
  // Leaving here keeps the fields of any earlier load, so after a false ok the object may still
  // describe another series.
  if (!ok) return;
  rows->MoveFirst();
  seriesSno_ = sno;
  // A fresh type object replaces the old one instead of being filled in place, so code still
  // holding the earlier shared type does not see it change.
  auto type = std::make_shared<clsVchType>();
  type->setVchTypeSno(rows->Fields(QStringLiteral("VchType_Sno")).toInt());
  type->setVchTypeName(rows->Fields(QStringLiteral("VchType_Name")).toText());
  type->setVchTypeMName(rows->Fields(QStringLiteral("VchType_mName")).toText());
  type->setShortName(rows->Fields(QStringLiteral("Short_Name")).toText());
  type->setVchClass(rows->Fields(QStringLiteral("VchClass")).toInt());
  type->setVchNature(rows->Fields(QStringLiteral("VchType_Ref")).toText());
  vchType_ = type;
  seriesName_ = rows->Fields(QStringLiteral("Series_Name")).toText();
  seriesMName_ = rows->Fields(QStringLiteral("Series_mName")).toText();
  numMethod_ = rows->Fields(QStringLiteral("NumMethod")).toInt();
  allowDuplicate_ = rows->Fields(QStringLiteral("AllowDuplicate")).toBool();
  startNo_ = rows->Fields(QStringLiteral("StartNo")).toInt();
  currentNo_ = rows->Fields(QStringLiteral("CurrentNo")).toInt();
  billPrefix_ = rows->Fields(QStringLiteral("PreFix")).toText();
  billSuffix_ = rows->Fields(QStringLiteral("Suffix")).toText();
  noWidth_ = rows->Fields(QStringLiteral("Width")).toInt();
  prefillZero_ = rows->Fields(QStringLiteral("Prefill")).toBool();
  restartAfter_ = rows->Fields(QStringLiteral("Restart")).toInt();
  isSuspense_ = rows->Fields(QStringLiteral("Suspense")).toBool();
  printVoucher_ = rows->Fields(QStringLiteral("PrintVoucher")).toBool();
  vchHeading_ = rows->Fields(QStringLiteral("VchHeading")).toText();
  printCompAdd_ = rows->Fields(QStringLiteral("PrintCompAdd")).toBool();
  printStyle_ = rows->Fields(QStringLiteral("PrintStyle")).toText();
  greeting_ = rows->Fields(QStringLiteral("Greeting")).toText();
  cashLedSno_ = rows->Fields(QStringLiteral("CashLedSno")).toInt();
  seriesFlag1_ = rows->Fields(QStringLiteral("SeriesFlag1")).toBool();
  branchSno_ = rows->Fields(QStringLiteral("Branch_Sno")).toInt();
  // The Standard column lives in seriesFlag2_, and Save sends it back from there.
  seriesFlag2_ = rows->Fields(QStringLiteral("Standard")).toBool();
  // This text and the period start are worked out for the date passed in. Save does not send them,
  // and they go stale when the date or the counter changes.
  nextNoText_ = rows->Fields(QStringLiteral("NextNoText")).toText();
  restartPeriodStart_ = rows->Fields(QStringLiteral("PeriodFrom")).toDay();
}

std::unique_ptr<db::Recordset> clsVchSeries::LoadForAlter(const QString& cnn, int sno, int branch) {
  db::RowVersions versions{{QStringLiteral("AccVchSeries_Table"), QStringLiteral("Series_Sno"), sno}};
  // The version is read before the rows on purpose. If someone saves between the two reads, the
  // kept version is the older one and the later comparison can notice it; in the reverse order,
  // old rows would carry a new version.
  if (!db::readRowVersions(cnn, versions, errorText_)) return nullptr;
  auto rows = ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccVchSeriesLoadForAlter"),
                                       {db::Value::integer(sno), db::Value::integer(branch)}, errorText_);
  // Versions are kept only once the rows have arrived, so a failed read leaves the previous ones
  // in place.
  if (rows) versions_ = std::move(versions);
  return rows;
}

// The values go by position, so their order must match the procedure's parameters. A new key is
// sent only on creation: alterSno 0 with seriesSno_ 12 sends 0 and 12, while alterSno 7 sends 7
// and 0. VchType() is used rather than vchType_ because it makes an empty type when none was set,
// which avoids a null pointer. The object's own seriesSno_ is not updated; the caller takes the
// serial from newSno.
void clsVchSeries::Save(const QString& cnn, int alterSno, int& newSno) {
  const auto result = ledgerkit::storeValue(
      cnn, QStringLiteral("Stp_AccVchSeriesSave"),
      {db::Value::integer(alterSno), db::Value::integer(alterSno == 0 ? seriesSno_ : 0),
       db::Value::text(seriesName_), db::Value::text(seriesMName_), db::Value::integer(VchType()->VchTypeSno()),
       db::Value::integer(branchSno_), db::Value::integer(numMethod_), db::Value::boolean(allowDuplicate_),
       db::Value::integer(startNo_), db::Value::integer(currentNo_), db::Value::text(billPrefix_),
       db::Value::text(billSuffix_), db::Value::integer(noWidth_), db::Value::boolean(prefillZero_),
       db::Value::integer(restartAfter_), db::Value::boolean(isSuspense_), db::Value::boolean(seriesFlag2_),
       db::Value::boolean(printVoucher_), db::Value::text(vchHeading_), db::Value::boolean(printCompAdd_),
       db::Value::text(printStyle_), db::Value::text(greeting_), db::Value::integer(cashLedSno_),
       db::Value::boolean(seriesFlag1_)},
      errorText_, db::versionsToCompare(versions_, alterSno));
  // A refused save gives 0, with the reason left in errorText_.
  newSno = result.ok ? result.value : 0;
}

void clsVchSeries::Delete(int sno, const QString& cnn, bool& ok) {
  ok = ledgerkit::storeValue(cnn, QStringLiteral("Stp_AccVchSeriesDelete"), {db::Value::integer(sno)}, errorText_,
                             db::versionsToCompare(versions_, sno))
           .ok;
}

// NameExists and IsDuplicateNo answer true when the call failed (the server's text in ErrorText): a name
// or number that could not be checked is not known to be free.
bool clsVchSeries::NameExists(const QString& cnn, int type, const QString& mkey, int branch) {
  const auto result =
      ledgerkit::callValue(cnn, QStringLiteral("Stp_AccVchSeriesNameExists"),
                           {db::Value::integer(type), db::Value::text(mkey), db::Value::integer(branch)}, errorText_);
  return !result.ok || result.value != 0;
}

// The series argument goes in as the wanted serial and comes out as the chosen one, so callers
// must not expect their value to survive. The choice itself is made in the procedure.
bool clsVchSeries::FindSeries(const QString& cnn, int type, int& series, int branch, int view, QString& typeName,
                              QString& seriesName, QString* /*extra*/) {
  auto rows = ledgerkit::callRecordset(
      cnn, QStringLiteral("Stp_AccVchSeriesFind"),
      {db::Value::integer(type), db::Value::integer(series), db::Value::integer(branch), db::Value::integer(view)},
      errorText_);
  // A row can carry the type's name with serial 0 when the type has no fitting series, so having a
  // row does not yet mean success. A failed call clears both names and sets series to 0.
  const bool hasType = rows && rows->RecordCount() > 0;
  if (hasType) rows->MoveFirst();
  typeName = hasType ? rows->Fields(QStringLiteral("VchType_Name")).toText() : QString();
  series = hasType ? rows->Fields(QStringLiteral("Series_Sno")).toInt() : 0;
  seriesName = hasType ? rows->Fields(QStringLiteral("Series_Name")).toText() : QString();
  return series != 0;
}

bool clsVchSeries::DefaultSeries(const QString& cnn, int type, int& series, int branch, int view,
                                 QString& typeName, QString& seriesName, QString* extra) {
  return FindSeries(cnn, type, series, branch, view, typeName, seriesName, extra);
}

std::unique_ptr<db::Recordset> clsVchSeries::ListForPick(const QString& cnn, int type, int& series, int branch,
                                                         int view, QString& typeName, QString& seriesName) {
  // The result is ignored because the pick rows are wanted even when no series fits; the caller
  // sees that case as series 0.
  FindSeries(cnn, type, series, branch, view, typeName, seriesName);
  return SeriesPickList(cnn, type, branch, view);
}

std::unique_ptr<db::Recordset> clsVchSeries::SeriesPickList(const QString& cnn, int type, int branch, int view) {
  return ledgerkit::callRecordset(cnn, QStringLiteral("Stp_AccVchSeriesPickList"),
                                  {db::Value::integer(type), db::Value::integer(branch), db::Value::integer(view)},
                                  errorText_);
}

bool clsVchSeries::IsDuplicateNo(const QString& cnn, const QString& number, int series) {
  const auto result = ledgerkit::callValue(cnn, QStringLiteral("Stp_AccVchSeriesIsDuplicateNo"),
                                           {db::Value::text(number), db::Value::integer(series)}, errorText_);
  // A successful answer of 0 means the number is free; any other value counts as a duplicate.
  return !result.ok || result.value != 0;
}
