/*
 * Reads records back from the hand-held machine and appends them as fixed-width text to a listing
 * file. For each chosen kind, run calls a List method, which has listKind fill a collection
 * through the link, turn it into text with a block function and write that out. The block
 * functions touch neither machine nor file; all but the company's go through listBlock, which pads
 * each field by its Column. A list without records gives an empty text and leaves no trace in the
 * file. A refusal by the machine shows its error text, and the remaining kinds still run.
 */
#include "handheld_listing.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include "clsMain.h"
#include "clsUtility.h"
#include "message_service.h"
#include "program_folder.h"
#include "shell/helpers.h"

namespace exchange {

namespace {

// Spelled out because WriteFile opens the file without QIODevice::Text, so no line end is
// translated.
const QString CrLf = QStringLiteral("\r\n");

// align takes the codes of PadText: 1 sets the text right, 2 centres it, and the 0 used below sets
// it left.
struct Column {
  const char* heading;
  int width;
  int align;
};

// Qt gives an empty string for an invalid date or time, so with this and the next two functions
// such a value leaves its column blank.
QString dateText(const QDateTime& value) { return value.date().toString(QStringLiteral("dd/MM/yyyy")); }
QString timeText(const QDateTime& value) { return value.time().toString(QStringLiteral("HH:mm")); }
QString dateTimeText(const QDateTime& value) { return value.toString(QStringLiteral("dd/MM/yyyy HH:mm")); }
// The overload follows the field's type: amounts go through toShortText, counts and positions are
// plain integers.
QString number(core::Money value) { return value.toShortText(); }
QString number(int value) { return QString::number(value); }

// The fields of one line, each padded as its column.
QString line(const std::vector<Column>& columns, const QStringList& values) {
  QString text;
  // The columns lead: a value missing at the end is padded as empty text, and one beyond the last
  // column is dropped. Values are paired by position alone, so a column added to a block needs its
  // value at the same place in that block's lambda.
  for (std::size_t i = 0; i < columns.size(); ++i)
    text += PadText(values.value(static_cast<qsizetype>(i)), columns[i].width, columns[i].align);
  return text;
}

// Title with its count, rule, headings, rule, one line per record, two empty lines.
template <typename List, typename Values>
QString listBlock(const QString& title, int rule, const std::vector<Column>& columns, const List& list,
                  Values values) {
  // An empty list gets no title or headings either; writeBlock then skips the empty text.
  if (list.Count() == 0) return {};
  QStringList headings;
  for (const Column& c : columns) headings << QString::fromLatin1(c.heading);
  // The rule's length comes from the caller and is not summed from the columns. For the users it
  // is 30 + 20 + 10 + 10 = 70, so a changed width means looking at both.
  const QString ruleText(rule, u'=');
  QString block = title + QStringLiteral("(") + QString::number(list.Count()) + QStringLiteral(")") + CrLf +
                  ruleText + CrLf + line(columns, headings) + CrLf + ruleText + CrLf;
  // The list yields pointers, hence the dereference. Each record ends in one CrLf; the one added
  // on return makes the first empty line after the block, and WriteFile adds the second.
  for (const auto& record : list) block += line(columns, values(*record)) + CrLf;
  return block + CrLf;
}

}  // namespace

QString PadText(const QString& text, int width, int align) {
  // Right-set text that is too long keeps its end: "1234567" in a width of 5 becomes "34567".
  if (align == 1) return text.rightJustified(width, u' ').right(width);
  if (align == 2) {
    // Centred text is not cut: 6 letters in a width of 5 stay 6 and push the rest of the line one
    // place to the right.
    if (text.size() >= width) return text;
    const int spare = width - static_cast<int>(text.size());
    // An odd spare splits unevenly: 5 letters in a width of 10 have 2.5 on each side, which puts 2
    // blanks before and 3 after, while 3 letters have 3.5, which puts 4 before and 3 after.
    const int before = static_cast<int>(std::nearbyint(spare / 2.0));  // halves to even
    return (QString(before, u' ') + text).leftJustified(width, u' ');
  }
  // The last argument cuts longer text to its beginning, so the heading "PartySno" in a column of
  // 5 reads "Party". An align other than 1 and 2 ends up here.
  return text.leftJustified(width, u' ', true);
}

// One record instead of a list, so there is no count and no heading row, and each field has a line
// of its own. The text is never empty, so a company the machine returns is written even when its
// fields are blank.
QString companyBlock(const handlink::clsCompany& company) {
  QString block = QStringLiteral("Company Details") + CrLf + QString(16, u'=') + CrLf;
  const std::pair<QString, int> fields[] = {{company.Name(), 50},
                                            {company.Address1(), 50},
                                            {company.Address2(), 50},
                                            {company.Phone(), 20},
                                            {company.DBName(), 20}};
  for (const auto& [value, width] : fields) block += PadText(value, width, 0) + CrLf;
  return block + CrLf;
}

QString usersBlock(const handlink::clsUsers& users) {
  return listBlock(QStringLiteral("Users List.."), 70,
                   {{"User Name", 30, 0}, {"Password", 20, 0}, {"Level", 10, 0}, {"UserSno", 10, 0}}, users,
                   [](const handlink::clsUser& u) { return QStringList{u.Name(), u.PassWord(), u.Level(), u.UserSno()}; });
}

QString areasBlock(const handlink::clsAreas& areas) {
  return listBlock(QStringLiteral("Areas List.."), 60, {{"Area Sno", 10, 0}, {"Area Name", 40, 0}, {"Area Index", 10, 0}},
                   areas, [](const handlink::clsArea& a) { return QStringList{a.Sno(), a.Name(), number(a.Index())}; });
}

QString partysBlock(const handlink::clsPartys& partys) {
  return listBlock(QStringLiteral("Partys List.."), 130,
                   {{"Party_Sno", 10, 0},
                    {"Party_Id", 20, 0},
                    {"PartyName", 40, 0},
                    {"Party_phone", 20, 0},
                    {"Party_index", 10, 0},
                    {"Area_Sno", 10, 0},
                    {"Company_DbName", 20, 0}},
                   partys, [](const handlink::clsParty& p) {
                     return QStringList{p.Party_Sno(),   p.Party_Id(),        p.PartyName(), p.Party_phone(),
                                        number(p.Party_index()), p.Area_Sno(), p.Company_DbName()};
                   });
}

QString loansBlock(const handlink::clsLoans& loans) {
  // Eighteen columns face eighteen values in the lambda and have to be kept in step. Limit is set
  // left, while the amounts from Loan_Amount on are set right so that their ends line up.
  return listBlock(QStringLiteral("Loans List.."), 240,
                   {{"Sno", 10, 0},          {"Serial", 15, 0},        {"Party_Sno", 10, 0},   {"Limit", 15, 0},
                    {"Loan_Type", 10, 2},    {"Coln_Day", 20, 2},      {"Loan_Amount", 15, 1}, {"Loan_Interest", 15, 1},
                    {"Loan_Document", 15, 1}, {"Loan_DueAmt", 15, 1},  {"TotDue", 10, 1},      {"PaidDue", 10, 1},
                    {"PendDue", 10, 1},      {"RcvdAmt", 15, 1},       {"BalAmt", 15, 1},      {"Loan_Start", 15, 1},
                    {"Loan_Mature", 15, 1},  {"Loan_Status", 15, 1}},
                   loans, [](const handlink::clsLoan& l) {
                     return QStringList{l.Sno(),
                                        l.Serial(),
                                        l.Party_Sno(),
                                        number(l.Limit()),
                                        l.Loan_Type(),
                                        l.Coln_Day(),
                                        number(l.Loan_Amount()),
                                        number(l.Loan_Interest()),
                                        number(l.Loan_Document()),
                                        number(l.Loan_DueAmt()),
                                        number(l.TotDue()),
                                        number(l.PaidDue()),
                                        number(l.PendDue()),
                                        number(l.RcvdAmt()),
                                        number(l.BalAmt()),
                                        dateText(l.Loan_Start()),
                                        dateText(l.Loan_Mature()),
                                        l.Loan_Status()};
                   });
}

QString paymentsBlock(const handlink::clsLoanPayments& payments) {
  // DateAndTime is shown by its day alone here, which fits the 15 places of the first column.
  return listBlock(QStringLiteral("Loan Payments.."), 131,
                   {{"Loan Date", 15, 0}, {"LoanNo", 10, 0},  {"PartySno", 5, 0},  {"LoanType", 10, 2},
                    {"ColnDay", 15, 0},   {"Amount", 12, 1},  {"Interest", 12, 1}, {"Document", 10, 1},
                    {"TotDue", 5, 2},     {"DueAmt", 10, 1},  {"LoanStart", 15, 1}},
                   payments, [](const handlink::clsLoanPayment& p) {
                     return QStringList{dateText(p.DateAndTime()), p.LoanNo(),           p.Party_Sno(),
                                        p.Loan_Type(),             p.Coln_Day(),         number(p.Loan_Amount()),
                                        number(p.Interest()),      number(p.Document()), number(p.TotDue()),
                                        number(p.DueAmount()),     dateText(p.Loan_Start())};
                   });
}

QString receiptsBlock(const handlink::clsLoanReceipts& receipts) {
  // The first column needs more than 15 places: "dd/MM/yyyy HH:mm" has 16 characters, and left-set
  // text is cut at the width. Total is worked out here and not read from the record: 500 collected
  // plus 20 default less 10 gives 510.
  return listBlock(QStringLiteral("Loan Receipts.."), 103,
                   {{"RcptDate", 25, 0}, {"LoanSno", 10, 0}, {"BillNo", 15, 0}, {"Due Amt", 12, 1},
                    {"Default", 12, 1},  {"LessAmt", 12, 1}, {"Total", 12, 1},  {"UserSno", 10, 1}},
                   receipts, [](const handlink::clsLoanReceipt& r) {
                     return QStringList{dateTimeText(r.DateAndTime()),
                                        r.Loan_Sno(),
                                        r.BillNO(),
                                        number(r.Collected_Amt()),
                                        number(r.Rcpt_Default()),
                                        number(r.Rcpt_less()),
                                        number(r.Rcpt_Default() + r.Collected_Amt() - r.Rcpt_less()),
                                        r.User_Sno()};
                   });
}

QString expensesBlock(const handlink::clsExpenses& expenses) {
  // Total is taken from the record, unlike in receiptsBlock; the three amounts are not added up
  // here.
  return listBlock(QStringLiteral("Loan Expenses.."), 73,
                   {{"Exp Date", 15, 0}, {"Conveyance", 12, 1}, {"Tea", 12, 1}, {"Others", 12, 1}, {"Total", 12, 1},
                    {"UserSno", 10, 1}},
                   expenses, [](const handlink::clsExpense& e) {
                     return QStringList{dateText(e.DateTime()), number(e.Conveyance()), number(e.Tea()),
                                        number(e.Others()),     number(e.Total()),      e.UserSno()};
                   });
}

QString userDetailsBlock(const handlink::clsUserDetails& details) {
  // The day comes from User_Date and the times from two further values, each cut to the part its
  // column shows: a date without a time, then hours and minutes.
  return listBlock(QStringLiteral("UserDetails List.."), 80,
                   {{"User_Sno", 10, 0}, {"Date", 20, 0}, {"InTime", 15, 2}, {"OutTime", 15, 2}, {"Balance", 20, 1}},
                   details, [](const handlink::clsUserDetail& d) {
                     return QStringList{d.User_Sno(), dateText(d.User_Date()), timeText(d.User_InTime()),
                                        timeText(d.User_OutTime()), number(d.User_Balance())};
                   });
}

// The path is the same for each listing and WriteFile appends, so successive listings gather in
// one file.
QString listingPath() { return basekit::programFolder() + QStringLiteral("/ImportDetails.Txt"); }

bool HandheldListing::WriteFile(const QString& text) {
  // Opening a file does not create its folder, so that is made first if needed.
  QDir().mkpath(basekit::programFolder());
  QFile file(listingPath());
  // Encoded beforehand because write reports bytes, not letters: a letter outside ASCII takes more
  // than one byte in UTF-8, so the length of the text would be the wrong measure.
  const QByteArray bytes = (text + CrLf).toUtf8();
  // The three steps run in order and stop at the first failure. flush belongs to the test because
  // QFile buffers its output: a full disk may show up only when the buffer is written out.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append) || file.write(bytes) != bytes.size() || !file.flush()) {
    LogError(file.errorString(), QStringLiteral("frmLoanImpExpMachine"), QStringLiteral("WriteFile"), true);
    return false;
  }
  return true;
}

