#pragma once
// Receipt entry's save and load: the checks at the save button, the receipt stored with its
// voucher and the import keys of its mobile lines, the entry cleared for the next receipt, and
// a stored receipt loaded for alteration.
#include "row_version.h"
#include "receipt_entry_grid.h"
#include "receipt_entry_header.h"
#include "receipt_entry_state.h"

class clsLoanReceipt;
namespace db {
class ReadsAhead;
}

namespace receipt {

class EntryStore {
public:
  EntryStore(EntryState& state, EntryHeader& header, EntryGrid& grid) : state_(state), header_(header), grid_(grid) {}

  void runSaveChecks();
  // The receipt under alteration; closes the screen when it is gone or cannot be read whole.
  void LoadData();

private:
  void SaveData();
  // After a new receipt's save: tells the Vch No stored when it is not the one the box showed.
  void tellStoredVchNo(int masSno);
  // Saves the receipt and, in its transaction, the import keys of the mobile file's lines whose
  // loan a row still holds (a row taken out leaves its line to a later load). The receipt's
  // key, or 0 with the refusal's text.
  int saveWithMobileKeys(clsLoanReceipt& built, QString& refusal, db::ReadsAhead& reads);
  void reReadBalances();

  EntryState& state_;
  EntryHeader& header_;
  EntryGrid& grid_;
  int loadedVchSno_ = 0;
  db::RowVersions loadedVersions_;  // of the receipt under alteration, as its load read it
};

}  // namespace receipt
