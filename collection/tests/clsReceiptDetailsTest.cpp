// Receipt lines: the ordered, optionally keyed list and the RcptData text written from it.
#include <gtest/gtest.h>
#include <stdexcept>
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "clsReceiptDetails.h"
#include "receipt_lines_text.h"

namespace {

// The text must be a valid amount, because the parsed result is dereferenced without a check.
core::Money amount(const char* text) { return *core::Money::parse(QString::fromLatin1(text)); }

std::shared_ptr<clsLoanLedger> loanNo(int sno) {
  auto loan = std::make_shared<clsLoanLedger>();
  loan->setSno(sno);
  return loan;
}

// Joins the references in list order. With one-letter references the result shows order and
// content at once, such as "ABCD".
QString refsOf(const clsReceiptDetails& lines) {
  QString refs;
  for (const auto& line : lines) refs += line->RefNo();
  return refs;
}

}  // namespace

TEST(ReceiptDetails, KeepsTheOrderAddedAcrossRemoveAndKeys) {
  clsReceiptDetails lines;
  lines.Add(0, loanNo(1), "A", amount("1"), {}, {}, "k1");
  lines.Add(0, loanNo(2), "B", amount("2"), {}, {});
  lines.Add(0, loanNo(3), "C", amount("3"), {}, {});
  lines.Add(0, loanNo(4), "D", amount("4"), {}, {});  // two keyless lines are fine
  EXPECT_EQ(refsOf(lines), "ABCD");
  EXPECT_EQ(lines.Item("K1")->RefNo(), "A") << "keys ignore letter case";

  // Positions start at 1 and close up after a removal. Taking out B leaves A, C, D, so position 2
  // is now C, and removing key "k1" then drops A and leaves "CD".
  lines.Remove(2);
  EXPECT_EQ(lines.Count(), 3);
  EXPECT_EQ(lines.Item(2)->RefNo(), "C");
  lines.Remove("k1");
  EXPECT_EQ(refsOf(lines), "CD");
}

TEST(ReceiptDetails, RefusesPositionsAndKeysItDoesNotHold) {
  clsReceiptDetails lines;
  lines.Add(0, loanNo(1), "A", {}, {}, {}, "Key");
  // "KEY" equals the held "Key" because letter case is ignored. The line is refused before it is
  // added, so the count stays 1.
  EXPECT_THROW(lines.Add(0, loanNo(2), "B", {}, {}, {}, "KEY"), std::invalid_argument);
  EXPECT_EQ(lines.Count(), 1);
  // With one line held only position 1 is valid, so 0 and 2 both throw. Failed removals leave the
  // list as it was.
  EXPECT_THROW(lines.Item(0), std::out_of_range);
  EXPECT_THROW(lines.Item(2), std::out_of_range);
  EXPECT_THROW(lines.Item("other"), std::out_of_range);
  EXPECT_THROW(lines.Remove(2), std::out_of_range);
  EXPECT_THROW(lines.Remove(""), std::out_of_range);
  EXPECT_EQ(lines.Count(), 1);
}

TEST(ReceiptDetails, ALineWithoutALoanReadsAnEmptyOne) {
  clsReceiptDetails lines;
  const auto line = lines.Add(5, nullptr, "R", {}, {}, {});
  ASSERT_TRUE(line->LoanLedger());
  EXPECT_EQ(line->LoanLedger()->Sno(), 0);
  EXPECT_EQ(line->LoanLedger(), line->LoanLedger());
}

TEST(ReceiptLinesText, WritesOneRowPerLineInOrder) {
  clsLoanReceipt receipt;
  // A receipt without lines still writes the root element, so a reader gets well-formed text with
  // no rows.
  EXPECT_EQ(receipt.RcptData(), "<ROOT> \r\n</ROOT>");

  receipt.ReceiptDetails()->Add(0, loanNo(7), "R1", amount("100"), amount("5"), amount("0"));
  // A missing loan is written as key 0, and amounts carry no trailing zeros: -2.5 stays "-2.5".
  receipt.ReceiptDetails()->Add(0, nullptr, "", amount("0"), amount("5"), amount("-2.5"));
  EXPECT_EQ(receipt.RcptData(),
            "<ROOT> \r\n"
            "<ROW LoanSno = \"7\" RefNo = \"R1\" Amount = \"100\" Default = \"5\" Less = \"0\">\r\n"
            "</ROW>\r\n"
            "<ROW LoanSno = \"0\" RefNo = \"\" Amount = \"0\" Default = \"5\" Less = \"-2.5\">\r\n"
            "</ROW>\r\n"
            "</ROOT>");
}

TEST(ReceiptLinesText, EscapesReferencesSoTheyCannotBreakOrAddRows) {
  clsLoanReceipt receipt;
  // Each markup character becomes its XML entity. The "%2" must pass through unchanged, although
  // it looks like a place marker of QString::arg.
  receipt.ReceiptDetails()->Add(0, loanNo(1), "a\"<b>&'%2", amount("1"), {}, {});
  EXPECT_EQ(receipt.RcptData(),
            "<ROOT> \r\n"
            "<ROW LoanSno = \"1\" RefNo = \"a&quot;&lt;b&gt;&amp;&apos;%2\" Amount = \"1\" "
            "Default = \"0\" Less = \"0\">\r\n</ROW>\r\n</ROOT>");
}
