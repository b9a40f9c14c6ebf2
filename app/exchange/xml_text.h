#pragma once
// An XML file built as UTF-8 in one buffer. The export files hold a few hundred thousand values:
// each goes straight into the buffer as bytes, with no text made per value or per line, and the
// buffer goes to its file in large blocks.
#include <string_view>
#include <QByteArray>
#include <QDate>
#include <QStringView>
#include "Money.h"

class QIODevice;

namespace exchange {

// How a text is written. Both escaped forms drop the characters XML 1.0 does not allow (controls
// other than TAB, LF and CR, U+FFFE, U+FFFF and a surrogate without its pair): a stray control
// character in a name must not make a whole file unreadable.
// Both escaped forms write TAB, LF and CR as character references, so that an attribute reads
// back with its tabs and line ends ("a&#9;b"); they differ only in the apostrophe.
enum class XmlEscaping {
  None,       // as it is
  Entities,   // & ' " > < as entities (the mobile export's attributes)
  Attribute,  // & < > " as entities, ' as it is (the live-loans export's attributes)
};

enum class DateOrder {
  DayMonthYear,  // "dd/mm/yyyy"
  YearMonthDay,  // "yyyy-mm-dd"
};

class XmlBytes {
public:
  XmlBytes() = default;                // the bytes stay in memory
  explicit XmlBytes(QIODevice* file);  // the bytes go to the file whenever a block is full

  XmlBytes& operator<<(std::string_view ascii);  // markup and texts known to be ASCII
  void text(QStringView text, XmlEscaping escaping);
  void number(qint64 value);
  void amount(core::Money value);  // its short text: "1500", "15.5"
  // Nothing for an invalid date or a year outside 1 to 9999.
  void date(QDate date, DateOrder order);

  // What is held goes to the file (a write failure shows when the file is committed).
  void flush();
  const QByteArray& bytes() const { return bytes_; }

private:
  void sendWhenFull();

  QIODevice* file_ = nullptr;
  QByteArray bytes_;
};

}  // namespace exchange
