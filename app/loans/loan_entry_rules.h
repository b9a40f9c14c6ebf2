#pragma once
// The loan entry's arithmetic, due dates and box checks, apart from its widgets: the screen
// hands in box texts and shows what comes back.
#include <array>
#include <optional>
#include <QString>
#include "DayNumber.h"
#include "Money.h"

namespace loanentry {

// Boxes of the loan entry by index.
enum Box {
  SerialBox = 0, DateBox = 1, PartyIdBox = 2, PartyNameBox = 3, PrintNameBox = 4, AddressBox = 5, Address2Box = 6, Address3Box = 7,
  AreaBox = 8, MobileBox = 9, GuarantorBox = 10, GroupBox = 11, RemarksBox = 12, LoanTypeBox = 13,
  ColnDayBox = 14, PrincipalBox = 15, InterestBox = 16, TotalBox = 17, ChargeBox = 18, NetBox = 19,
  PaidByBox = 20, TotDuesBox = 21, DueAmtBox = 22, DueStartsBox = 23, MatureBox = 24, AgentBox = 25,
  BoxCount = 26
};

// The save button's checks in their order; ColnDayCheck stands for the collection day rule.
constexpr int ColnDayCheck = -1;
constexpr std::array<int, 11> SaveCheckOrder = {DateBox,      SerialBox, PartyIdBox,   PartyNameBox,
                                                 PrintNameBox, AreaBox,   ColnDayCheck, PrincipalBox,
                                                 DueAmtBox,    TotDuesBox, PaidByBox};
constexpr int MostDues = 32767;

// The number a box text begins with: an amount, or a count rounded half to even.
core::Money amountOf(const QString& text);
std::int64_t countOf(const QString& text);

QString totalLoanText(const QString& principal, const QString& interest);
// A new loan pays out the principal less the document charge; an opening loan's balance is its
// total less what was paid before it was taken over.
QString netPayableText(bool opening, const QString& principal, const QString& total, const QString& charge);
bool openingPaidExceedsTotal(const QString& total, const QString& paid);
// Due Amt from Tot Dues, and Tot Dues from Due Amt; nothing when the other box reads 0.
std::optional<QString> dueAmountText(const QString& total, const QString& totalDues);
std::optional<QString> totalDuesText(const QString& total, const QString& dueAmount);

// First due: `interval` periods after the loan date (a bi-weekly loan's first period is a week).
core::DayNumber dueStartsOn(core::DayNumber loanDate, int loanType, int gathDay, int interval);
// Last due; nothing while Tot Dues is not a count of 1 to MostDues.
std::optional<core::DayNumber> matureOn(core::DayNumber dueStarts, int loanType, int gathDay, const QString& totalDues);
// The first due moved a day (daily, monthly) or a week (weekly, bi-weekly) on or back; nothing
// when the step would go before the loan date or the loan has no type.
std::optional<core::DayNumber> steppedDueStart(core::DayNumber dueStarts, int loanType, bool up,
                                               core::DayNumber loanDate);

// The checks that need nothing but texts; "" when the box passes.
QString dueAmountRefusal(const QString& principal, const QString& interest, const QString& dueAmount);
QString totalDuesRefusal(const QString& totalDues);
// Serial No, Party Name, Area and Paid By ask for a text.
QString emptyBoxRefusal(int box, const QString& text);
// A serial the USB collection device cannot give back as it is (a comma, a line break, a letter
// it holds only transliterated): its agents' day files name the loan by it. "" when it can.
QString serialRefusal(const QString& serial);

}  // namespace loanentry
