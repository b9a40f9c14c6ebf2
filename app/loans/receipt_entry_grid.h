#pragma once
// Receipt entry's grid: the checks of each cell as it is left, the loan found or picked into a
// row, AutoLoad's rows, the totals and the dues panel.
#include <functional>
#include <optional>
#include "receipt_entry_lists.h"
#include "receipt_entry_state.h"

namespace receipt {

class EntryGrid {
public:
  EntryGrid(EntryState& state, EntryLists& lists) : state_(state), lists_(lists) {}

  void SetupGrid();
  void Ed_CheckValid(bool& valid);
  void Ed_EnterCell();
  void Ed_LeaveCell();
  void Ed_RowCheck(bool& cancel);
  void Msf_KeyCode(int& keyCode, int& shift);
  void onGridGotFocus();
  // AutoLoad: the area's loans not yet collected on the receipt date replace the rows.
  bool LoadPartyAll(int areaSno);
  void CalcTotals();
  void showPrintFont(int row);
  // The loan as this receipt would list it on its date (the branch's live loans, this
  // receipt's own lines left out); none when it is not listed. A failed look-up throws.
  std::function<std::optional<LoanFigures>(int loanSno)> listedLoan() const;

private:
  void checkSerial(int row, bool& valid);
  void checkPartyId(int row, bool& valid);
  void checkPartyName(int row, bool& valid);
  void checkAmount(int row, bool& valid);
  void checkOtherAmount(int row, int col, bool& valid);
  std::optional<core::Money> typedAmount(bool emptyIsZero);
  int FindLoanSno(const QString& typed, int mode);
  int FindPartySno(const QString& key);
  void loanNotFound();
  bool IsLoanEntered(int row, int loanSno);
  void ClearLoanRow(int row);
  bool LoadPartyLoan(int row, int loanSno);
  void ShowPartyDetails(int row);
  void ShowRowCount(const QString& text);

  EntryState& state_;
  EntryLists& lists_;
  // Ctrl+Enter in Party ID looks the party up again though its text is unchanged.
  bool forcePartyLookup_ = false;
};

}  // namespace receipt
