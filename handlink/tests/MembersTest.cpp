// Every member of the link against the machine simulator.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include "MachineFrame.h"
#include "link_fixture.h"

using namespace handlink;
using handlink::testing::billRange;
using handlink::testing::bills;
using handlink::testing::LinkTest;


TEST_F(LinkTest, FindsTheMachineAndLeavesItsPortOpen) {
  EXPECT_TRUE(link->CheckConnection());
  // A single request is expected, so the scan stops at the first answer. The two hex digits are
  // the low byte of a sum that leaves out "^", the letter and "%": five digits give F1, "S" adds
  // 53, and 144 goes as "44".
  EXPECT_EQ(machine.received(), QList<QByteArray>{"^R00001%S%44!"});
  EXPECT_TRUE(link->ShutDown());  // the port found is used without a second scan failing
  EXPECT_FALSE(machine.powered());
}

// Each receipt arrives in a frame of its own and is acknowledged before the next, hence one
// request followed by three equal "A" frames. Progress is compared exactly, so the percentages
// must come rounded to two decimals. Item counts from 1.
TEST_F(LinkTest, ImportsReceiptsInTheMachinesOrder) {
  stageReceipts(3);
  std::shared_ptr<clsLoanReceipts> receipts;
  ASSERT_TRUE(link->ImportLoanReceipts(receipts)) << link->ErrorInformation().toStdString();
  EXPECT_EQ(bills(*receipts), billRange(1, 3));
  const auto& first = *receipts->Item(1);
  EXPECT_EQ(first.Loan_Sno(), "L1");
  EXPECT_EQ(first.Rcpt_Amount(), *core::Money::parse("151.25"));
  EXPECT_EQ(first.Paid_Due(), 3);
  EXPECT_EQ(first.DateAndTime(), QDateTime(QDate(2026, 3, 21), QTime(14, 5), Qt::UTC));
  EXPECT_EQ(percents, (QList<float>{33.33f, 66.67f, 100.0f}));
  EXPECT_EQ(framesSent(), "^R00001%T%45!\n^A00001%K0%6C!\n^A00001%K0%6C!\n^A00001%K0%6C!\n");
}

namespace {

// Users numbered from 1, so user 31 carries "31" and "AGENT31". The tests pick counts around 30,
// the number of users one frame holds.
clsUsers someUsers(int count) {
  clsUsers users;
  for (int i = 1; i <= count; ++i)
    users.Add(QString::number(i), QString("AGENT%1").arg(i), "pw", "2");
  return users;
}

}  // namespace

TEST_F(LinkTest, ExportsCutIntoFramesAsTheMachineTakesThem) {
  ASSERT_TRUE(link->ExportUsers(someUsers(31)));
  EXPECT_EQ(machine.list('U').size(), 31);
  // One step for each of the two frames, 50 and 100.
  EXPECT_EQ(percents, (QList<float>{50, 100, 100}));  // the last 100 is the machine's "F"
  const QString sent = QString::fromStdString(framesSent());
  // The begin frame announces two blocks. Each block then gives its number and its field count,
  // not its user count: 30 users of 4 fields make 00120, and the one left over makes 00004. Texts
  // are filled with "*" to their width, and each field ends in "%".
  EXPECT_TRUE(sent.startsWith("^B00002%U%00002%39!\n^U00001%00120%1*********%AGENT1****%pw****%2%"));
  EXPECT_TRUE(sent.contains("^U00002%00004%31********%AGENT31***%pw****%2%"));

  // Exactly one full frame. The machine must end with 30 users rather than 61, since an export
  // replaces the list it held.
  ASSERT_TRUE(link->ExportUsers(someUsers(30)));
  EXPECT_EQ(machine.list('U').size(), 30);

  // One record more than a frame holds of each kind, so each list needs a second block: 25 areas
  // of 3 fields make 00075, 12 parties of 7 make 00084 and 6 loans of 20 make 00120, each with a
  // single record left over.
  clsAreas areas;
  for (int i = 1; i <= 26; ++i) areas.Add(QString::number(i), "AREA", static_cast<qint16>(i));
  clsPartys partys;
  for (int i = 1; i <= 13; ++i)
    partys.Add(QString::number(i), "ID", "PARTY", "98765", 5, "1", "DB");
  clsLoans loans;
  for (int i = 1; i <= 7; ++i) {
    const auto loan = handlink::testing::addLoan(loans, QString::number(i));
    loan->setLoan_Amount(*core::Money::parse("10000"));
  }
  // Forgets the user frames, so the begin frames and blocks looked for below can only come from
  // these three exports.
  machine.clearReceived();
  ASSERT_TRUE(link->ExportAreas(areas));
  ASSERT_TRUE(link->ExportPartys(partys));
  ASSERT_TRUE(link->ExportLoans(loans));
  EXPECT_EQ(machine.list('G').size(), 26);
  EXPECT_EQ(machine.list('P').size(), 13);
  EXPECT_EQ(machine.list('L').size(), 7);
  const QString frames = QString::fromStdString(framesSent());
  for (const char* begin : {"^B00002%G%00002%", "^G00001%00075%", "^G00002%00003%",
                            "^B00002%P%00002%", "^P00001%00084%", "^P00002%00007%",
                            "^B00002%L%00002%", "^L00001%00120%", "^L00002%00020%"})
    EXPECT_TRUE(frames.contains(begin)) << begin;

  // An empty list sends its begin frame alone and leaves the machine's list empty.
  machine.clearReceived();
  ASSERT_TRUE(link->ExportUsers(clsUsers()));
  // A block number of 0 is left out by build, so a begin frame has only its field count between
  // the letter and the payload.
  EXPECT_EQ(framesSent(), MachineFrame::build('B', 0, 2, "U%00000%").toStdString() + "\n");
  EXPECT_TRUE(machine.list('U').isEmpty());
}

