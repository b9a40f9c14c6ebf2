#pragma once
// Stored match keys made again by the rule the program and the server share (match_key.h).
#include <initializer_list>
#include <QString>

namespace company {

// A stored match key and the name it is made of.
struct MatchKeyColumn {
  const char* table;
  const char* name;
  const char* key;
  const char* rows = "true";  // the rows that hold a key
};

// Every key of the columns made afresh: by the server where it can key the name, by the program
// where only the program can (a character newer than the server's Unicode tables). A key is cut
// to its column's width, so that no stored name (a long one whose upper case grows, "ß" to "SS")
// can stop the upgrade; a key already right is not written. Throws on failure.
void recomputeMatchKeys(const QString& cnn, std::initializer_list<MatchKeyColumn> columns);

}  // namespace company
