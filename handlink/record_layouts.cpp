/*
 * Turns company, user, area, party and loan objects into the "%"-separated records sent to the
 * machine, and turns the machine's data frames back into objects. One table of field widths
 * decides how long a received frame must be and where its separators stand; the read functions
 * then pick fields at fixed offsets. The table, the offsets and the RecordLayout values describe
 * the same records, so they must change together. frameHolds judges a frame's form, while the
 * readers judge what its fields contain and throw HandlinkError for a value that does not read.
 */
#include "record_layouts.h"
#include <algorithm>
#include <optional>
#include "HandlinkError.h"
#include "MachineFrame.h"
#include "record_fields.h"

namespace handlink {
namespace {

// Byte 0 is "^", byte 1 the record letter, bytes 2-6 and 8-12 five-digit numbers, and bytes 7 and
// 13 "%", so the first field starts at 14.
constexpr qsizetype PayloadStart = 14;

[[noreturn]] void doesNotFit(const QString& record, const char* field) {
  throw HandlinkError(QString("Value does not fit the Machine: %1 %2").arg(record, field));
}

// Collects a record's fields, each followed by "%".
class RecordWriter {
 public:
  explicit RecordWriter(QString record) : record_(std::move(record)) {}
  RecordWriter& text(const QString& value, int width) {
    return field(MachineFrame::PadText(value, width));
  }
  RecordWriter& amount(core::Money value, const char* name) {
    // A negative amount, or one above 999999.99 once rounded, has no eight-digit form, so the
    // record is given up.
    const auto digits = PadAmount(value);
    if (!digits) doesNotFit(record_, name);
    return field(*digits);
  }
  // A number left-aligned and "*"-filled ("7**").
  RecordWriter& numberText(qint64 value, int width, const char* name) {
    // A minus sign takes one of the places: in width 3, -99 fits and -100 throws.
    const QString digits = QString::number(value);
    if (digits.size() > width) doesNotFit(record_, name);
    return text(digits, width);
  }
  RecordWriter& shortDate(const QDateTime& value) {
    // An invalid date formats as empty text and so goes out as eight "*"; the final true cuts
    // anything longer to eight.
    return field(value.date().toString("dd/MM/yy").leftJustified(8, u'*', true));
  }
  RecordWriter& field(const QString& value) {
    out_ += value + "%";
    return *this;
  }
  // Refers into the writer, a temporary in the record functions; they return QString by value, so
  // the text is copied before the writer goes.
  const QString& out() const { return out_; }

