#pragma once
// The one reader of an amount that comes from a file, a device or a paste. It takes the whole
// field or refuses it with the reason: an optional sign, digits (grouped as a person types them,
// "1,500,000" or "15,00,000", or not at all), one decimal point and at most two decimals.
// Blanks around the field are allowed; anything else ("1 000", "1'000", "50-20", "1e2",
// "100.50.3", "0,500", "90.125") is refused, never cut at its first odd character and never
// rounded: an amount read is the amount written.
#include <optional>
#include <QString>
#include <QStringView>
#include "Money.h"

namespace core {

enum class AmountFault { None, Empty, NotAnAmount, MoreThanTwoDecimals, TooLarge };

struct AmountRead {
  std::optional<Money> amount;  // the amount when it reads
  AmountFault fault = AmountFault::None;
  bool reads() const { return amount.has_value(); }
};

AmountRead readAmount(QStringView field);

// Why a field was refused: "Amount has more than 2 decimals..", "Amount does not read.." ...
QString amountFaultText(AmountFault fault);
// The refusal named with its field as written: `Amount does not read: Default "1'000"`.
QString amountRefusal(AmountFault fault, const QString& fieldName, QStringView written);

}  // namespace core
