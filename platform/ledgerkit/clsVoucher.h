#pragma once
// A voucher: its header and lines, saved, fetched, cancelled or deleted through the engine.
#include <functional>
#include <memory>
#include <QString>
#include "Recordset.h"
#include "clsVchEntries.h"
#include "row_version.h"

class clsVoucher {
public:
  int VchType() const { return vchType_; }
  void setVchType(int value) { vchType_ = value; }
  int SeriesSno() const { return seriesSno_; }
  void setSeriesSno(int value) { seriesSno_ = value; }
  const QString& VchNo() const { return vchNo_; }
  void setVchNo(const QString& value) { vchNo_ = value; }
  core::DayNumber VchDate() const { return vchDate_; }
  void setVchDate(core::DayNumber value) { vchDate_ = value; }
  const QString& Narration() const { return narration_; }
  void setNarration(const QString& value) { narration_ = value; }
  int UserSno() const { return userSno_; }
  void setUserSno(int value) { userSno_ = value; }
  clsVchEntries& Entries() { return entries_; }
  const QString& ErrorText() const { return errorText_; }

  // The lines text (VchData) and the bills text (BrkData, each bill with its line's row).
  QString LinesData() const;
  QString BillsData() const;

  // Stores the voucher as new (alterSno 0) or in place of alterSno; ok = its key or 0. On
  // success VchNo is the number stored (the series' own for Automatic and Semi numbering).
  // A cancelled voucher stays cancelled.
  void Save(const QString& cnn, int& alterSno, int& ok);
  // Header, lines and bills as three result sets; null when the call failed. The voucher row's
  // version is read first and kept (RowVersions).
  std::unique_ptr<db::Recordset> FetchForEntry(const QString& cnn, int sno);
  // The voucher with its lines, ledgers and bills (and its row's version); null when there is none.
  std::unique_ptr<clsVoucher> Fetch(const QString& cnn, int sno);
  // The voucher row's version as a fetch read it; a Save or Delete of that voucher compares it
  // (db::RowVersion). A screen that saves through a new object hands over the one it read.
  const db::RowVersions& RowVersions() const { return versions_; }
  void setRowVersions(db::RowVersions value) { versions_ = std::move(value); }
  // Mode 1 deletes, 0 cancels (storing cRemarks when given).
  void Delete(const QString& cnn, int sno, int mode, bool& ok, const QString& cRemarks = {});
  QString LastNarration(const QString& cnn, int type);
  // Bank dates text: <ROW DetSno="..." BankDate="..."> per line; 0 clears.
  void UpdateBankDates(const QString& cnn, const QString& text, bool& ok);

  // One record per line of the vouchers dated fromDt to toDt (openings never), by date, key and
  // row; vchType 0 all, vchNo "" all, origin 1 direct, 2 posted, 0 both. grouped: live vouchers
  // only, one record per voucher and group of its ledgers (Led_Sno 0).
  std::unique_ptr<db::Recordset> List(const QString& cnn, core::DayNumber fromDt, core::DayNumber toDt,
                                      int branch, int vchType, const QString& vchNo, int view, bool grouped,
                                      int origin);
  // The same records handed to `piece` ListPieceRows at a time, in order; false on failure. With
  // `cashBefore`, the cash in hand at the end of the day before fromDt (as OpeningTotal) is read
  // in the first piece's flight and snapshot and set before that piece is handed.
  static constexpr int ListPieceRows = 5000;
  bool ListInPieces(const QString& cnn, core::DayNumber fromDt, core::DayNumber toDt, int branch, int vchType,
                    const QString& vchNo, int view, bool grouped, int origin,
                    const std::function<void(db::Recordset&)>& piece, core::Money* cashBefore = nullptr);
  // Vch_Date, Mas_Sno, RowNo, AdjNo (0 on account, 1 new, 2 against), Ref_Name, DueDays, Amount
  // (credit positive) by name: the bill rows of the bill-wise ledgers' lines in the live vouchers
  // List gives for the same selection, in List's order (date, voucher, row).
  std::unique_ptr<db::Recordset> ExportBills(const QString& cnn, core::DayNumber fromDt, core::DayNumber toDt,
                                             int branch, int view);
  // The cash in hand at the end of day, credit positive (negative when there is cash).
  core::Money OpeningTotal(const QString& cnn, core::DayNumber day, int branch, int view);
  // Direct vouchers of the types voucher entry offers dated up to date, newest first.
  std::unique_ptr<db::Recordset> PageList(const QString& cnn, core::DayNumber date, int branch = 0, int view = 0);

private:
  int vchType_ = 0;
  int seriesSno_ = 0;
  QString vchNo_;
  core::DayNumber vchDate_ = 0;
  QString narration_;
  int userSno_ = 0;
  clsVchEntries entries_;
  db::RowVersions versions_;
  QString errorText_;
};
