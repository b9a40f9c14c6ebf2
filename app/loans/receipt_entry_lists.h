#pragma once
// Receipt entry's one pick list: under the Agent, Day or Area box, or under the Party Name cell
// with the live loans of the header's choice.
#include <memory>
#include <optional>
#include "receipt_entry_state.h"

namespace receipt {

class EntryLists {
public:
  explicit EntryLists(EntryState& state) : state_(state) {}
  EntryLists(const EntryLists&) = delete;
  EntryLists& operator=(const EntryLists&) = delete;
  ~EntryLists();

  void hide();
  // The agents under the Agent box, the areas of the branch under the Area box, the week days
  // under the Day box.
  void ShowAgentPickList();
  void ShowAreaPickList();
  void ShowWeekDays();
  // The live loans of the header's choice under the Party Name cell.
  void ShowLoanPickList();
  // The loan the open loan list has chosen; none when no loan list is open or no row chosen.
  std::optional<LoanFigures> chosenLoan();

private:
  void showUnderBox(int index);

  EntryState& state_;
  std::unique_ptr<db::Recordset> listRows_;
  bool loanListShown_ = false;
};

}  // namespace receipt
