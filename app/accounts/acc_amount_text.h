#pragma once
// How the accounts screens write a signed amount (credit positive, debit negative): the absolute
// amount followed by " Dr" or " Cr", an empty text for 0.
#include <QString>
#include "Money.h"

// "1500.00 Dr": two decimals, half away from zero, no grouping.
QString drCrText(core::Money amount);
// The same through clsUtility::FormatAmount with a mask, e.g. "1,500.00 Cr".
QString drCrText(core::Money amount, const QString& mask);