TEST_F(LinkTest, ListsComeBackAsTheyWereSent) {
  clsCompany company;
  company.setName("ZAV FINANCE");
  company.setPhone("0452 123456");
  ASSERT_TRUE(link->ExportCompany(company));
  // 31 users and 13 parties each overflow one frame by a single record, so the last item read back
  // shows that the second block was kept and joined in order.
  ASSERT_TRUE(link->ExportUsers(someUsers(31)));
  clsPartys partys;
  for (int i = 1; i <= 13; ++i)
    partys.Add(QString::number(i), "ID", QString("PARTY %1%").arg(i), "98765",
               static_cast<qint16>(i), "1", "DB");
  ASSERT_TRUE(link->ExportPartys(partys));

  std::shared_ptr<clsCompany> readCompany;
  ASSERT_TRUE(link->ImportCompany(readCompany));
  EXPECT_EQ(readCompany->Name(), "ZAV FINANCE");
  EXPECT_EQ(readCompany->Phone(), "0452 123456");
  std::shared_ptr<clsUsers> users;
  ASSERT_TRUE(link->ImportUsers(users));
  ASSERT_EQ(users->Count(), 31);
  EXPECT_EQ(users->Item(31)->Name(), "AGENT31");
  std::shared_ptr<clsPartys> readPartys;
  ASSERT_TRUE(link->ImportPartys(readPartys));
  ASSERT_EQ(readPartys->Count(), 13);
  EXPECT_EQ(readPartys->Item(13)->PartyName(), "PARTY 13");  // a "%" in a text goes as a blank: a mark of the frame
  EXPECT_EQ(readPartys->Item(13)->Party_index(), 13);

  // Nothing held: an import of no blocks is complete and empty.
  std::shared_ptr<clsAreas> areas = std::make_shared<clsAreas>();
  // A stale entry in the caller's list. The machine was sent no areas, so a successful import has
  // to end with this one gone, not merely add nothing to it.
  areas->Add("old", "", 1);
  ASSERT_TRUE(link->ImportAreas(areas));
  EXPECT_EQ(areas->Count(), 0);
}

// A character beyond 16 bits goes as one "?" and takes one byte of its field, so every frame
// has its exact length and every other field lands where the machine reads it.
TEST_F(LinkTest, ACharacterTheCodePageLacksTakesOneByteOfItsField) {
  const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80");
  ASSERT_EQ(smile.size(), 2) << "a surrogate pair";
  clsCompany company;
  company.setName("ZAV " + smile + " FINANCE");
  company.setPhone("0452 123456");
  clsAreas areas;
  areas.Add("3", "Zone " + smile, 7);
  clsPartys partys;
  for (int i = 1; i <= 2; ++i)
    partys.Add(QString::number(i), "ID", QString("RAJ %1 KUMAR").arg(smile), "9876543210", 5, "3", "DB");
  machine.clearReceived();
  ASSERT_TRUE(link->ExportCompany(company));
  ASSERT_TRUE(link->ExportAreas(areas));
  ASSERT_TRUE(link->ExportPartys(partys));
  // The machine also receives frames that carry no list, and those are skipped. For a list frame
  // the field count at bytes 8 to 12 gives the records, and the size must be 14 bytes of header,
  // the records, then two checksum digits and "!". Two parties: 14 fields / 7 = 2 records, 14 + 2
  // * 82 + 3 = 181 bytes.
  for (const QByteArray& frame : machine.received()) {
    const handheld::ListKind* kind = handheld::listKind(frame[1]);
    if (!kind) continue;
    const int records = frame.mid(8, 5).toInt() / kind->fields();
    EXPECT_EQ(frame.size(), 14 + records * kind->length() + 3) << frame.toStdString();
  }
  // value() gives an empty list when the machine holds no such record, so a lost record fails the
  // comparison instead of indexing out of range.
  EXPECT_EQ(machine.list('C').value(0),
            (QStringList{QString("ZAV ? FINANCE").leftJustified(30, u'*'), QString(30, u'*'),
                         QString(30, u'*'), QString(11, u'*'), "0452 123456****"}));
  // An area's index is filled with zeros on the left, while a party's index below is filled with
  // "*" on the right.
  EXPECT_EQ(machine.list('G').value(0),
            (QStringList{"3*********", QString("Zone ?").leftJustified(20, u'*'), "007"}));
  const QStringList party{"2*********", "ID****", QString("RAJ ? KUMAR").leftJustified(20, u'*'),
                          "9876543210*****", "5**", "3*********", "DB*********"};
  EXPECT_EQ(machine.list('P').value(1), party);

  // The substitution is one way: the "?" comes back as a plain character. The phone, index and
  // database name after it would be displaced if the name had taken two bytes.
  std::shared_ptr<clsPartys> read;
  ASSERT_TRUE(link->ImportPartys(read));
  ASSERT_EQ(read->Count(), 2);
  EXPECT_EQ(read->Item(2)->PartyName(), "RAJ ? KUMAR");
  EXPECT_EQ(read->Item(2)->Party_phone(), "9876543210");
  EXPECT_EQ(read->Item(2)->Party_index(), 5);
  EXPECT_EQ(read->Item(2)->Company_DbName(), "DB");
}

