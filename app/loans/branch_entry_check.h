#pragma once
// The checks of the branch entry boxes. Each answers the refusal to show, "" when the box passes.
#include <QString>

// A code or name box: its match key must not be empty, and a key other than the accepted one
// (the loaded record's, "" for a new branch) must not be any branch's code or name key. A
// duplicate test that could not run refuses too, with its error text.
QString branchKeyRefusal(const QString& cnn, const QString& text, const QString& acceptedKey);

// The ledger box: a text with a match key and a chosen ledger number in its tag.
QString branchLedgerRefusal(const QString& text, const QString& tag);
