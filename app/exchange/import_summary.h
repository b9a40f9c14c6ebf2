#pragma once
// The last word of every import of collections (day files, hand-held machines, the mobile
// file): per file or machine what was stored and its amount, what was stored already, what was
// skipped as a collection already stored, what was set aside and why and where it lies, what
// went in as Add/Less, and what still waits. The user closes it; it goes through the prompt
// service, so tests answer it.
#include <vector>
#include <QString>
#include <QStringList>
#include "Money.h"

namespace exchange {

struct ImportSection {
  QString heading;               // "Day file 14122026.TXT", "Hand-held machine: receipts"
  QString storedWord = QStringLiteral("Stored");  // the mobile file's lines are "Loaded"
  int storedLines = 0;
  core::Money storedAmount;      // the stored lines' amount, default and add/less together
  int receipts = 0;              // receipts the stored lines went into
  int alreadyStored = 0;         // left out: an earlier run stored them
  int withoutAmount = 0;         // taken with nothing to store (all amounts 0)
  QStringList skipped;           // matched a stored collection and skipped, one text each
  QStringList setAside;          // "Line 7: Date above Today..", one per line set aside
  QString setAsideWhere;         // the rejects file's path; "" when they are kept nowhere
  QStringList addLess;           // "Line 9: 500.00 stored as Add/Less: loan closed"
  int waiting = 0;               // not stored this time: the file or machine still holds them
  QString waitingNote;           // why they wait, and where
  QStringList notes;             // anything else the user must read, one line each
};

// What a line says when what it collected beyond its loan's balance went in as Add/Less, the same
// on every road: "300.00 stored as Add/Less: loan closed" (nothing was left to receive), or
// "200.00 of 1200.00 stored as Add/Less: above the balance".
QString addLessNote(core::Money excess, core::Money collected, bool loanClosed);

// The text of the sections, one after the other.
QString importSummaryText(const std::vector<ImportSection>& sections);
// Shows it in a box titled "Import Summary" until the user closes it.
void showImportSummary(const std::vector<ImportSection>& sections);
void showImportSummary(const QString& text);

}  // namespace exchange