// Each kind is staged under its own letter with one record, so an import that asked for the wrong
// kind would not find these values.
TEST_F(LinkTest, ImportsTheMachinesOwnTransactions) {
  machine.setTransactions('I', {handheld::encodeTransaction(
                                   *handheld::transactionKind('I'),
                                   {"N1", "7", "P1", "5000", "D", "MON", "10000.00", "1000.00",
                                    "100.00", "100.00", "100", "0", "100", "0.00", "10000.00",
                                    "05/03/24", "05/06/24", "A", "15", "05/03/2024 09:30"})});
  machine.setTransactions('E', {handheld::encodeTransaction(
                                   *handheld::transactionKind('E'),
                                   {"15", "05/03/2024 18:00", "20.00", "50.00", "0.00", "70.00"})});
  machine.setTransactions('V', {handheld::encodeTransaction(
                                   *handheld::transactionKind('V'),
                                   {"15", "1250.50", "05/03/2024", "08:15", "19:40"})});
  std::shared_ptr<clsLoanPayments> payments;
  ASSERT_TRUE(link->ImportLoanPayments(payments));
  ASSERT_EQ(payments->Count(), 1);
  // The limit was staged as "5000" and the amount as "10000.00": both must read in the same unit,
  // with or without decimals.
  EXPECT_EQ(payments->Item(1)->Loan_Limit(), *core::Money::parse("5000"));
  EXPECT_EQ(payments->Item(1)->Loan_Amount(), *core::Money::parse("10000"));
  EXPECT_EQ(payments->Item(1)->PendDue(), 100);
  std::shared_ptr<clsExpenses> expenses;
  ASSERT_TRUE(link->ImportExpenses(expenses));
  ASSERT_EQ(expenses->Count(), 1);
  EXPECT_EQ(expenses->Item(1)->Total(), *core::Money::parse("70"));
  std::shared_ptr<clsUserDetails> days;
  ASSERT_TRUE(link->ImportUserDetails(days));
  ASSERT_EQ(days->Count(), 1);
  EXPECT_EQ(days->Item(1)->User_Balance(), *core::Money::parse("1250.50"));
  EXPECT_EQ(days->Item(1)->User_OutTime().time(), QTime(19, 40));
}

