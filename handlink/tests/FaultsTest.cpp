// A bad line and a failing machine: whatever happens, no record is lost or taken twice.
#include <QRandomGenerator>
#include "link_fixture.h"

using namespace handlink;
using handlink::testing::billRange;
using handlink::testing::bills;
using handlink::testing::LinkTest;
using handheld::Fault;
using handheld::FaultAction;

namespace {

// The block counts from 1, and in these tests a block carries one receipt, so block 3 spoils B3. A
// times of -1 keeps the fault in force until clearFaults, while a positive count is spent as the
// block is sent again.
Fault onBlock(int block, FaultAction action, int times = 1, int delayMs = 0) {
  Fault f;
  f.command = 'T';
  f.block = block;
  f.action = action;
  f.times = times;
  f.delayMs = delayMs;
  return f;
}

// Spoils the machine's answer to a frame of the office: about is the letter of the frame being
// answered, such as 'U' for a block of users or 'B' for the begin frame. The code matters for the
// AnswerCode action, where it is the letter the machine answers with.
Fault onAnswerTo(char about, FaultAction action, int times = 1, char code = 'Q') {
  Fault f;
  f.command = 'A';
  f.about = about;
  f.action = action;
  f.times = times;
  f.code = code;
  return f;
}

// All share a name, a password and the last value, and differ just in their number from 1 to
// count. With a small count they fit in one block, so an export sends a begin frame and then a
// single "^U00001%" block.
clsUsers usersNamedAlike(int count) {
  clsUsers users;
  for (int i = 1; i <= count; ++i) users.Add(QString::number(i), "AGENT", "pw", "2");
  return users;
}

}  // namespace

