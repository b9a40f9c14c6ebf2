#pragma once
// The two groups of cases of exchange_benchmark, run on one book: each prepares what it needs on
// the book and registers its cases, and after the run prints its comparisons with the floors.
#include <QString>
#include "benchmark_support.h"

namespace devtools {

// "ZavCol.xml" and "LiveLoans.xml" for every live loan of the book, each beside its floor.
void registerExportFileCases(const QString& cnn);
void compareExportFiles(const TimingReporter& reporter);

// The USB day file of 10,000 collections, from Load to commit, beside the receipt-save floor
// and the save alone. Logs in to the main branch; the import adds receipts to the book.
void registerUsbDayFileCases(const QString& cnn);
void compareUsbDayFile(const TimingReporter& reporter);

}  // namespace devtools
