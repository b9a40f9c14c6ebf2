#pragma once
// Writer of the texts handed to the engine's procedures: <ROOT> with one <ROW> per entry,
// every value an attribute, every attribute escaped.
#include <utility>
#include <vector>
#include <QString>
#include "Money.h"

class clsBill;

namespace ledgerkit {

class XmlRows {
public:
  using Row = std::vector<std::pair<QString, QString>>;
  void add(const Row& row) { rows_.push_back(row); }
  bool isEmpty() const { return rows_.empty(); }
  QString text() const;  // "" when there is no row

private:
  std::vector<Row> rows_;
};

// Amounts as plain decimals with a point.
inline QString amountText(core::Money amount) { return amount.toText4(); }

// One bill of a voucher line (or of a ledger's opening) as the engine reads it.
XmlRows::Row billRow(int rowNo, int ledSno, const clsBill& bill);

}  // namespace ledgerkit