TEST_F(LinkTest, ADownloadOverABadLineTakesEveryReceiptOnce) {
  // The delay outlasts the answer wait and the block wait together by 150 ms, so block 2 comes
  // only after the link has given up on it and asked again. Block 2 must still be counted once.
  const int late = handlink::testing::shortTiming().answer +
                   handlink::testing::shortTiming().downloadBlock + 150;
  Fault twiceBegin;
  twiceBegin.command = 'B';
  twiceBegin.action = FaultAction::SendTwice;
  const struct {
    const char* what;
    QList<Fault> faults;
    bool reAsked;  // an "N0" went out
  } cases[] = {
      {"a dropped byte in block 2", {onBlock(2, FaultAction::DropByte)}, true},
      {"a damaged checksum in block 2", {onBlock(2, FaultAction::DamageChecksum)}, true},
      {"block 2 sent twice", {onBlock(2, FaultAction::SendTwice)}, false},
      {"block 2 just after its wait", {onBlock(2, FaultAction::Delay, 1, late)}, true},
      {"the last block lost once", {onBlock(5, FaultAction::Silent)}, true},
      {"the begin frame twice", {twiceBegin}, false},
      {"blocks 2 and 3 in one write", {onBlock(2, FaultAction::JoinWithNext)}, false},
      {"block 2 in five pieces", {onBlock(2, FaultAction::Split, 1, 5)}, false},
      {"noise before blocks 1 and 3",
       {onBlock(1, FaultAction::Noise), onBlock(3, FaultAction::Noise)}, false},
      {"a damaged end mark with a good checksum", {onBlock(2, FaultAction::DamageEndMark)}, false},
      {"a dropped % in block 2", {onBlock(2, FaultAction::DropPercent)}, true},
      {"a garbled digit in an amount of block 2", {onBlock(2, FaultAction::GarbleAmount)}, true},
      {"block 2 of the right length with a field shifted", {onBlock(2, FaultAction::ShiftField)}, true},
      {"block 2 twice, then block 3 lost",
       {onBlock(2, FaultAction::SendTwice), onBlock(3, FaultAction::Silent)}, true},
      {"block 1 twice, then blocks 2 and 3 lost once each",
       {onBlock(1, FaultAction::SendTwice), onBlock(2, FaultAction::Silent),
        onBlock(3, FaultAction::Silent)}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stageReceipts(5);
    // The search for "N0" below must see the frames of this case alone, or a request from an
    // earlier case would pass for one of this case.
    machine.clearReceived();
    for (const Fault& f : c.faults) machine.addFault(f);
    std::shared_ptr<clsLoanReceipts> receipts;
    EXPECT_TRUE(link->ImportLoanReceipts(receipts)) << link->ErrorInformation().toStdString();
    EXPECT_EQ(bills(*receipts), billRange(1, 5));
    // Compared both ways: a spoiled or lost block must be asked for again, and a repeated, joined,
    // split or noisy one must not be. The damaged end mark needs no new sending because the
    // checksum before it still verifies.
    EXPECT_EQ(framesSent().find("^A00001%N0%") != std::string::npos, c.reAsked) << framesSent();
  }
}

TEST_F(LinkTest, ASilentBlockEndsTheDownloadWithTheBlocksBeforeIt) {
  stageReceipts(5);
  // The block stays silent for every request, so the link's own limit on asking has to end the
  // download.
  machine.addFault(onBlock(3, FaultAction::Silent, -1));
  std::shared_ptr<clsLoanReceipts> receipts;
  EXPECT_FALSE(link->ImportLoanReceipts(receipts));
  EXPECT_EQ(link->ErrorInformation(), "Downloading Error..");
  EXPECT_TRUE(statuses.contains("Downloading Error.."));
  EXPECT_EQ(bills(*receipts), billRange(1, 2));
  // The office took two receipts, but the machine still holds all five, so a later download can
  // start from the first again.
  EXPECT_EQ(machine.transactions('T').size(), 5);
  // Block 3 is asked for three times; then the third "N0" ends it.
  const std::string expected = std::string("^R00001%T%45!\n") + "^A00001%K0%6C!\n^A00001%K0%6C!\n" +
                               "^A00001%K0%6C!\n^A00001%N0%6F!\n^A00001%N0%6F!\n^A00001%N0%6F!\n";
  // The three "K0" answer the begin frame, block 1 and block 2 in turn. Block 3 never comes, so
  // three "N0" follow and nothing after them.
  EXPECT_EQ(framesSentOnceTaken(expected), expected);
}

// A block spoiled the same way each time it is sent: nothing of it is taken, the download ends
// in "Downloading Error..", and the machine keeps all.
TEST_F(LinkTest, ABlockSpoiledEveryTimeEndsTheDownloadWithoutIt) {
  const struct {
    const char* what;
    FaultAction action;
  } cases[] = {
      {"a dropped %", FaultAction::DropPercent},
      {"a field shifted", FaultAction::ShiftField},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stageReceipts(5);
    // A fault with times -1 never runs out, so the one from the case before must be taken away
    // before the next is added.
    machine.clearFaults();
    machine.addFault(onBlock(3, c.action, -1));
    std::shared_ptr<clsLoanReceipts> receipts;
    EXPECT_FALSE(link->ImportLoanReceipts(receipts));
    EXPECT_EQ(link->ErrorInformation(), QString("Downloading Error.."));
    // Both faults break the frame's structure: with a "%" missing or a field shifted, the marks no
    // longer stand where the layout needs them. Such a block is bad as a frame and is never set
    // aside as a record, unlike the garbled amount in the next test.
    EXPECT_EQ(bills(*receipts), billRange(1, 2)) << "no shifted or made-up record among them";
    EXPECT_EQ(machine.transactions('T').size(), 5);
  }
}

// A receipt that comes whole but does not read, alike every time it is sent, is how the machine
// holds it: it is set aside with its bytes and the rest comes in; a record the line spoiled once
// reads on the next sending and is not set aside.
TEST_F(LinkTest, AReceiptUnreadableAlikeEveryTimeIsSetAsideWithItsBytes) {
  stageReceipts(5);
  // The garbled amount leaves the frame's structure and checksum in order and spoils just the
  // value. As each sending brings the same bytes, the link takes them for what the machine really
  // holds and goes on to block 4.
  machine.addFault(onBlock(3, FaultAction::GarbleAmount, -1));
  std::shared_ptr<clsLoanReceipts> receipts;
  // The result is true although B3 is not among the receipts, so a caller must also look at
  // SetAsideRecords to learn that a record did not read.
  ASSERT_TRUE(link->ImportLoanReceipts(receipts)) << link->ErrorInformation().toStdString();
  EXPECT_EQ(bills(*receipts), (QStringList{"B1", "B2", "B4", "B5"}));
  ASSERT_EQ(link->SetAsideRecords().size(), 1);
  const SetAsideRecord& aside = link->SetAsideRecords().front();
  EXPECT_EQ(aside.block, 3);
  EXPECT_EQ(aside.reason, "Block 3: The field at byte 49 does not read");
  EXPECT_TRUE(aside.bytes.startsWith("^T00003%")) << aside.bytes.constData();
  // Block 3 carries the transaction at index 2. Its first 10 characters are enough to know the
  // record by, and they lie before the amount that was garbled.
  EXPECT_TRUE(aside.bytes.contains(machine.transactions('T').at(2).left(10))) << "the record as the machine holds it";

  machine.clearFaults();
  // This time only the first sending is garbled, so the second differs from it and reads. The same
  // receipts pointer is used again and must end with five bills, not nine, and the set-aside list
  // must start empty for each download.
  machine.addFault(onBlock(3, FaultAction::GarbleAmount, 1));
  ASSERT_TRUE(link->ImportLoanReceipts(receipts));
  EXPECT_EQ(bills(*receipts), billRange(1, 5));
  EXPECT_TRUE(link->SetAsideRecords().isEmpty());
}

// A "!" inside a text that closes a frame whose checksum happens to verify: the reader keeps
// reading to the length the records need.
TEST_F(LinkTest, AnExclamationMarkInsideATextThatVerifiesIsReadThrough) {
  const QByteArray billStart = "B";
  // The checksum is placed inside the bill so that the frame seems to end there. The bytes of
  // "00001" sum to 241, those of "00011" to 242 and "B" is 66, in all 549, which is 0x25 modulo
  // 256. The bill is therefore "B25!X", and "^T00001%00011%B25!" verifies by itself.
  const QString bill = billStart + handheld::lineChecksum("00001%00011%" + billStart) + "!X";
  const handheld::TransactionKind& kind = *handheld::transactionKind('T');
  machine.setTransactions(
      'T', {handheld::encodeTransaction(kind, {bill, "L1", "3", "7", "1.00", "0.50", "150.00", "151.25",
                                               "850.00", "15", "21/03/2026 14:05"}),
            handheld::encodeTransaction(kind, {"B2", "L2", "3", "7", "1.00", "0.50", "150.00", "151.25",
                                               "850.00", "15", "21/03/2026 14:05"})});
  std::shared_ptr<clsLoanReceipts> receipts;
  ASSERT_TRUE(link->ImportLoanReceipts(receipts)) << link->ErrorInformation().toStdString();
  EXPECT_EQ(bills(*receipts), (QStringList{bill, "B2"}));
  // An amount far behind the "!" reads correctly, which shows that the rest of the record was not
  // lost.
  EXPECT_EQ(receipts->Item(1)->Rcpt_Amount(), *core::Money::parse("151.25"));

  // The same trap in a list frame. The sum up to "Zone " is 1358, which is 0x4E modulo 256, so the
  // name becomes "Zone 4E!East" and a frame of 33 bytes seems complete. The count of 00006
  // announces two areas of three fields, and these need 14 + 2 * 36 + 3 = 89 bytes.
  const QByteArray areaStart = "00001%00006%1*********%Zone ";
  const QString area = "Zone " + handheld::lineChecksum(areaStart) + "!East";
  machine.setList('G', {{"1*********", area.leftJustified(20, u'*'), "001"},
                        {"2*********", QString("North").leftJustified(20, u'*'), "002"}});
  std::shared_ptr<clsAreas> areas;
  ASSERT_TRUE(link->ImportAreas(areas)) << link->ErrorInformation().toStdString();
  ASSERT_EQ(areas->Count(), 2);
  EXPECT_EQ(areas->Item(1)->Name(), area);
  EXPECT_EQ(areas->Item(2)->Index(), 2);
}

TEST_F(LinkTest, APartyFrameWithABadIndexIsRefusedWholeAndAskedAgain) {
  QList<QStringList> partys;
  // Thirteen is one more than the 12 records PartyLayout puts in a frame. The stars are the
  // filling that brings each field to its fixed width.
  for (int i = 1; i <= 13; ++i)
    partys.append({QString::number(i).leftJustified(10, u'*'), "ID****", QString(20, u'*'),
                   QString(15, u'*'), "5**", "1*********", QString(11, u'*')});
  machine.setList('P', partys);
  Fault bad;
  bad.command = 'P';
  bad.block = 1;
  bad.action = FaultAction::BadRecord;
  machine.addFault(bad);
  std::shared_ptr<clsPartys> read;
  ASSERT_TRUE(link->ImportPartys(read));
  // If any party of the refused frame had been kept, the second sending would add it again, and
  // both the count and the order of the numbers below would be wrong.
  ASSERT_EQ(read->Count(), 13);
  for (int i = 1; i <= 13; ++i) EXPECT_EQ(read->Item(i)->Party_Sno(), QString::number(i));
  EXPECT_NE(framesSent().find("^A00001%N0%"), std::string::npos);
}

TEST_F(LinkTest, TheMachinesAnswersToAnExport) {
  const struct {
    const char* what;
    Fault fault;
    bool result;
    QString error;
    // Counts the first sending too. Three resend requests give 1 + 3 = 4 sendings, the last of
    // them accepted. A fourth request also finds 4 sendings, but ends the export instead of
    // causing a fifth. The other answers end it after the first.
    int block1Sent;
  } cases[] = {
      {"a damaged checksum", onAnswerTo('U', FaultAction::DamageChecksum), false,
       "Machine Not Responding..", 1},
      {"three resend requests", onAnswerTo('U', FaultAction::AnswerCode, 3, 'Q'), true, "", 4},
      {"four resend requests", onAnswerTo('U', FaultAction::AnswerCode, 4, 'Q'), false,
       "Data Transmission Error", 4},
      {"a length error", onAnswerTo('U', FaultAction::AnswerCode, 1, 'L'), false,
       "Data Lenght Error", 1},
      {"a hardware error", onAnswerTo('U', FaultAction::AnswerCode, 1, 'H'), false,
       "Hardware Error", 1},
      {"a busy terminal", onAnswerTo('U', FaultAction::AnswerCode, 1, 'B'), false,
       "Terminal Busy", 1},
      {"an unknown code", onAnswerTo('U', FaultAction::AnswerCode, 1, 'X'), false,
       "UnDefined Error", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    machine.clearReceived();
    machine.addFault(c.fault);
    // Emptied so that the text checked below must come from this export and not from the case
    // before.
    link->setErrorInformation("");
    EXPECT_EQ(link->ExportUsers(usersNamedAlike(3)), c.result);
    if (!c.error.isEmpty()) {
      EXPECT_EQ(link->ErrorInformation(), c.error);
    }
    int block1 = 0;
    QByteArray first;
    for (const QByteArray& frame : machine.received()) {
      // The begin frame and any other traffic are passed over, leaving just the sendings of the
      // users' first block.
      if (!frame.startsWith("^U00001%")) continue;
      if (first.isEmpty()) first = frame;
      EXPECT_EQ(frame, first);  // resends are byte for byte
      ++block1;
    }
    EXPECT_EQ(block1, c.block1Sent);
  }
}

// The machine repeats an acknowledgement after the office has sent its next frame: that frame
// looks acknowledged by the repeat, and its own answer comes after. Whatever that answer is, the
// export cannot say the machine took what it sent.
TEST_F(LinkTest, AnExportWhoseAnswersRunAFrameBehindIsNeverReportedDone) {
  const struct {
    const char* what;
    char refusal;  // the answer to the users' block; 0: taken
    int stored;
  } cases[] = {
      {"the users' block refused", 'L', 0},
      {"the users' block taken", 0, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fault the previous export did not use up would otherwise strike in this one.
    machine.clearFaults();
    // The begin frame's acknowledgement comes a second time 100 ms later, when the users' block is
    // already out. The link reads the repeat as the answer to that block, and the real answer is
    // still to come.
    Fault repeated = onAnswerTo('B', FaultAction::SendTwiceLate);
    repeated.delayMs = 100;
    machine.addFault(repeated);
    if (c.refusal != 0) machine.addFault(onAnswerTo('U', FaultAction::AnswerCode, 1, c.refusal));
    link->setErrorInformation("");
    // Even where the machine stored all three users the result must be false, because the link
    // cannot match the answers to its frames. A false result therefore does not mean that nothing
    // was stored.
    EXPECT_FALSE(link->ExportUsers(usersNamedAlike(3)));
    EXPECT_FALSE(link->ErrorInformation().isEmpty());
    EXPECT_EQ(machine.list('U').size(), c.stored);
  }
  machine.clearFaults();
  // The same link exports normally afterwards, so answers left over from the confused export must
  // not be taken for answers to this one.
  EXPECT_TRUE(link->ExportUsers(usersNamedAlike(3))) << link->ErrorInformation().toStdString();
}

TEST_F(LinkTest, ABeginFrameDuringAnExportChangesNothing) {
  // The stray begin frame comes with the answer to the office's own begin frame. Acknowledging it
  // would put an "^A" on the line in the middle of the export.
  machine.addFault(onAnswerTo('B', FaultAction::StrayBegin));
  EXPECT_TRUE(link->ExportUsers(usersNamedAlike(3)));
  EXPECT_EQ(machine.list('U').size(), 3);
  EXPECT_EQ(framesSent().find("^A"), std::string::npos) << framesSent();  // nothing answered
}

TEST_F(LinkTest, AFailureIsNeverReportedWithAnOlderText) {
  Fault silent;
  silent.command = 'B';
  silent.action = FaultAction::Silent;
  machine.addFault(silent);
  // Stands for the text of an earlier failure. The import must replace it with its own, or the
  // user would be told that the machine is busy when it did not answer at all.
  link->setErrorInformation("Terminal Busy");
  std::shared_ptr<clsUsers> users;
  EXPECT_FALSE(link->ImportUsers(users));
  EXPECT_EQ(link->ErrorInformation(), "Machine Not Responding..");
}

TEST_F(LinkTest, ValuesThatDoNotFitRefuseTheExportBeforeAnythingIsSent) {
  // Each case breaks one field's limit. An amount of 1000000 is 100000000 in hundredths, nine
  // digits where the field holds eight; a balance of -1 is below 0; and -100 takes four characters
  // with its sign.
  const struct {
    const char* what;
    std::function<void(clsLoan&)> spoil;
    QString error;
  } cases[] = {
      {"a loan of a million", [](clsLoan& l) { l.setLoan_Amount(*core::Money::parse("1000000")); },
       "Value does not fit the Machine: 1234 Loan_Amount"},
      {"a negative balance", [](clsLoan& l) { l.setBalAmt(*core::Money::parse("-1")); },
       "Value does not fit the Machine: 1234 BalAmt"},
      {"a pending count of -100", [](clsLoan& l) { l.setPendDue(-100); },
       "Value does not fit the Machine: 1234 PendDue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clsLoans loans;
    // The first loan fits and only the second does not. That nothing is sent, not even a begin
    // frame, shows that all records are built before the line is used. The error names the loan by
    // its number, 1234.
    handlink::testing::addLoan(loans, "1");
    c.spoil(*handlink::testing::addLoan(loans, "1234"));
    machine.clearReceived();
    EXPECT_FALSE(link->ExportLoans(loans));
    EXPECT_EQ(link->ErrorInformation(), c.error);
    EXPECT_TRUE(machine.received().isEmpty());
  }
}

TEST_F(LinkTest, AHangUpEndsTheWaitAtOnce) {
  // The program's own waits: without the hang-up ending them this would wait minutes.
  const auto patient = linkTo({machine.slavePath()}, LinkTiming{});
  stageReceipts(5);
  // The line closes at block 3, after two blocks were taken and acknowledged. These two stay with
  // the caller although the download fails.
  machine.addFault(onBlock(3, FaultAction::HangUp));
  std::shared_ptr<clsLoanReceipts> receipts;
  EXPECT_FALSE(patient->ImportLoanReceipts(receipts));
  EXPECT_EQ(patient->ErrorInformation(), "Machine Disconnected");
  EXPECT_EQ(bills(*receipts), billRange(1, 2));
}

TEST_F(LinkTest, AHangUpDuringAnExportEndsItAtOnce) {
  const auto patient = linkTo({machine.slavePath()}, LinkTiming{});
  // The hang-up replaces the answer to the begin frame, so no loan has been sent when the export
  // ends.
  machine.addFault(onAnswerTo('B', FaultAction::HangUp));
  clsLoans loans;
  handlink::testing::addLoan(loans, "1");
  EXPECT_FALSE(patient->ExportLoans(loans));  // the begin frame's 10 s wait ends at once
  EXPECT_EQ(patient->ErrorInformation(), "Machine Disconnected");
}

// Seeded schedules of faults over receipt downloads: a True result is every receipt once in
// order; a False one a prefix, each once, with the machine still holding all.
TEST_F(LinkTest, NoReceiptIsLostOrTakenTwiceWhateverTheLineDoes) {
  // GarbleAmount is not among these: a receipt garbled alike on every sending is set aside, and a
  // true result would then no longer mean that every receipt came in.
  const FaultAction actions[] = {FaultAction::DropByte,     FaultAction::DamageChecksum,
                                 FaultAction::Silent,       FaultAction::SendTwice,
                                 FaultAction::Delay,        FaultAction::JoinWithNext,
                                 FaultAction::Split,        FaultAction::Noise,
                                 FaultAction::DamageEndMark};
  const int receiptCount = 6;
  int trues = 0;
  for (quint32 seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE(seed);
    // The generator gives the same schedule for the same seed on every run, so a failure can be
    // repeated from the seed in the trace.
    QRandomGenerator random(seed);
    stageReceipts(receiptCount);
    // Four faults are drawn independently, so several may fall on the same block.
    for (int i = 0; i < 4; ++i) {
      const FaultAction action = actions[random.bounded(static_cast<int>(std::size(actions)))];
      const int times = random.bounded(1, 4);
      // The upper bounds are excluded: the block is 1 to 6, the times 1 to 3 and the delay 5 to
      // 899.
      machine.addFault(onBlock(random.bounded(1, receiptCount + 1), action, times,
                               random.bounded(5, 900)));
    }
    std::shared_ptr<clsLoanReceipts> receipts;
    const bool ok = link->ImportLoanReceipts(receipts);
    const QStringList got = bills(*receipts);
    if (ok) {
      ++trues;
      EXPECT_EQ(got, billRange(1, receiptCount));
    } else {
      // The number received sets what is expected: four bills must be exactly B1 to B4, so a gap,
      // a repeat or a change of order fails.
      EXPECT_EQ(got, billRange(1, static_cast<int>(got.size())));
    }
    EXPECT_EQ(machine.transactions('T').size(), receiptCount);
    machine.clearFaults();  // what a schedule left unspent must not spoil the next
  }
  // Without a single true result the loop would have checked just the failing branch.
  EXPECT_GT(trues, 0);
}
