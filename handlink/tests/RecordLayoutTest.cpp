// The machine's records at their byte positions, written and read back.
#include <gtest/gtest.h>
#include <cstring>
#include <functional>
#include "HandlinkError.h"
#include "MachineFrame.h"
#include "record_layouts.h"
#include "record_values.h"

using namespace handlink;

using handlink::testing::at;
using handlink::testing::money;

namespace {

// Gives the text of a HandlinkError, or "written" when nothing is thrown. Other exceptions pass
// through and fail the test.
std::string refusal(const std::function<void()>& write) {
  try {
    write();
  } catch (const HandlinkError& e) {
    return e.what();
  }
  return "written";
}

// A loan whose fields all fit the machine; the tests change one value at a time, so a refusal can
// only come from that value.
clsLoan aLoan() {
  clsLoan loan;
  loan.setSno("1234");
  loan.setLoan_Amount(money("10000"));
  loan.setPendDue(97);
  loan.setLoan_Start(at(2024, 3, 5));
  return loan;
}

}  // namespace

TEST(RecordLayout, RecordsAsTheMachineReadsThem) {
  clsUser user;
  user.setUserSno("15");
  user.setName("AGENT1");
  user.setPassWord("pw");
  user.setLevel("2");
  EXPECT_EQ(userRecord(user), "15********%AGENT1****%pw****%2%");

  clsArea area;
  area.setIndex(7);
  EXPECT_EQ(areaRecord(area).right(4), "007%");
  clsParty party;
  party.setParty_index(7);
  // The index starts at byte 55, after the widths 10, 6, 20 and 15 and their four "%" marks.
  EXPECT_EQ(partyRecord(party).mid(55, 4), "7**%");

  const QString loan = loanRecord(aLoan());
  EXPECT_EQ(loan.size(), LoanLayout.length);
  // Amounts go as hundredths in eight digits without a point: 10000 becomes 1000000, filled to
  // 01000000.
  EXPECT_EQ(loan.mid(51, 9), "01000000%");
  EXPECT_EQ(loan.mid(95, 4), "97*%");
  EXPECT_EQ(loan.mid(117, 9), "05/03/24%");

  // The longest frames of each kind.
  const struct {
    RecordLayout layout;
    QString record;
    int bytes;
  } frames[] = {{CompanyLayout, companyRecord(clsCompany()), 138},
                {UserLayout, userRecord(user), 947},
                {AreaLayout, areaRecord(area), 917},
                {PartyLayout, partyRecord(party), 1001},
                {LoanLayout, loan, 947}};
  // A full frame is 14 bytes of header, perFrame records and 3 closing bytes. For users that is 14
  // + 30 * 31 + 3 = 947.
  for (const auto& f : frames) {
    EXPECT_EQ(f.record.size(), f.layout.length) << f.layout.letter;
    const QByteArray frame =
        MachineFrame::build(f.layout.letter, 1, f.layout.fields * f.layout.perFrame,
                            f.record.repeated(f.layout.perFrame));
    EXPECT_EQ(frame.size(), f.bytes) << f.layout.letter;
  }
}

TEST(RecordLayout, ValuesWithNoRoomAreRefusedNamingTheRecordAndField) {
  clsLoan big = aLoan();
  // In hundredths this is 100000000, nine digits for a field of eight.
  big.setLoan_Amount(money("1000000"));
  EXPECT_EQ(refusal([&] { loanRecord(big); }), "Value does not fit the Machine: 1234 Loan_Amount");
  clsLoan negative = aLoan();
  negative.setBalAmt(money("-0.01"));
  EXPECT_EQ(refusal([&] { loanRecord(negative); }), "Value does not fit the Machine: 1234 BalAmt");
  clsLoan pending = aLoan();
  // Three characters hold -99 but not -100, which needs four. The last case below sets -99 on the
  // same loan and expects it to be written.
  pending.setPendDue(-100);
  EXPECT_EQ(refusal([&] { loanRecord(pending); }), "Value does not fit the Machine: 1234 PendDue");
  clsArea area;
  area.setSno("A9");
  area.setIndex(1000);
  EXPECT_EQ(refusal([&] { areaRecord(area); }), "Value does not fit the Machine: A9 Index");
  EXPECT_EQ(refusal([&] {
              pending.setPendDue(-99);
              loanRecord(pending);
            }),
            "written");
}

