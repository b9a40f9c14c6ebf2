#pragma once
// The accounts options of a company (row 1 of AccSetup_Table). The screens act on UseToBy,
// LineNarration, BillWiseDetails, UseColnDay and MultiBranch; the others are only kept.
#include <memory>
#include <QString>
#include "Recordset.h"

namespace db {
class ReadsAhead;
}

class clsAccSetup {
public:
  bool NegativeCashWarning() const { return negativeCashWarning_; }
  void setNegativeCashWarning(bool value) { negativeCashWarning_ = value; }
  bool BillWiseDetails() const { return billWiseDetails_; }
  void setBillWiseDetails(bool value) { billWiseDetails_ = value; }
  bool CreditLimit() const { return creditLimit_; }
  void setCreditLimit(bool value) { creditLimit_ = value; }
  bool UseToBy() const { return useToBy_; }
  void setUseToBy(bool value) { useToBy_ = value; }
  bool LineNarration() const { return lineNarration_; }
  void setLineNarration(bool value) { lineNarration_ = value; }
  bool ShowCurBalance() const { return showCurBalance_; }
  void setShowCurBalance(bool value) { showCurBalance_ = value; }
  bool PostDatedCheque() const { return postDatedCheque_; }
  void setPostDatedCheque(bool value) { postDatedCheque_ = value; }
  bool ChequeReturn() const { return chequeReturn_; }
  void setChequeReturn(bool value) { chequeReturn_ = value; }
  bool MultiColorVch() const { return multiColorVch_; }
  void setMultiColorVch(bool value) { multiColorVch_ = value; }
  bool InventoryLink() const { return inventoryLink_; }
  void setInventoryLink(bool value) { inventoryLink_ = value; }
  bool SingleEntry() const { return singleEntry_; }
  void setSingleEntry(bool value) { singleEntry_ = value; }
  bool UseColnDay() const { return useColnDay_; }
  void setUseColnDay(bool value) { useColnDay_ = value; }
  bool MultiBranch() const { return multiBranch_; }
  void setMultiBranch(bool value) { multiBranch_ = value; }

  // Fills the options from row 1 (all false when there is none); false when the call failed.
  bool Load(const QString& cnn, bool* ok = nullptr);
  // The read Load makes, sent ahead (db::ReadsAhead).
  static void readLoadAhead(db::ReadsAhead& reads, const QString& cnn);
  void Save(const QString& cnn, int& row, bool& ok);
  // Live vouchers (not opening entries) whose totals or line bills do not agree: Mas_Sno,
  // Vch_No, Vch_Date, VchType_Name, AmtDiff; by date and key.
  std::unique_ptr<db::Recordset> InvalidVouchers(const QString& cnn);

  const QString& ErrorText() const { return errorText_; }

private:
  bool negativeCashWarning_ = false;
  bool billWiseDetails_ = false;
  bool creditLimit_ = false;
  bool useToBy_ = false;
  bool lineNarration_ = false;
  bool showCurBalance_ = false;
  bool postDatedCheque_ = false;
  bool chequeReturn_ = false;
  bool multiColorVch_ = false;
  bool inventoryLink_ = false;
  bool singleEntry_ = false;
  bool useColnDay_ = false;
  bool multiBranch_ = false;
  QString errorText_;
};