bool HandheldListing::refused() {
  clsUtility::ShowMessage(machine_.ErrorInformation(), basekit::KindInformation);
  // The result is fixed, so that a caller can show the message and fail in one statement.
  return false;
}

void HandheldListing::writeBlock(const QString& block) {
  // WriteFile logs its own failure and its result stops here, so a kind counts as listed once the
  // machine has delivered it.
  if (!block.isEmpty()) WriteFile(block);
}

bool HandheldListing::ListCompany() { return listKind(&handlink::clsMain::ImportCompany, companyBlock); }

// Both pointers fix Collection, so an import paired with the block function of another kind does
// not compile. The List methods instantiate the template here, which is why its definition can
// stay out of the header.
template <typename Collection>
bool HandheldListing::listKind(bool (handlink::clsMain::*import)(std::shared_ptr<Collection>&),
                               QString (*block)(const Collection&)) {
  std::shared_ptr<Collection> records;
  // records starts out null and is dereferenced only after the import has reported success.
  if (!(machine_.*import)(records)) return refused();
  writeBlock(block(*records));
  return true;
}

bool HandheldListing::ListUsers() { return listKind(&handlink::clsMain::ImportUsers, usersBlock); }
bool HandheldListing::ListAreas() { return listKind(&handlink::clsMain::ImportAreas, areasBlock); }
bool HandheldListing::ListPartys() { return listKind(&handlink::clsMain::ImportPartys, partysBlock); }
bool HandheldListing::ListLoans() { return listKind(&handlink::clsMain::ImportLoans, loansBlock); }
bool HandheldListing::ListPayments() { return listKind(&handlink::clsMain::ImportLoanPayments, paymentsBlock); }
bool HandheldListing::ListReceipts() { return listKind(&handlink::clsMain::ImportLoanReceipts, receiptsBlock); }
bool HandheldListing::ListExpenses() { return listKind(&handlink::clsMain::ImportExpenses, expensesBlock); }
bool HandheldListing::ListUserDetails() {
  return listKind(&handlink::clsMain::ImportUserDetails, userDetailsBlock);
}