TEST(RecordLayout, ListFramesReadByFieldCountAndWholeOrNotAtAll) {
  clsUser user;
  user.setUserSno("15");
  user.setName("AGENT1");
  const QString users = userRecord(user) + userRecord(user) + userRecord(user);
  clsUsers read;
  // Ten fields divided by four per user give two whole users; the two fields left over and the
  // third record's bytes are ignored.
  readUsers(MachineFrame::build('U', 1, 10, users), read);
  ASSERT_EQ(read.Count(), 2) << "field count 10 holds two users";
  EXPECT_EQ(read.Item(2)->Name(), "AGENT1");

  clsParty good;
  good.setParty_Sno("P1");
  good.setParty_index(5);
  clsParty bad = good;
  bad.setParty_Sno("P2");
  QString badRecord = partyRecord(bad);
  // Breaks the index of the second party only, so the first one has already read well when the
  // error is found.
  badRecord.replace(55, 3, "x**");
  clsPartys partys;
  EXPECT_THROW(readPartys(MachineFrame::build('P', 1, 14, partyRecord(good) + badRecord), partys),
               HandlinkError);
  EXPECT_EQ(partys.Count(), 0) << "the good party before the bad one is not kept";
  // Reading into the same list after the failure gives exactly two. Two records with the same
  // number are both kept.
  readPartys(MachineFrame::build('P', 1, 14, partyRecord(good) + partyRecord(good)), partys);
  EXPECT_EQ(partys.Count(), 2);
  EXPECT_EQ(partys.Item(1)->Party_index(), 5);

  clsLoans loans;
  readLoans(MachineFrame::build('L', 1, 20, loanRecord(aLoan())), loans);
  ASSERT_EQ(loans.Count(), 1);
  EXPECT_EQ(loans.Item(1)->Loan_Amount(), money("10000"));
  EXPECT_EQ(loans.Item(1)->PendDue(), 97);
  EXPECT_EQ(loans.Item(1)->Loan_Start(), at(2024, 3, 5));
}

TEST(RecordLayout, DatesOnBothSidesOf2030ComeBackAsWritten) {
  // Packs two decimal digits into one byte, tens in the high half: 31 becomes 0x31.
  const auto bcd = [](int value) { return char((value / 10) << 4 | value % 10); };
  // Only two digits of the year are sent, so 99 has to come back as 1999 while 29, 30 and 45
  // belong to the 2000s.
  for (const int year : {1999, 2029, 2030, 2045}) {
    clsLoan loan = aLoan();
    loan.setLoan_Start(at(year, 3, 31));
    loan.setLoan_Mature(at(year, 12, 1));
    clsLoans loans;
    readLoans(MachineFrame::build('L', 1, 20, loanRecord(loan)), loans);
    ASSERT_EQ(loans.Count(), 1);
    EXPECT_EQ(loans.Item(1)->Loan_Start(), at(year, 3, 31));
    EXPECT_EQ(loans.Item(1)->Loan_Mature(), at(year, 12, 1));

    QByteArray payload =
        "B0000000000017*%L77*******%004%096%00000500%00000000%00011700%00011200%01075200%U1********%";
    // Day, month, year, a zero byte, hour and minute. The "Y" holds the place of the year and
    // occurs nowhere else in the frame, so indexOf finds exactly this byte.
    const char when[] = {bcd(31), bcd(3), 'Y', '\0', bcd(9), bcd(30)};
    payload += QByteArray(when, sizeof when) + "%";
    // The year's byte goes in after the frame is built: the payload passes through Windows-1252,
    // where a byte such as 0x99 does not stand for U+0099.
    QByteArray frame = MachineFrame::build('T', 1, 99, QString::fromLatin1(payload));
    // The checksum still belongs to the "Y" and no longer matches. readLoanReceipt reads the
    // fields without checking it.
    frame[frame.indexOf('Y')] = bcd(year % 100);
    clsLoanReceipts receipts;
    readLoanReceipt(frame, receipts);
    ASSERT_EQ(receipts.Count(), 1);
    EXPECT_EQ(receipts.Item(1)->DateAndTime(), at(year, 3, 31, QTime(9, 30)));
  }
}

