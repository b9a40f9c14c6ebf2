#pragma once
// One collection receipt: what one agent brought in on one day under one voucher series, with
// one line per loan paid and its receipt voucher; its save, load, lists and delete.
#include <memory>
#include <QString>
#include "AccTypeEnum.h"
#include "DayNumber.h"
#include "Money.h"
#include "Recordset.h"
#include "clsLedger.h"
#include "clsReceiptDetails.h"
#include "CallState.h"

namespace db {
class ReadsAhead;
}

class clsLoanReceipt {
public:
  int Sno() const { return sno_; }
  void setSno(int value) { sno_ = value; }
  // The series fixes the voucher type and the branch of the receipt.
  int SeriesSno() const { return seriesSno_; }
  void setSeriesSno(int value) { seriesSno_ = value; }
  const QString& VchNo() const { return vchNo_; }
  void setVchNo(const QString& value) { vchNo_ = value; }
  core::DayNumber RcptDate() const { return rcptDate_; }
  void setRcptDate(core::DayNumber value) { rcptDate_ = value; }
  int AgentSno() const { return agentSno_ == 0 ? 1 : agentSno_; }  // ledger 1 stands for none
  void setAgentSno(int value) { agentSno_ = value; }
  const QString& AgentName() const { return agentName_; }
  void setAgentName(const QString& value) { agentName_ = value; }
  int AreaSno() const { return areaSno_; }
  void setAreaSno(int value) { areaSno_ = value; }
  const QString& AreaName() const { return areaName_; }
  void setAreaName(const QString& value) { areaName_ = value; }
  // The ledgers and the lines are made empty on first read and shared when set.
  std::shared_ptr<clsLedger> DefLedger();
  void setDefLedger(std::shared_ptr<clsLedger> value) { defLedger_ = std::move(value); }
  std::shared_ptr<clsLedger> AddLessLedger();
  void setAddLessLedger(std::shared_ptr<clsLedger> value) { addLessLedger_ = std::move(value); }
  core::Money ExcessAmt() const { return excessAmt_; }  // over positive, short negative
  void setExcessAmt(core::Money value) { excessAmt_ = value; }
  std::shared_ptr<clsLedger> ExcessLedger();
  void setExcessLedger(std::shared_ptr<clsLedger> value) { excessLedger_ = std::move(value); }
  core::Money TotalAmt() const { return totalAmt_; }
  void setTotalAmt(core::Money value) { totalAmt_ = value; }
  std::shared_ptr<clsLedger> RcvdBy();
  void setRcvdBy(std::shared_ptr<clsLedger> value) { rcvdBy_ = std::move(value); }
  const QString& Remarks() const { return remarks_; }
  void setRemarks(const QString& value) { remarks_ = value; }
  int VchSno() const { return vchSno_; }
  void setVchSno(int value) { vchSno_ = value; }
  bool Cancel() const { return cancel_; }
  void setCancel(bool value) { cancel_ = value; }
  const QString& CRemarks() const { return cRemarks_; }
  void setCRemarks(const QString& value) { cRemarks_ = value; }
  int UserSno() const { return userSno_; }
  void setUserSno(int value) { userSno_ = value; }
  std::shared_ptr<clsReceiptDetails> ReceiptDetails();
  void setReceiptDetails(std::shared_ptr<clsReceiptDetails> value) {
    receiptDetails_ = std::move(value);
  }

  // The lines as the text the receipt insert reads, built afresh on each read.
  QString RcptData();
  // Builds the voucher afresh: its lines text; its bills text is kept in BrkData.
  QString VchData();
  const QString& BrkData() const { return brkData_; }

  // Stores the receipt with its lines and voucher in one transaction (AlterSno 0 creates,
  // otherwise replaces that receipt's lines); the receipt key, or 0 with SQLError and nothing
  // stored. Changes no field but BrkData.
  int Save(const QString& Cnnstr, int AlterSno);
  // Adds the stored receipt's header (its own area included) and lines (in line-key order)
  // to the object; nothing changes when there is none or its voucher is cancelled.
  void Load(const QString& Cnnstr, int AlterSno);
  // The reads Load makes, sent ahead (db::ReadsAhead).
  static void readLoadAhead(db::ReadsAhead& reads, const QString& Cnnstr, int AlterSno);
  // The receipts of a period, or their lines with Detail; 0 branch and book mean all.
  std::unique_ptr<db::Recordset> Display(const QString& Cnnstr, core::DayNumber FromDt,
                                         core::DayNumber ToDt, int BranchSno,
                                         AccTypeEnum AccType = AccTypeAll, bool Detail = false);
  // Removes the receipt, its lines and its voucher for good.
  bool Delete(const QString& Cnnstr, int MasSno);

  // The receipt header's version as Load read it; a Save or Delete of that receipt compares it
  // (db::RowVersion). A screen that saves through a new object hands over the one its load read.
  const db::RowVersions& RowVersions() const { return versions_; }
  void setRowVersions(db::RowVersions value) { versions_ = std::move(value); }

  QString RecordsAffected() const { return call_.RecordsAffected(); }
  const QString& SQLError() const { return call_.SQLError(); }

private:
  void addLoadedLine(const db::Recordset& rows);

  int sno_ = 0;
  int seriesSno_ = 0;
  QString vchNo_;
  core::DayNumber rcptDate_ = 0;
  int agentSno_ = 0;
  QString agentName_;
  int areaSno_ = 0;
  QString areaName_;
  std::shared_ptr<clsLedger> defLedger_;
  std::shared_ptr<clsLedger> addLessLedger_;
  core::Money excessAmt_;
  std::shared_ptr<clsLedger> excessLedger_;
  core::Money totalAmt_;
  std::shared_ptr<clsLedger> rcvdBy_;
  QString remarks_;
  int vchSno_ = 0;
  bool cancel_ = false;
  QString cRemarks_;
  int userSno_ = 0;
  std::shared_ptr<clsReceiptDetails> receiptDetails_;
  QString brkData_;
  db::RowVersions versions_;
  db::CallState call_;
};
