#pragma once
// The accounts routines other screens call: OpenLedgerAlter and ShowBalanceDetail (declared with
// the shell's openers, which the other subsystems include) and the invalid-voucher list written
// after the accounts options change.
#include <functional>
#include <QString>
#include <QStringList>
#include "DayNumber.h"
#include "Recordset.h"
#include "later_screens.h"

// Writes programFolder()/InvalidVouchers.Txt from the rows of clsAccSetup::InvalidVouchers and
// asks whether to open it; no rows touch nothing and ask nothing. Failures are logged, never
// raised.
void InvalidVoucherLog(db::Recordset& rows);

// The lines of the invalid-voucher file, without line ends: the heading, an empty line, then
// each numbered voucher line followed by an empty line.
QStringList invalidVoucherLines(db::Recordset& rows, core::DayNumber today, const QString& companyName);

// What opens the written file; the desktop's viewer unless a test replaced it. Answers the
// previous opener.
using TextViewer = std::function<void(const QString& path)>;
TextViewer setTextViewer(TextViewer viewer);