TEST(RecordLayout, AReceiptFrameGivesOneReceiptWhateverItsFieldCount) {
  QByteArray payload =
      "B0000000000017*%L77*******%004%096%00000500%00000000%00011700%00011200%01075200%U1********%";
  // The length is given because the fourth byte is zero and would otherwise end the string. Each
  // of the others holds two decimal digits, so 0x24 is the year 24.
  payload += QByteArray("\x05\x03\x24\x00\x09\x30", 6) + "%";
  const QByteArray frame = MachineFrame::build('T', 1, 99, QString::fromLatin1(payload));
  clsLoanReceipts receipts;
  readLoanReceipt(frame, receipts);
  ASSERT_EQ(receipts.Count(), 1);
  const auto r = receipts.Item(1);
  EXPECT_EQ(r->BillNO(), "B0000000000017");
  EXPECT_EQ(r->Loan_Sno(), "L77");
  EXPECT_EQ(r->Paid_Due(), 4);
  EXPECT_EQ(r->Pend_Due(), 96);
  EXPECT_EQ(r->Rcpt_Default(), money("5"));
  EXPECT_EQ(r->Collected_Amt(), money("117"));
  EXPECT_EQ(r->Rcpt_Amount(), money("112"));
  EXPECT_EQ(r->Loan_bal(), money("10752"));
  EXPECT_EQ(r->User_Sno(), "U1");
  EXPECT_EQ(r->DateAndTime(), at(2024, 3, 5, QTime(9, 30)));
}

TEST(RecordLayout, AFrameCutShortIsSeen) {
  clsUser user;
  const QByteArray two = MachineFrame::build('U', 1, 8, userRecord(user) + userRecord(user));
  // Eight fields mean two users, so the frame needs 14 + 2 * 31 + 3 = 79 bytes; the cut one has
  // 53.
  EXPECT_EQ(neededFrameSize(two), two.size());
  // A "!" in the second user's name closed the frame early.
  const QByteArray cut = two.left(50) + "7F!";
  EXPECT_LT(cut.size(), neededFrameSize(cut));
}

namespace {

const QByteArray ReceiptPayload =
    "B0000000000017*%L77*******%004%096%00000500%00000000%00011700%00011200%01075200%U1********%" +
    QByteArray("\x05\x03\x24\x00\x09\x30", 6) + "%";

// The frame with its checksum made good again after a change.
QByteArray rebuilt(const QByteArray& frame) {
  // Takes the block number, field count and payload from their fixed places and builds the frame
  // anew, dropping the last three bytes as the old ending. It needs an intact header with a block
  // number other than 0, since build leaves a 0 out.
  return MachineFrame::build(frame[1], frame.mid(2, 5).toInt(), frame.mid(8, 5).toInt(),
                             QString::fromLatin1(frame.mid(14, frame.size() - 17)));
}

}  // namespace

