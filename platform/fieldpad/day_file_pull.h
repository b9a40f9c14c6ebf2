#pragma once
// Brings the device's day files into the work folder so that every collection arrives exactly
// once, however often a pull is cut off and repeated:
//  1. OUT/<day>.TXT is renamed on the device to OUT/<day>.TXT.taken (a .taken file left by an
//     interrupted pull is taken up again);
//  2. its lines are merged into the work folder's <day>.TXT: a missing one is written whole
//     (temporary name, flushed, renamed); an existing one gets each line it does not already
//     hold byte for byte, appended and flushed. A work file is never replaced;
//  3. only then is the .taken file deleted from the device.
// A cut at any point leaves each line on the device or in the work file; two byte-identical
// lines are the same receipt.
#include <functional>
#include <QString>

namespace fieldpad {

// Day files (.TXT and .taken) in the device's OUT folder.
int pendingDayFiles(const QString& deviceFolder);
// True when every day file was pulled. interruption, when set, is called after each rename.
bool pullDayFiles(const QString& deviceFolder, const QString& workFolder,
                  const std::function<void()>& interruption);

}  // namespace fieldpad