TEST_F(LinkTest, SettingsGoAsTheMachineReadsThem) {
  ASSERT_TRUE(link->SetDateTime(QDateTime(QDate(2025, 12, 31), QTime(23, 59), Qt::UTC)));
  // Day, month and two-digit year form the first field, hours and minutes the second; seconds are
  // not sent.
  EXPECT_EQ(machine.clock(), "311225%2359%");

  machine.clearReceived();
  ASSERT_TRUE(link->SetFooter("ABC", eBig));
  // The footer always fills 32 characters. "ABC" leaves 29 blanks, which do not halve evenly, so
  // 14 go before it and the odd one after.
  EXPECT_EQ(machine.footer(), QString(14, u' ') + "ABC" + QString(15, u' '));
  EXPECT_EQ(machine.footerFont(), 1);
  // The text and the font digit count as two fields though no "%" stands between them: the fixed
  // width of 32 separates them.
  EXPECT_EQ(framesSent(), MachineFrame::build('B', 0, 2, "F%00001%").toStdString() + "\n" +
                              MachineFrame::build('F', 1, 2, machine.footer() + "1").toStdString() +
                              "\n");
  const QString full(32, u'x');
  ASSERT_TRUE(link->SetFooter(full));
  EXPECT_EQ(machine.footer(), full);
  EXPECT_EQ(machine.footerFont(), 0);

  machine.clearReceived();
  // The length is checked before the line is used, so a refused footer sends nothing, not even a
  // status request.
  EXPECT_FALSE(link->SetFooter(full + "x", eBig));
  EXPECT_EQ(link->ErrorInformation(), "Footer Text is longer than 32 Characters..");
  EXPECT_TRUE(machine.received().isEmpty());

  // Measured and centred as the machine holds it: transliterated, its frame marks blanks.
  ASSERT_TRUE(link->SetFooter(QString::fromUtf8("நன்றி!")));
  // The "!" becomes a blank but still counts: "nanri " is 6 characters, leaving 13 blanks on
  // either side.
  EXPECT_EQ(machine.footer(), QString(13, u' ') + "nanri " + QString(13, u' '));
  machine.clearReceived();
  EXPECT_FALSE(link->SetFooter(QString(20, QChar(0x0B95)))) << "twenty letters, forty in Latin";
  EXPECT_EQ(link->ErrorInformation(), "Footer Text is longer than 32 Characters..");
  EXPECT_TRUE(machine.received().isEmpty());

  // The order matters: letters[i] below belongs to switches[i], and each pair ends with the switch
  // off, which is the state checked after the loop.
  const struct {
    std::function<bool()> member;
    const char* frame;
  } switches[] = {
      {[&] { return link->SetHeaderImageEnable(true); }, "^M00001%M3E!"},
      {[&] { return link->SetHeaderImageEnable(false); }, nullptr},
      {[&] { return link->SetFooterEnable(true); }, nullptr},
      {[&] { return link->SetFooterEnable(false); }, nullptr},
  };
  const char letters[] = {'M', 'N', 'O', 'W'};
  for (int i = 0; i < 4; ++i) {
    machine.clearReceived();
    ASSERT_TRUE(switches[i].member());
    const QByteArray expected = MachineFrame::build(letters[i], 0, 1, QString(letters[i]));
    EXPECT_EQ(framesSent(), expected.toStdString() + "\n");
    // Only the first frame is spelled out. It checks build itself, which otherwise supplies the
    // expected value: F1 for the digits plus 4D for "M" is 13E, sent as "3E".
    if (switches[i].frame) {
      EXPECT_EQ(expected, switches[i].frame);
    }
  }
  EXPECT_FALSE(machine.logoOn());
  EXPECT_FALSE(machine.footerOn());

  machine.clearReceived();
  // Kept for the end of the test, because once switched off the machine answers no further
  // request.
  ASSERT_TRUE(link->ShutDown());
  EXPECT_EQ(framesSent(), "^Z00001%Z4B!\n");
  EXPECT_FALSE(machine.powered());
  EXPECT_FALSE(link->CheckConnection());  // a machine switched off is silent
}

TEST_F(LinkTest, ALogoGoesAsFiftyRows) {
  QTemporaryDir dir;
  QImage picture(16, 2, QImage::Format_RGB32);
  picture.fill(Qt::white);
  picture.setPixel(0, 0, qRgb(0, 0, 0));
  const QString path = dir.filePath("logo.png");
  ASSERT_TRUE(picture.save(path));
  ASSERT_TRUE(link->SetHeaderImage(path)) << link->ErrorInformation().toStdString();
  const QStringList rows = machine.logoRows();
  ASSERT_EQ(rows.size(), 50);
  // Sixteen dots make four hex digits and the black one at the left is the highest bit, so the row
  // starts with 8000. The remaining digits, up to 96, and the rows below the picture are filled
  // with zeros.
  EXPECT_EQ(rows[0], "8000" + QString(92, u'0'));
  EXPECT_EQ(rows[49], QString(96, u'0'));
  EXPECT_EQ(percents.last(), 100.0f);

  EXPECT_FALSE(link->SetHeaderImage(dir.filePath("missing.png")));
  EXPECT_FALSE(link->ErrorInformation().isEmpty());
}

TEST_F(LinkTest, AnEraseAcknowledgedAtOnceCountsUpQuickly) {
  stageReceipts(2);
  ASSERT_TRUE(link->TransactionErase());
  EXPECT_TRUE(machine.transactions('T').isEmpty());
  // Forty steps of 2.5 reach 100 at index 39, and the finished erase reports 100 once more.
  ASSERT_EQ(percents.size(), 41);
  EXPECT_EQ(percents.first(), 2.5f);
  EXPECT_EQ(percents[39], 100.0f);
  EXPECT_EQ(percents[40], 100.0f);
  EXPECT_EQ(statuses, (QStringList{"Check the Connection..", "Erasing Transactions..."}));
}
