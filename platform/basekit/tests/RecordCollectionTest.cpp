// The record list every collection class stands on: positions, case-blind keys, removal and
// the errors that name what was asked for.
#include <gtest/gtest.h>
#include <stdexcept>
#include "record_collection.h"

namespace {

struct Note {
  QString text;
};

// Supplies a small concrete record type, so that the shared list behaviour can be tried without a
// real collection class.
class Notes : public basekit::RecordCollection<Note> {
public:
  // The word given here is what error messages call a record, as in "no note at position 0".
  Notes() : RecordCollection("note") {}
  std::shared_ptr<Note> Add(const QString& text, const QString& sKey = QString()) {
    return append(std::make_shared<Note>(Note{text}), sKey);
  }
};

QString texts(const Notes& notes) {
  QString all;
  for (const auto& note : notes) all += note->text;
  return all;
}

// Returns the message of a std::exception the call throws. A call that succeeds yields "no error",
// so a missing refusal shows up as a text mismatch instead of passing unnoticed.
template <typename Call>
std::string errorOf(Call call) {
  try {
    call();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "no error";
}

}  // namespace

TEST(RecordCollection, KeepsOrderAcrossRemovalAndFindsKeysWhateverTheirCase) {
  Notes notes;
  notes.Add("a", "Alpha");
  notes.Add("b");
  notes.Add("c", "Gamma");
  notes.Add("d");
  EXPECT_EQ(notes.Count(), 4);
  EXPECT_EQ(texts(notes), "abcd");
  EXPECT_EQ(notes.Item("ALPHA")->text, "a");
  // Positions start at 1 and count records without a key too: a, b, c puts "Gamma" at 3. Comparing
  // the pointers shows both lookups reach the same object, not an equal copy.
  EXPECT_EQ(notes.Item(3), notes.Item("gamma"));
  EXPECT_TRUE(notes.Exists("gAMMA"));

  notes.Remove(2);
  EXPECT_EQ(notes.Item(2)->text, "c") << "later records move up";
  notes.Remove("alpha");
  EXPECT_EQ(texts(notes), "cd");
  EXPECT_FALSE(notes.Exists("Alpha"));
  notes.Add("e", "ALPHA");  // a removed key is free again
  EXPECT_EQ(texts(notes), "cde");
}

TEST(RecordCollection, UnknownPositionsAndKeysAndRepeatedKeysThrowNamingThem) {
  Notes notes;
  notes.Add("a", "Key");
  // The message repeats the key as this call spelled it, KEY, not as first stored, Key.
  EXPECT_EQ(errorOf([&] { notes.Add("b", "KEY"); }), "note key already held: KEY");
  EXPECT_EQ(errorOf([&] { notes.Item(0); }), "no note at position 0");
  EXPECT_EQ(errorOf([&] { notes.Item(2); }), "no note at position 2");
  EXPECT_EQ(errorOf([&] { notes.Item("other"); }), "no note under key other");
  EXPECT_EQ(errorOf([&] { notes.Remove(""); }), "no note under key ");
  EXPECT_THROW(notes.Add("b", "key"), std::invalid_argument);
  EXPECT_THROW(notes.Remove(-1), std::out_of_range);
  EXPECT_EQ(texts(notes), "a") << "a failed call changes nothing";
}
