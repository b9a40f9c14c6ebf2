/*
 * Works out the business status from the four record sets of one report call. readFigures walks
 * the chain of sets into a plain Figures value, and businessStatement turns that into lines in
 * display order, adding up the totals and differences itself. The drill code put on a line is the
 * number drillFilter later translates into a row filter, so the codes in the two functions must
 * stay in step.
 */
#include "business_statement.h"
#include <QStringList>
#include "enquiry_words.h"

namespace enquiry {
namespace {

// One state's share: in the statement the opening goes to the debit side and the collection to the
// credit side.
struct StateFigures {
  core::Money opening, collection;
  int count = 0;
};

struct Figures {
  StateFigures live, terminate, nippu;
  core::Money paid, newCollection, loanAmount, loanInterest, toTerminate, toNippu;
  int paidCount = 0, toTerminateCount = 0, toNippuCount = 0;
};

core::Money money(const db::Recordset& rows, const char* name) {
  return rows.Fields(name).toMoney();
}
int count(const db::Recordset& rows, const char* name) { return rows.Fields(name).toInt(); }

// Each set is reached through the one before it, so a missing set also leaves the figures of those
// after it at 0.
Figures readFigures(db::Recordset* first) {
  Figures f;
  if (!first) return f;
  std::unique_ptr<db::Recordset> paid = first->NextRecordset();
  std::unique_ptr<db::Recordset> toTerminate = paid ? paid->NextRecordset() : nullptr;
  std::unique_ptr<db::Recordset> toNippu = toTerminate ? toTerminate->NextRecordset() : nullptr;
  first->MoveFirst();
  // The rows are told apart by position alone: live, then terminate, then nippu. If there are
  // fewer rows, the remaining states keep their zeros.
  for (StateFigures* state : {&f.live, &f.terminate, &f.nippu}) {
    if (first->Eof()) break;
    state->opening = money(*first, "OpnBalance");
    state->count = count(*first, "Total");
    state->collection = money(*first, "Rcpt_Amount");
    first->MoveNext();
  }
  // The comma moves to the first row before Eof is asked, so an empty set is skipped without
  // reading a field.
  if (paid && (paid->MoveFirst(), !paid->Eof())) {
    f.paid = money(*paid, "LoanPaid");
    f.paidCount = count(*paid, "Total");
    f.newCollection = money(*paid, "Rcpt_Amount");
    f.loanAmount = money(*paid, "Loan_Amount");
    f.loanInterest = money(*paid, "Loan_Interest");
  }
  if (toTerminate && (toTerminate->MoveFirst(), !toTerminate->Eof())) {
    f.toTerminate = money(*toTerminate, "ToTerm_Amt");
    f.toTerminateCount = count(*toTerminate, "Total");
  }
  if (toNippu && (toNippu->MoveFirst(), !toNippu->Eof())) {
    f.toNippu = money(*toNippu, "ToNippu_Amt");
    f.toNippuCount = count(*toNippu, "Total");
  }
  return f;
}

// The closing of a section: the side that is larger keeps the difference; none leaves the
// line empty.
StatementLine closing(core::Money debit, core::Money credit) {
  StatementLine line{.look = LineLook::Closing};
  // Equal sides still return a line, without caption or amounts, so a section keeps its number of
  // lines. A debit of 500 against a credit of 300 gives "Closing" with 200 as debit.
  if (debit == credit) return line;
  line.caption = QStringLiteral("Closing");
  if (debit > credit)
    line.debit = debit - credit;
  else
    line.credit = credit - debit;
  return line;
}

// Adds five lines. The heading and the closing keep drill code 0, which rowText shows as a blank
// cell.
void addSection(std::vector<StatementLine>& lines, const QString& heading, const StateFigures& state, int code) {
  lines.push_back({.caption = heading, .look = LineLook::Heading});
  lines.push_back({.caption = QStringLiteral("Opening"), .count = state.count, .debit = state.opening, .drillCode = code});
  lines.push_back({.caption = QStringLiteral("Collection"), .credit = state.collection, .drillCode = code});
  lines.push_back({.caption = QStringLiteral("Total"), .count = state.count, .credit = state.collection,
                   .debit = state.opening, .drillCode = code, .look = LineLook::Total});
  lines.push_back(closing(state.opening, state.collection));
}

}  // namespace

QString StatementLine::rowText() const {
  // Credit comes before debit in the cells, and the first cell is left empty for the hidden
  // column.
  return QStringList{QString(), caption, countCell(count), amountCell(credit), amountCell(debit),
                     drillCode == 0 ? QString() : QString::number(drillCode)}
      .join(u'\t');
}

std::vector<StatementLine> businessStatement(db::Recordset* first) {
  const Figures f = readFigures(first);
  std::vector<StatementLine> lines;
  // This sum decides the caption only; the debit of the line is f.paid. With 10000 and 1500 the
  // caption reads "Loan Paid (10000+1500)".
  const core::Money paidTotal = f.loanAmount + f.loanInterest;
  const QString paidCaption =
      paidTotal.isZero()
          ? QStringLiteral("Loan Paid")
          : QStringLiteral("Loan Paid (%1+%2)").arg(f.loanAmount.toShortText(), f.loanInterest.toShortText());
  // The live section counts the loans paid out in the period as well as those open before it, on
  // both sides.
  const core::Money liveDebit = f.live.opening + f.paid;
  const core::Money liveCredit = f.live.collection + f.newCollection;
  lines.push_back({.caption = QStringLiteral("Live Party Details"), .look = LineLook::Heading});
  lines.push_back({.caption = QStringLiteral("Opening"), .count = f.live.count, .debit = f.live.opening, .drillCode = 1});
  lines.push_back({.caption = QStringLiteral("Collection"), .credit = f.live.collection, .drillCode = 1});
  lines.push_back({.caption = paidCaption, .count = f.paidCount, .debit = f.paid, .drillCode = 2});
  lines.push_back({.caption = QStringLiteral("Collection"), .credit = f.newCollection, .drillCode = 2});
  lines.push_back({.caption = QStringLiteral("Total"), .count = f.live.count + f.paidCount, .credit = liveCredit,
                   .debit = liveDebit, .drillCode = 3, .look = LineLook::Total});
  lines.push_back(closing(liveDebit, liveCredit));
  // Transfers stand below the closing and enter neither the section's totals nor the net total.
  lines.push_back({.caption = QStringLiteral("Transfer To Terminate"), .count = f.toTerminateCount,
                   .credit = f.toTerminate, .drillCode = 4, .look = LineLook::ItalicBlue});
  lines.push_back({});
  addSection(lines, QStringLiteral("Terminate Party Details"), f.terminate, 5);
  lines.push_back({.caption = QStringLiteral("Transfer To Bad Debt (Nippu)"), .count = f.toNippuCount,
                   .credit = f.toNippu, .drillCode = 6, .look = LineLook::ItalicRed});
  lines.push_back({});
  addSection(lines, QStringLiteral("Bad Debt Party Details (Nippu)"), f.nippu, 7);
  lines.push_back({});
  // Adds the same parts as the three section totals, so the net agrees with them.
  const core::Money netCredit = f.live.collection + f.terminate.collection + f.nippu.collection + f.newCollection;
  const core::Money netDebit = f.live.opening + f.terminate.opening + f.nippu.opening + f.paid;
  lines.push_back({.caption = QStringLiteral("Net Total"),
                   .count = f.live.count + f.paidCount + f.terminate.count + f.nippu.count,
                   .credit = netCredit, .debit = netDebit, .drillCode = 8, .look = LineLook::Total});
  // With nothing between the two sides no difference line follows: the Net Total line is the
  // last, bold already.
  if (netDebit != netCredit) {
    // closing() picks the side again; its caption is cleared because the line belongs to the Net
    // Total above it.
    StatementLine difference = closing(netDebit, netCredit);
    difference.caption.clear();
    lines.push_back(difference);
  }
  return lines;
}

QString businessStatusTitle(int loanType) {
  static const char* const kinds[] = {"Daily", "Weekly", "Monthly", "Bi Weekly"};
  // The check comes before the array is indexed: type 1 reads entry 0 and type 4 the last one.
  if (loanType < 1 || loanType > 4) return {};
  return QStringLiteral("    Loan Business Status (%1)").arg(QString::fromLatin1(kinds[loanType - 1]));
}

QString drillFilter(int drillCode, core::DayNumber fromDt, core::DayNumber toDt) {
  const QString f = QString::number(fromDt);
  const QString t = QString::number(toDt);
  switch (drillCode) {
    // One arg() call fills both places marked %1. With fromDt 100 this gives "Loan_Date < 100 And
    // Loan_DueMature >= 100".
    case 1: return QStringLiteral("Loan_Date < %1 And Loan_DueMature >= %1").arg(f);
    case 2: return QStringLiteral("Loan_Date >= %1 And Loan_Date <= %2").arg(f, t);
    case 3: return QStringLiteral("Loan_DueMature >= %1").arg(f);
    case 4: return QStringLiteral("Loan_DueMature >= %1 And Loan_DueMature <= %2").arg(f, t);
    case 5: return QStringLiteral("Loan_DueMature < %1 And Loan_NippuOn >= %1").arg(f);
    case 6: return QStringLiteral("Loan_NippuOn >= %1 And Loan_NippuOn <= %2").arg(f, t);
    case 7: return QStringLiteral("Loan_NippuOn < %1").arg(f);
    // The blank matters: collectionListFilter tests its filterStr for emptiness before trimming,
    // so a blank there ends as no filter, while an empty string would fall back to the filter of
    // the selected state.
    case 8: return QStringLiteral(" ");
    default: return {};
  }
}

}  // namespace enquiry
