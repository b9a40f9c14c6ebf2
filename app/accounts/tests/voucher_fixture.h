#pragma once
// A company database for voucher entry and the register: the masters fixture's company logged
// in to the main branch, with a bank (group 23), a bill-by-bill party, an income and an expense
// ledger, and helpers to post vouchers through the engine and open the screens.
#include <vector>
#include "Money.h"
#include "masters_fixture.h"

class frmAccVoucher_Cre;

namespace vouchertest {

constexpr int Cash = 2;

core::DayNumber day(int y, int m, int d);

struct Line {
  int led;
  core::Money credit;
  core::Money debit;
};

class VoucherFixture : public loanstest::MastersFixture {
protected:
  void SetUp() override;
  void TearDown() override;

  int addLedger(const QString& name, int group, bool billWise);
  // The first series of a type in the main branch's original book.
  int seriesOf(int type);
  void setMethod(int series, int method, bool allowDuplicate = false);
  // Posts a direct voucher through the engine; its key.
  int post(int type, const std::vector<Line>& lines, core::DayNumber date, const QString& narration = {},
           int series = 0);
  int count(const QString& sql, const db::Params& params = {}) { return database_.intValue(sql, params); }
  QString value(const QString& sql, const db::Params& params = {}) { return database_.value(sql, params); }
  // A voucher entry window, new or altering a voucher, shown and settled.
  frmAccVoucher_Cre& openEntry(int alterSno = 0);
  static std::vector<frmAccVoucher_Cre*> openEntries();

  int bank_ = 0;
  int party_ = 0;
  int income_ = 0;
  int expense_ = 0;
  core::DayNumber day_ = 0;
};

}  // namespace vouchertest
