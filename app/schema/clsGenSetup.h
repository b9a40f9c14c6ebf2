#pragma once
// The general settings of the open company: the one row of GenSetup, and the printer chosen
// on the settings screen (kept in the per-user settings store).
#include <QString>
#include "row_version.h"

namespace db {
class ReadsAhead;
}

class clsGenSetup {
public:
  // Row count of the last Load, as text.
  const QString& RecordsAffected() const { return recordsAffected_; }
  // Error text of the last Save or Load; empty when it succeeded.
  const QString& SQLError() const { return sqlError_; }

  const QString& CurrencySymbol() const { return currencySymbol_; }
  void setCurrencySymbol(const QString& v) { currencySymbol_ = v; }
  const QString& FormalName() const { return formalName_; }
  void setFormalName(const QString& v) { formalName_ = v; }
  // 0 dd-mm-yyyy, 1 dd-mmm-yyyy, 2 dd-mm-yy, 3 mm-dd-yyyy; stored as a byte.
  int DateFormat() const { return dateFormat_; }
  void setDateFormat(int v) { dateFormat_ = v; }
  const QString& DateSeparator() const { return dateSeparator_; }
  void setDateSeparator(const QString& v) { dateSeparator_ = v; }
  // 0 lakh grouping, any other value thousands grouping; stored as a byte.
  int NumberFormat() const { return numberFormat_; }
  void setNumberFormat(int v) { numberFormat_ = v; }
  // The amount mask of the digit grouping.
  QString NumberFormatStr() const;
  bool LastEntryDt() const { return lastEntryDt_; }
  void setLastEntryDt(bool v) { lastEntryDt_ = v; }
  int DaysForBackDt() const { return daysForBackDt_; }
  void setDaysForBackDt(int v) { daysForBackDt_ = v; }
  int LockedUpto() const { return lockedUpto_; }  // day number, 0 for no lock
  void setLockedUpto(int v) { lockedUpto_ = v; }
  const QString& PrinterName() const { return printerName_; }
  void setPrinterName(const QString& v) { printerName_ = v; }
  bool PrintGraphic() const { return printGraphic_; }
  void setPrintGraphic(bool v) { printGraphic_ = v; }
  int PrintLanguage() const { return printLanguage_; }  // 0 English, 1 Tamil; a byte
  void setPrintLanguage(int v) { printLanguage_ = v; }
  // The regional font as stored (the user's choice, kept for the desks that have it).
  const QString& FontName() const { return fontName_; }
  void setFontName(const QString& v);
  // The font names are shown in here: the stored one, or one that has the letters when this
  // machine lacks it.
  const QString& RegionalFont() const { return regionalFont_; }
  const QString& CompanyLogo() const { return companyLogo_; }
  void setCompanyLogo(const QString& v) { companyLogo_ = v; }

  // Stores the row: alterSno 0 inserts, any other value replaces that row. The row's number,
  // or 0 with SQLError. A byte setting outside 0..255 throws db::ValueOverflow and nothing
  // is sent.
  int Save(const QString& cnn, int alterSno);
  // Reads the row and the printer name; false when the table holds no row (nothing
  // changes). Throws db::DbError when the row cannot be read at all.
  bool Load(const QString& cnn);
  // The reads Load makes, sent ahead (db::ReadsAhead).
  static void readLoadAhead(db::ReadsAhead& reads, const QString& cnn);

  // The settings row's version as Load read it; a Save compares it (db::RowVersion) and moves it
  // on to the version the save left.
  const db::RowVersions& RowVersions() const { return versions_; }

private:
  QString recordsAffected_ = QStringLiteral("0");
  db::RowVersions versions_;
  QString sqlError_;
  QString currencySymbol_;
  QString formalName_;
  int dateFormat_ = 0;
  QString dateSeparator_;
  int numberFormat_ = 0;
  bool lastEntryDt_ = false;
  int daysForBackDt_ = 0;
  int lockedUpto_ = 0;
  QString printerName_;
  bool printGraphic_ = false;
  int printLanguage_ = 0;
  QString fontName_;
  QString regionalFont_;
  QString companyLogo_;
};
