#pragma once
// Names as the lender's people write them, made up letter by letter for tests that hold for any
// name: Latin, Latin with combining accents, Tamil (consonants with vowel signs or the pulli),
// Devanagari (consonants with vowel signs and nasal marks). Each letter is one a reader counts
// as one (one grapheme cluster by ICU, whatever its version), of one to three code points; the
// name is typed as its code points, key by key.
#include <random>
#include <vector>
#include <QString>

namespace testsupport {

enum class Script { Latin, LatinAccents, Tamil, Devanagari };

inline const std::vector<Script> Scripts = {Script::Latin, Script::LatinAccents, Script::Tamil, Script::Devanagari};
const char* scriptName(Script script);

// One letter of the script.
QString generatedLetter(std::mt19937& random, Script script);
// A name of exactly `letters` letters of the script.
QString generatedName(std::mt19937& random, Script script, int letters);

}  // namespace testsupport
