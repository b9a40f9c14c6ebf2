#pragma once
// The kinds of the record-choice prompt (frmAlter): for each, its title and labels, whether it
// takes a number (a loan serial or a party ID), where its pick list comes from, how a typed
// number is looked up and which screen a choice opens.
#include <functional>
#include <memory>
#include <QString>
#include "Recordset.h"

namespace vorn {
class Sel;
}

struct RecordChoiceKind {
  int type = 0;
  QString title;
  QString nameLabel;
  QString numberLabel;  // "" when the kind takes no number
  enum class List { Loans, Parties, Other } list = List::Other;
  // The pick list's rows for the prompt's branch.
  std::function<std::unique_ptr<db::Recordset>(int branchSno)> rows;
  // Opens the target for the list's chosen row and the name box's text.
  std::function<void(const vorn::Sel& list, const QString& nameText)> openChoice;
  // Opens the target for a record found by a typed number (see the look-ups below).
  std::function<void(int key)> openNumber;
};

// The kind of a type; null for a type the prompt does not serve.
const RecordChoiceKind* recordChoiceKind(int type);

// What a typed number names: the record's key, or 0 with the refusal to show.
struct NumberLookup {
  int key = 0;
  QString refusal;
};

// A loan serial for alteration: the prompt's branch first; when it names no loan there, every
// branch. A serial naming several loans where it is looked up is refused with the loan
// object's text.
NumberLookup loanForAlteration(const QString& cnn, const QString& serial, int branchSno);
// A loan serial of the prompt's branch.
NumberLookup loanOfBranch(const QString& cnn, const QString& serial, int branchSno);
// A party ID of the prompt's branch.
NumberLookup partyOfBranch(const QString& cnn, const QString& partyId, int branchSno);

// The look-up of a kind that takes a number.
NumberLookup lookUpNumber(int type, const QString& cnn, const QString& text, int branchSno);