TEST(RecordLayout, AFrameIsTakenOnlyWhenItsStructureHolds) {
  const QByteArray receipt = MachineFrame::build('T', 1, 11, QString::fromLatin1(ReceiptPayload));
  clsUser user;
  const QByteArray users = MachineFrame::build('U', 1, 8, userRecord(user) + userRecord(user));
  QByteArray noPercent = receipt;
  // "%" is not part of the sum, so VerifyFrame still accepts this frame and only the structure
  // check can notice the loss.
  noPercent.remove(receipt.indexOf('%', 14), 1);  // after the bill number: the checksum holds
  QByteArray shifted = noPercent;
  // The "*" goes in just before the last "%", so that mark is back in its place while the marks
  // between the two changes stand a byte early. It does alter the sum, which is why the case uses
  // rebuilt.
  shifted.insert(shifted.size() - 4, '*');  // the right length again, the fields one byte early
  const struct {
    const char* what;
    QByteArray frame;
    bool holds;
  } cases[] = {
      {"a receipt", receipt, true},
      {"two users", users, true},
      {"a receipt without the % after its bill number", noPercent, false},
      {"a receipt of the right length with its fields shifted", rebuilt(shifted), false},
      {"a receipt a byte longer", rebuilt(receipt.left(receipt.size() - 3) + "*"), false},
      {"a receipt's last field without its %", rebuilt(receipt.left(receipt.size() - 4)), false},
      {"a user list with a field shifted into the next record",
       rebuilt(users.left(20) + users.mid(21, 31) + "*" + users.mid(52)), false},
      {"a block number that is not a number", receipt.left(2) + "0000x" + receipt.mid(7), false},
      {"a frame of six bytes with a good checksum", "^T030!", false},
      {"an answer", MachineFrame::build('A', 0, 1, "K0%"), false},
  };
  for (const auto& c : cases) {
    // A frame that holds must also have a good checksum; for the refused ones the checksum may be
    // either.
    EXPECT_TRUE(MachineFrame::VerifyFrame(c.frame) || !c.holds) << c.what;
    EXPECT_EQ(frameHolds(c.frame), c.holds) << c.what;
  }
  // The sum covers only the "0", which is 0x30, so the checksum is right although there is no room
  // for a header. frameHolds has to refuse it on its size.
  EXPECT_TRUE(MachineFrame::VerifyFrame("^T030!"));
  EXPECT_EQ(neededFrameSize(receipt), receipt.size());
  EXPECT_EQ(receipt.size(), 115);
}

TEST(RecordLayout, EveryTransactionKindHasItsExactSize) {
  const struct {
    char letter;
    qsizetype size;
  } sizes[] = {{'T', 115}, {'I', 172}, {'E', 71}, {'V', 47}, {'C', 138}};
  // For these letters the size follows from the letter alone: a payload that is empty and a field
  // count of 1 make no difference, unlike in the lists, where the count decides.
  for (const auto& s : sizes)
    EXPECT_EQ(neededFrameSize(MachineFrame::build(s.letter, 1, 1, "")), s.size) << s.letter;
}

TEST(RecordLayout, AFieldThatDoesNotReadMakesTheRecordUnreadable) {
  const auto readReceipt = [](QByteArray payload) {
    return refusal([&] {
      clsLoanReceipts receipts;
      readLoanReceipt(MachineFrame::build('T', 1, 11, QString::fromLatin1(payload)), receipts);
    });
  };
  const struct {
    const char* what;
    int at;  // frame byte changed
    const char* bytes;
    int field;  // the frame byte its field starts at
  } cases[] = {
      {"a garbled digit in Rcpt_Amount", 79, "x", 76},
      {"a blank amount", 49, "********", 49},
      {"a count that is not a number", 41, "0x4", 41},
      {"a time that is no time of day", 109, "\x61", 105},
  };
  // The unchanged payload must read first, so that each refusal below is due to its one change.
  EXPECT_EQ(readReceipt(ReceiptPayload), "written");
  for (const auto& c : cases) {
    QByteArray payload = ReceiptPayload;
    // The table counts bytes from the start of the frame, and the payload begins at byte 14. As
    // many bytes are replaced as are put in, so no other field moves. The error names the start of
    // the field, not the changed byte: a bad byte 79 is reported as 76.
    payload.replace(c.at - 14, static_cast<qsizetype>(strlen(c.bytes)), c.bytes);
    EXPECT_EQ(readReceipt(payload), QString("The field at byte %1 does not read").arg(c.field).toStdString()) << c.what;
  }
}
