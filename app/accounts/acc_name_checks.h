#pragma once
// Duplicate tests of ledger and ledger group names and aliases. A key equal to the box's kept
// match key is not looked up (the record keeps its own name); a key the engine finds only on
// the record under alteration is its own (a rename to its own alias). Otherwise a key the
// engine finds, or a look-up that could not run, is refused with the engine's text.
#include <QString>

QString ledgerKeyRefusal(const QString& cnn, const QString& key, const QString& matchKey, int alterSno);
QString ledGroupKeyRefusal(const QString& cnn, const QString& key, const QString& matchKey, int alterSno);
