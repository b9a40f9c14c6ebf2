/*
 * Moves the general settings between the object and their one database row through two stored
 * procedures. Load takes the row's version first, then the fields, and last the printer name from
 * the settings store. Save sends the fields along with the version Load kept, and readLoadAhead
 * announces Load's two database reads in the same order.
 */
#include "clsGenSetup.h"
#include "screen_fonts.h"

#include "Command.h"
#include "DbError.h"
#include "DbValue.h"
#include "clsSettings.h"
#include "product.h"
#include "read_ahead.h"

// An amount of 1234567.50 reads 12,34,567.50 under grouping 0 and 1,234,567.50 under any other.
QString clsGenSetup::NumberFormatStr() const {
  return numberFormat_ == 0 ? QStringLiteral("9999,99,99,999.99")
                            : QStringLiteral("99999,999,999.99");
}

void clsGenSetup::setFontName(const QString& v) {
  fontName_ = v;
  // A font this machine lacks gives way to one that has the letters.
  regionalFont_ = basekit::regionalFamily(v);
}

// The values go by position, so their order must stay that of the procedure's parameters. The
// printer name is not among them.
int clsGenSetup::Save(const QString& cnn, int alterSno) {
  using db::Value;
  // Built before the call: a byte out of range stops here, before anything is sent.
  const db::Params params{
      Value::integer(alterSno),         Value::text(currencySymbol_),
      Value::text(formalName_),         Value::tinyInt(dateFormat_),
      Value::text(dateSeparator_),      Value::tinyInt(numberFormat_),
      Value::boolean(lastEntryDt_),     Value::integer(daysForBackDt_),
      Value::integer(lockedUpto_),      Value::boolean(printGraphic_),
      Value::tinyInt(printLanguage_),   Value::text(fontName_),
      Value::text(companyLogo_)};
  db::Command command(cnn);
  command.setStores(db::versionsToCompare(versions_, alterSno));
  const int sno = command.executeValue(QStringLiteral("Stp_GenSetupInsert"), params);
  sqlError_ = command.SQLError();
  return sno;
}

namespace {
// The settings are one row, number 1 (the one every save names).
db::RowVersions settingsRow() { return {{QStringLiteral("GenSetup"), QStringLiteral("GenSetup_Sno"), 1}}; }
}  // namespace

// Keep this in step with Load: the same reads, with the same arguments.
void clsGenSetup::readLoadAhead(db::ReadsAhead& reads, const QString& cnn) {
  db::readVersionsAhead(reads, cnn, settingsRow());
  reads.call(cnn, QStringLiteral("Stp_GenSetupDisplay"), {});
}

bool clsGenSetup::Load(const QString& cnn) {
  // Its version before its fields.
  db::RowVersions versions = settingsRow();
  // If another desk saves between the two reads, the version held here is older than the fields
  // and a later Save sees the mismatch. Read the other way round, old fields would carry the new
  // version and overwrite that desk's work.
  if (!db::readRowVersions(cnn, versions, sqlError_)) throw db::DbError(sqlError_);
  db::Command command(cnn);
  const auto rows = command.executeRecordset(QStringLiteral("Stp_GenSetupDisplay"), {});
  recordsAffected_ = QString::number(command.RecordsAffected());
  sqlError_ = command.SQLError();
  // No recordset means the call failed, which throws; an empty one only means there is no row yet.
  if (!rows) throw db::DbError(sqlError_, command.SqlState());
  if (rows->Eof()) return false;
  currencySymbol_ = rows->Fields(QStringLiteral("CurrencySymbol")).toText();
  formalName_ = rows->Fields(QStringLiteral("FormalName")).toText();
  dateFormat_ = rows->Fields(QStringLiteral("DateFormat")).toInt();
  dateSeparator_ = rows->Fields(QStringLiteral("DateSeparator")).toText();
  numberFormat_ = rows->Fields(QStringLiteral("NumberFormat")).toInt();
  lastEntryDt_ = rows->Fields(QStringLiteral("LastEntryDt")).toBool();
  daysForBackDt_ = rows->Fields(QStringLiteral("DaysForBackDt")).toInt();
  lockedUpto_ = rows->Fields(QStringLiteral("LockedUpto")).toInt();
  printGraphic_ = rows->Fields(QStringLiteral("PrintGraphic")).toBool();
  printLanguage_ = rows->Fields(QStringLiteral("PrintLanguage")).toInt();
  // Goes through the setter so that the regional font follows the stored name.
  setFontName(rows->Fields(QStringLiteral("FontName")).toText());
  companyLogo_ = rows->Fields(QStringLiteral("CompanyLogo")).toText();
  printerName_ = clsSettings::GetValue(product::name(), QStringLiteral("Printer"),
                                       QStringLiteral("PrinterName"), QString());
  // Kept only after every field is read, so a load that fails leaves the earlier version in place.
  versions_ = std::move(versions);
  return true;
}
