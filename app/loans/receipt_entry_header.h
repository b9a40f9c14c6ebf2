#pragma once
// Receipt entry's boxes around the grid: the voucher number and date, the agent, Fed In with
// its frames, type, day, area and Sort By (whose completion runs AutoLoad), and
// Excess/Shortage with Total Amt.
#include "receipt_entry_grid.h"
#include "receipt_entry_lists.h"
#include "receipt_entry_state.h"

namespace receipt {

class EntryHeader {
public:
  EntryHeader(EntryState& state, EntryLists& lists, EntryGrid& grid) : state_(state), lists_(lists), grid_(grid) {}

  // The boxes' kinds, limits and choice words.
  void setUpBoxes();
  void SetReceiptDate();
  void LoadVchSeries(int series);
  void ShowVchNo();
  bool CheckHeaderField(int index);
  void ShowFedInFrames();
  // Empties the boxes a new receipt does not keep from the one saved.
  void ClearHeader();

  void onTxtClick(int index);
  void onTxtKeyDown(int index, int& keyCode, int shift);
  void onTxtGotFocus(int index);
  void onEntryDone(int index, bool& valid);
  void onValidate(int index, bool& cancel);

private:
  void ShowColnDayName();

  EntryState& state_;
  EntryLists& lists_;
  EntryGrid& grid_;
};

}  // namespace receipt
