/*
 * Builds random names from fixed tables of code points, with the caller's generator as the only
 * source of chance. generatedName joins letters from generatedLetter, which picks a base character
 * and then, depending on the script, adds combining marks after it. The generator advances with
 * each draw, so the same starting state and the same calls give the same names again.
 */
#include "generated_names.h"

namespace testsupport {
namespace {

char16_t pick(std::mt19937& random, const std::vector<char16_t>& from) {
  return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
}

bool chance(std::mt19937& random, int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; }

// Both ends are included. The last value must be below 0xFFFF, or the counter would wrap round and
// the loop never end.
std::vector<char16_t> range(char16_t first, char16_t last) {
  std::vector<char16_t> all;
  for (char16_t c = first; c <= last; ++c) all.push_back(c);
  return all;
}

}  // namespace

const char* scriptName(Script script) {
  switch (script) {
    case Script::Latin: return "Latin";
    case Script::LatinAccents: return "Latin with accents";
    case Script::Tamil: return "Tamil";
    case Script::Devanagari: return "Devanagari";
  }
  return "";
}

QString generatedLetter(std::mt19937& random, Script script) {
  static const std::vector<char16_t> latin = [] {
    std::vector<char16_t> letters = range(u'A', u'Z');
    const std::vector<char16_t> small = range(u'a', u'z');
    letters.insert(letters.end(), small.begin(), small.end());
    return letters;
  }();
  static const std::vector<char16_t> accents = range(0x0300, 0x0314);
  static const std::vector<char16_t> tamilConsonants = {0x0B95, 0x0B99, 0x0B9A, 0x0B9E, 0x0B9F, 0x0BA3, 0x0BA4, 0x0BA8, 0x0BAA,
                                                        0x0BAE, 0x0BAF, 0x0BB0, 0x0BB2, 0x0BB5, 0x0BB4, 0x0BB3, 0x0BB1, 0x0BA9};
  static const std::vector<char16_t> tamilSigns = {0x0BBE, 0x0BBF, 0x0BC0, 0x0BC1, 0x0BC2, 0x0BC6, 0x0BC7, 0x0BC8, 0x0BCD};
  static const std::vector<char16_t> devanagariConsonants = range(0x0915, 0x0939);
  static const std::vector<char16_t> devanagariSigns = {0x093E, 0x093F, 0x0940, 0x0941, 0x0942, 0x0947, 0x0948, 0x094B, 0x094C};
  QString letter;
  switch (script) {
    case Script::Latin:
      letter += QChar(pick(random, latin));
      break;
    case Script::LatinAccents:
      letter += QChar(pick(random, latin));
      // None, one or two marks, equally likely; the same mark may come twice.
      for (int marks = std::uniform_int_distribution<int>(0, 2)(random); marks > 0; --marks) letter += QChar(pick(random, accents));
      break;
    case Script::Tamil:
      letter += QChar(pick(random, tamilConsonants));
      if (chance(random, 70)) letter += QChar(pick(random, tamilSigns));
      break;
    case Script::Devanagari:
      letter += QChar(pick(random, devanagariConsonants));
      if (chance(random, 60)) letter += QChar(pick(random, devanagariSigns));
      // Drawn apart from the vowel sign and placed after it, so a letter has one, two or three
      // code points.
      if (chance(random, 15)) letter += QChar(0x0902);  // anusvara
      break;
  }
  return letter;
}

// The count is of letters, not of QString's size: three Devanagari letters take from 3 to 9 code
// units. Zero letters give an empty name and draw nothing.
QString generatedName(std::mt19937& random, Script script, int letters) {
  QString name;
  for (int i = 0; i < letters; ++i) name += generatedLetter(random, script);
  return name;
}

}  // namespace testsupport
