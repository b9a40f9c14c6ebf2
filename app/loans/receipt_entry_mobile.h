#pragma once
// Receipt entry's mobile collection file: chosen with the browse button, checked against the
// company, its stored lines marked, the rest loaded into the rows and the import's summary shown.
#include "receipt_entry_grid.h"
#include "receipt_entry_state.h"

namespace receipt {

class EntryMobile {
public:
  EntryMobile(EntryState& state, EntryGrid& grid) : state_(state), grid_(grid) {}

  // The file-open prompt, then the import of the chosen path.
  void CmdBrowse_Click();
  QString chooseMobileFile();
  void importMobileFile(const QString& chosenPath);
  bool CheckMobileFile(const QString& path);

private:
  void LoadMobileRows(const MobileFileContent& content);

  EntryState& state_;
  EntryGrid& grid_;
};

}  // namespace receipt