void HandheldListing::run(const ListingChoice& choice) {
  // The order of the entries is the order of the blocks in the file. User details carry true and
  // so are asked for whatever the choice.
  const std::pair<bool, std::pair<ListedKind, bool (HandheldListing::*)()>> steps[] = {
      {choice.company, {ListedKind::Company, &HandheldListing::ListCompany}},
      {choice.users, {ListedKind::Users, &HandheldListing::ListUsers}},
      {choice.areas, {ListedKind::Areas, &HandheldListing::ListAreas}},
      {choice.partys, {ListedKind::Partys, &HandheldListing::ListPartys}},
      {choice.loans, {ListedKind::Loans, &HandheldListing::ListLoans}},
      {choice.payments, {ListedKind::Payments, &HandheldListing::ListPayments}},
      {choice.receipts, {ListedKind::Receipts, &HandheldListing::ListReceipts}},
      {choice.expenses, {ListedKind::Expenses, &HandheldListing::ListExpenses}},
      {true, {ListedKind::UserDetails, &HandheldListing::ListUserDetails}},
  };
  // The conditions work as a chain: a kind not chosen is never asked for, listed_ hears only of
  // kinds whose step succeeded, and an unset listed_ is not called. A refused kind does not end
  // the loop, so the next ones still get their turn.
  for (const auto& [chosen, step] : steps)
    if (chosen && (this->*step.second)() && listed_) listed_(step.first);
}

}  // namespace exchange
