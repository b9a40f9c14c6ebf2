#pragma once
// The bill break-up of one voucher line (or of a ledger's opening), and the bill look-ups.
#include <memory>
#include <vector>
#include <QString>
#include "Recordset.h"
#include "clsBill.h"

class clsBills {
public:
  std::shared_ptr<clsBill> Add(int ledSno, int rowNo, core::DayNumber billDate, int adjNo,
                               const QString& refName, const QString& refMName, int dueDays,
                               core::Money credit, core::Money debit, int refSno,
                               const QString& rowText);
  int Count() const { return static_cast<int>(items_.size()); }
  std::shared_ptr<clsBill> Item(int index) const;  // 1-based; null outside 1..Count
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

  // New Ref bills of the ledger still pending on date (opening entries always), in book
  // (0 both), leaving out voucher alterSno: Ref_mName; Ref_Name, bill date text, pending
  // text, Ref_Sno, pending amount (credit positive), Vch_Date, DueDays.
  std::unique_ptr<db::Recordset> OpenBills(const QString& cnn, int ledger, core::DayNumber date,
                                           int alterSno, int book);
  // RefType_mName; the word, the code: On Account 0, New Ref 1, Agst Ref 2.
  static std::unique_ptr<db::Recordset> RefTypes();

  const QString& ErrorText() const { return errorText_; }

private:
  std::vector<std::shared_ptr<clsBill>> items_;
  QString errorText_;
};