 private:
  QString record_;
  QString out_;
};

// The fields' widths of each record a data frame from the machine carries, in line order; every
// field is followed by "%". The list kinds carry field count / fields records, the others one.
struct ReceivedShape {
  char letter;
  QList<int> widths;
  bool list;
};

const ReceivedShape* receivedShape(char letter) {
  static const QList<ReceivedShape> shapes{
      {'C', {30, 30, 30, 11, 15}, false},
      {'U', {10, 10, 6, 1}, true},
      {'G', {10, 20, 3}, true},
      {'P', {10, 6, 20, 15, 3, 10, 11}, true},
      {'L', {10, 6, 10, 8, 1, 10, 8, 8, 8, 8, 3, 3, 3, 8, 8, 8, 8, 1, 8, 8}, true},
      {'T', {15, 10, 3, 3, 8, 8, 8, 8, 8, 10, 6}, false},
      {'I', {10, 6, 10, 8, 1, 10, 8, 8, 8, 8, 3, 3, 3, 8, 8, 8, 8, 1, 10, 6}, false},
      {'E', {10, 6, 8, 8, 8, 8}, false},
      {'V', {10, 8, 3, 2, 2}, false},
  };
  for (const ReceivedShape& shape : shapes)
    if (shape.letter == letter) return &shape;
  return nullptr;
}

qsizetype recordLength(const ReceivedShape& shape) {
  qsizetype length = 0;
  for (const int width : shape.widths) length += width + 1;
  return length;
}

bool digitsAt(QByteArrayView frame, qsizetype at, int width) {
  if (at < 0 || at + width > frame.size()) return false;
  const QByteArrayView bytes = frame.sliced(at, width);
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The header's field count (bytes 8-12); -1 when it is not five digits.
int headerCount(QByteArrayView frame) {
  if (!digitsAt(frame, 8, 5)) return -1;
  return frame.sliced(8, 5).toByteArray().toInt();
}

// A non-list frame carries one record whatever its header count. For a list, an unreadable count
// (-1) becomes 0 and a remainder is dropped: 9 fields of "U" make 2 records.
int recordsIn(QByteArrayView frame, const ReceivedShape& shape) {
  if (!shape.list) return 1;
  return std::max(headerCount(frame), 0) / static_cast<int>(shape.widths.size());
}

QString textAt(QByteArrayView frame, qsizetype at, int width) {
  return MachineFrame::ReadField(frame, at, width);
}

// The value a field reads as; a field that does not read makes its record unreadable.
template <typename Value>
Value readable(std::optional<Value> value, qsizetype at) {
  if (!value) throw HandlinkError(QString("The field at byte %1 does not read").arg(at));
  return *value;
}

core::Money amountAt(QByteArrayView frame, qsizetype at) {
  return readable(ParseAmount(textAt(frame, at, 8)), at);
}
QDateTime shortDateAt(QByteArrayView frame, qsizetype at) {
  return readable(ParseShortDate(textAt(frame, at, 8)), at);
}
// Works on the raw bytes and not through textAt, because each byte holds two decimal digits and is
// not a character.
QDateTime bcdAt(QByteArrayView frame, qsizetype at, BcdMode mode) {
  return readable(ParseBcdDate(frame, at, mode), at);
}

// A number as text: an optional "-" and digits, nothing else.
int countAt(QByteArrayView frame, qsizetype at, int width) {
  const QString text = textAt(frame, at, width);
  const qsizetype from = text.startsWith(u'-') ? 1 : 0;
  // The size test refuses "" and a lone "-", for which all_of over no characters would give true.
  const bool digits = text.size() > from && std::all_of(text.begin() + from, text.end(), [](QChar c) {
                        return c >= u'0' && c <= u'9';
                      });
  return readable(digits ? std::optional<int>(text.toInt()) : std::nullopt, at);
}

// A field that must hold a number; otherwise the frame is refused.
qint64 requiredNumberAt(QByteArrayView frame, qsizetype at, int width, const char* name) {
  bool ok = false;
  const qint64 value = textAt(frame, at, width).toLongLong(&ok);
  if (!ok) throw HandlinkError(QString("%1 at byte %2 is not a number").arg(name).arg(at));
  return value;
}

// A plain number with no implied decimals ("00005000" is 5000); otherwise the frame is refused.
core::Money requiredAmountAt(QByteArrayView frame, qsizetype at, const char* name) {
  const auto value = core::Money::parse(textAt(frame, at, 8));
  if (!value) throw HandlinkError(QString("%1 at byte %2 is not a number").arg(name).arg(at));
  return *value;
}

qint16 required16At(QByteArrayView frame, qsizetype at, int width, const char* name) {
  // Both callers read three characters, which stay within 16 bits; the range test matters once a
  // wider field is read.
  const qint64 value = requiredNumberAt(frame, at, width, name);
  if (value < -32768 || value > 32767)
    throw HandlinkError(QString("%1 at byte %2 does not fit 16 bits").arg(name).arg(at));
  return static_cast<qint16>(value);
}

// Records in a list frame: its field count over the record's field number, rounded down.
int listCount(QByteArrayView frame, const RecordLayout& layout) {
  return std::max(headerCount(frame), 0) / layout.fields;
}

// Reads every record of a list frame into a list of its own, so a refused record keeps none.
template <typename Collection, typename ReadOne>
void readList(QByteArrayView frame, const RecordLayout& layout, Collection& into, ReadOne readOne) {
  Collection read;
  const int count = listCount(frame, layout);
  // Record i starts at 14 + i * length: with 31-byte records the second is at byte 45.
  for (int i = 0; i < count; ++i)
    readOne(frame, PayloadStart + static_cast<qsizetype>(i) * layout.length, read);
  // Reached only when no record threw, so the caller's collection gets the whole list or stays as
  // it was.
  into.appendAll(read);
}

}  // namespace

bool isDownloadLetter(char letter) { return receivedShape(letter) != nullptr; }

// Gives the size that the letter and header call for. A "U" record is 11 + 11 + 7 + 2 = 31 bytes
// with its "%" marks, so a header count of 8 needs 14 + 2 * 31 + 3 = 79. An unknown letter gives
// 17, the header and tail alone.
qsizetype neededFrameSize(QByteArrayView frame) {
  constexpr qsizetype Tail = 3;  // checksum and end mark
  const ReceivedShape* shape = frame.size() < 2 ? nullptr : receivedShape(frame[1]);
  if (!shape) return PayloadStart + Tail;
  return PayloadStart + recordsIn(frame, *shape) * recordLength(*shape) + Tail;
}

bool frameHolds(QByteArrayView frame) {
  const ReceivedShape* shape = frame.size() < 2 ? nullptr : receivedShape(frame[1]);
  // The exact size is tested first, which keeps the indexing below inside the frame.
  if (!shape || frame.size() != neededFrameSize(frame)) return false;
  if (!digitsAt(frame, 2, 5) || frame[7] != '%' || headerCount(frame) < 0 || frame[13] != '%')
    return false;
  qsizetype at = PayloadStart;
  for (int record = recordsIn(frame, *shape); record > 0; --record) {
    for (const int width : shape->widths) {
      // Fields are stepped over by width and not split at "%", because a field may hold that byte:
      // the BCD year 25 is 0x25, which is "%".
      at += width;
      if (frame[at++] != '%') return false;
    }
  }
  return true;
}

// Order and widths must stay those of the "C" shape and of readCompany.
QString companyRecord(const clsCompany& c) {
  return RecordWriter(c.Name())
      .text(c.Name(), 30)
      .text(c.Address1(), 30)
      .text(c.Address2(), 30)
      .text(c.DBName(), 11)
      .text(c.Phone(), 15)
      .out();
}

QString userRecord(const clsUser& u) {
  return RecordWriter(u.UserSno())
      .text(u.UserSno(), 10)
      .text(u.Name(), UserNameWidth)
      .text(u.PassWord(), 6)
      .text(u.Level(), 1)
      .out();
}

QString areaRecord(const clsArea& a) {
  // The field has three digits, so -1 or 1000 is refused before PadNumber is called.
  if (a.Index() < 0 || a.Index() > 999) doesNotFit(a.Sno(), "Index");
  return RecordWriter(a.Sno())
      .text(a.Sno(), 10)
      .text(a.Name(), AreaNameWidth)
      .field(MachineFrame::PadNumber(a.Index(), 3))
      .out();
}

QString partyRecord(const clsParty& p) {
  return RecordWriter(p.Party_Sno())
      .text(p.Party_Sno(), 10)
      .text(p.Party_Id(), 6)
      .text(p.PartyName(), PartyNameWidth)
      .text(p.Party_phone(), 15)
      .numberText(p.Party_index(), 3, "Party_index")
      .text(p.Area_Sno(), 10)
      .text(p.Company_DbName(), 11)
      .out();
}

// The order is that of the "L" widths and of the offsets in readLoans. One amount or count that
// does not fit throws out of the whole chain, so no partly built record is returned.
QString loanRecord(const clsLoan& l) {
  return RecordWriter(l.Sno())
      .text(l.Sno(), 10)
      .text(l.Serial(), 6)
      .text(l.Party_Sno(), 10)
      .amount(l.Limit(), "Limit")
      .text(l.Loan_Type(), 1)
      .text(l.Coln_Day(), 10)
      .amount(l.Loan_Amount(), "Loan_Amount")
      .amount(l.Loan_Interest(), "Loan_Interest")
      .amount(l.Loan_Document(), "Loan_Document")
      .amount(l.Loan_DueAmt(), "Loan_DueAmt")
      .numberText(l.TotDue(), 3, "TotDue")
      .numberText(l.PaidDue(), 3, "PaidDue")
      .numberText(l.PendDue(), 3, "PendDue")
      .amount(l.RcvdAmt(), "RcvdAmt")
      .amount(l.BalAmt(), "BalAmt")
      .shortDate(l.Loan_Start())
      .shortDate(l.Loan_Mature())
      .text(l.Loan_Status(), 1)
      .amount(l.Loan_Default(), "Loan_Default")
      .amount(l.Loan_less(), "Loan_less")
      .out();
}

// Each offset is the one before plus its width plus 1 for the "%": 14 + 30 + 1 = 45.
void readCompany(QByteArrayView f, clsCompany& company) {
  company.setName(textAt(f, 14, 30));
  company.setAddress1(textAt(f, 45, 30));
  company.setAddress2(textAt(f, 76, 30));
  company.setDBName(textAt(f, 107, 11));
  company.setPhone(textAt(f, 119, 15));
}

void readUsers(QByteArrayView frame, clsUsers& users) {
  readList(frame, UserLayout, users, [](QByteArrayView f, qsizetype b, clsUsers& read) {
    read.Add(textAt(f, b, 10), textAt(f, b + 11, 10), textAt(f, b + 22, 6), textAt(f, b + 29, 1));
  });
}

void readAreas(QByteArrayView frame, clsAreas& areas) {
  readList(frame, AreaLayout, areas, [](QByteArrayView f, qsizetype b, clsAreas& read) {
    read.Add(textAt(f, b, 10), textAt(f, b + 11, 20), required16At(f, b + 32, 3, "Index"));
  });
}

void readPartys(QByteArrayView frame, clsPartys& partys) {
  readList(frame, PartyLayout, partys, [](QByteArrayView f, qsizetype b, clsPartys& read) {
    read.Add(textAt(f, b, 10), textAt(f, b + 11, 6), textAt(f, b + 18, 20), textAt(f, b + 39, 15),
             required16At(f, b + 55, 3, "Party_index"), textAt(f, b + 59, 10),
             textAt(f, b + 70, 11));
  });
}

// One amount, count or date that does not read refuses the whole frame. The last amount starts at
// b + 146 and its "%" is at b + 154, which makes 155 bytes a record.
void readLoans(QByteArrayView frame, clsLoans& loans) {
  readList(frame, LoanLayout, loans, [](QByteArrayView f, qsizetype b, clsLoans& read) {
    read.Add(textAt(f, b, 10), textAt(f, b + 11, 6), textAt(f, b + 18, 10), amountAt(f, b + 29),
             textAt(f, b + 38, 1), textAt(f, b + 40, 10), amountAt(f, b + 51), amountAt(f, b + 60),
             amountAt(f, b + 69), amountAt(f, b + 78), countAt(f, b + 87, 3), countAt(f, b + 91, 3),
             countAt(f, b + 95, 3), amountAt(f, b + 99), amountAt(f, b + 108),
             shortDateAt(f, b + 117), shortDateAt(f, b + 126), textAt(f, b + 135, 1),
             amountAt(f, b + 137), amountAt(f, b + 146));
  });
}

// Loan_Limit is read as a plain number and the other amounts with two implied decimals: the digits
// 00005000 mean 5000 as the limit but 50.00 elsewhere.
void readLoanPayment(QByteArrayView f, clsLoanPayments& payments) {
  clsLoanPayments read;
  read.Add(textAt(f, 14, 10), textAt(f, 25, 6), textAt(f, 32, 10),
           requiredAmountAt(f, 43, "Loan_Limit"), textAt(f, 52, 1), textAt(f, 54, 10),
           amountAt(f, 65), amountAt(f, 74), amountAt(f, 83), amountAt(f, 92), countAt(f, 101, 3),
           countAt(f, 105, 3), countAt(f, 109, 3), amountAt(f, 113), amountAt(f, 122),
           shortDateAt(f, 131), shortDateAt(f, 140), textAt(f, 149, 1), textAt(f, 151, 10),
           bcdAt(f, 162, BcdMode::DateAndTime));
  payments.appendAll(read);
}

// Add's arguments do not follow the frame's order (byte 76 comes before 49, 58 and 67), so match
// them by offset. They are worked out before Add runs, so a field that throws adds nothing. Three
// characters cannot overflow the qint16 casts.
void readLoanReceipt(QByteArrayView f, clsLoanReceipts& receipts) {
  receipts.Add(textAt(f, 14, 15), textAt(f, 30, 10), amountAt(f, 76), amountAt(f, 49),
               amountAt(f, 58), amountAt(f, 67), amountAt(f, 85),
               static_cast<qint16>(countAt(f, 41, 3)), static_cast<qint16>(countAt(f, 45, 3)),
               bcdAt(f, 105, BcdMode::DateAndTime), textAt(f, 94, 10));
}

// Reads what it can of a receipt that readLoanReceipt would refuse: an amount or date that does
// not read becomes nullopt instead of ending the call. The three amounts' texts are kept too, so
// their characters are at hand when the value is not.
ReceiptAsFarAsItReads readLoanReceiptFields(QByteArrayView f) {
  const auto reads = [&f](auto read) -> decltype(std::optional(read())) {
    try {
      return read();
    } catch (const HandlinkError&) {
      return std::nullopt;
    }
  };
  ReceiptAsFarAsItReads r;
  r.billNo = textAt(f, 14, 15);
  r.loanSno = textAt(f, 30, 10);
  r.userSno = textAt(f, 94, 10);
  r.collected = reads([&] { return amountAt(f, 67); });
  r.defaultAmt = reads([&] { return amountAt(f, 49); });
  r.less = reads([&] { return amountAt(f, 58); });
  r.dateAndTime = reads([&] { return bcdAt(f, 105, BcdMode::DateAndTime); });
  r.collectedText = textAt(f, 67, 8);
  r.defaultText = textAt(f, 49, 8);
  r.lessText = textAt(f, 58, 8);
  return r;
}

// The date and time sit at bytes 25-30, with byte 28 not read, and come first in Add though second
// in the frame.
void readExpense(QByteArrayView f, clsExpenses& expenses) {
  expenses.Add(bcdAt(f, 25, BcdMode::DateAndTime), textAt(f, 14, 10), amountAt(f, 32),
               amountAt(f, 41), amountAt(f, 50), amountAt(f, 59));
}

// The date takes bytes 34-36, the in time 38-39 and the out time 41-42.
void readUserDetail(QByteArrayView f, clsUserDetails& details) {
  details.Add(textAt(f, 14, 10), amountAt(f, 25), bcdAt(f, 34, BcdMode::Date),
              bcdAt(f, 38, BcdMode::Time), bcdAt(f, 41, BcdMode::Time));
}

}  // namespace handlink
