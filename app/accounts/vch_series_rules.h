#pragma once
// The rules of the voucher series entry and list: the numbering method and restart words and
// their codes (not in word order), what each numbering method does to the other boxes, and the
// number text a series shows in the list.
#include <QString>

// "Automatic" 0, "Manual" 1, "None" 2, "Semi" 3; -1 and "" outside them.
int numberingCode(const QString& word);
QString numberingWord(int code);
QString numberingWords();  // in the order the box cycles: "Automatic*Manual*Semi*None"
// "Yearly" 0, "Monthly" 1, "Daily" 2, "Never" 3; -1 and "" outside them.
int restartCode(const QString& word);
QString restartWord(int code);
QString restartWords();

// What a numbering method asks of the numbering boxes.
struct NumberingBoxes {
  bool numberGroup = false;      // the starting or current number, prefix and suffix
  bool prefillGroup = false;     // width, prefill and restart
  bool duplicatesFree = false;   // false: "Allow Duplicates" forced to "No" and locked
  bool currentNumber = false;    // "Current No." shown instead of "Starting No."
  enum class Restart { Unchanged, Free, NeverLocked } restart = Restart::Unchanged;
};
NumberingBoxes numberingBoxes(const QString& methodWord);

// The number a series shows in the list: prefix, the number zero-filled to the width, suffix.
// A "Semi" series shows its current number, the others their starting number.
QString seriesNumberText(const QString& prefix, int number, int width, const QString& suffix);
