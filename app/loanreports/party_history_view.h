#pragma once
// What the party history shows, worked out from its report set: the party's seven particulars
// from the first row, and one row of eighteen cells per loan, in the set's order, with the
// colour of the loan's state on the as-on day (none for a live loan before its maturity).
#include <array>
#include <optional>
#include <vector>
#include <QString>
#include "DayNumber.h"
#include "Recordset.h"

namespace enquiry {

struct PartyHistoryRow {
  QString text;  // eighteen TAB-joined cells
  std::optional<quint32> colour;
};

struct PartyHistoryView {
  std::array<QString, 7> particulars;  // ID, name, address, area, phone, guarantor, group
  QString imgFile;
  std::vector<PartyHistoryRow> rows;
};

// Reads the set from its first row; throws db::RecordsetError for a missing field.
PartyHistoryView partyHistoryView(db::Recordset& loans, core::DayNumber asOn);

}  // namespace enquiry
