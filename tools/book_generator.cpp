/*
 * Fills a company book with made-up branches, agents, borrowers, loans and daily collections,
 * driven by a seeded random engine. Generator plans the loans in memory and sorts them by date,
 * then walks the period day by day, issuing the day's loans before collecting for each agent. Rows
 * are saved through CompanyBook, while the vectors here keep keys and balances and refer to each
 * other by index, so they must not be reordered once indexes are taken. generateBook adds the
 * accounts business last.
 */
#include "book_generator.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <vector>
#include <QDate>
#include <QSet>
#include "DayNumber.h"
#include "clsLoanLedger.h"
#include "clsLoanReceipt.h"
#include "clsUtility.h"
#include "company_book.h"
#include "accounts_business.h"
#include "due_schedule.h"

namespace devtools {

namespace {

// mt19937_64's sequence is fixed by the standard, and every draw goes through below(), so a
// seed gives the same book with any compiler (the standard distributions are not portable).
class Dice {
public:
  explicit Dice(std::uint64_t seed) : engine_(seed) {}
  // Gives 0 to n - 1; n must be above zero. Each call moves the engine on, so adding or dropping a
  // draw changes what the same seed gives after it.
  int below(int n) { return static_cast<int>(engine_() % static_cast<std::uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
  template <typename T, std::size_t N>
  const T& pick(const T (&items)[N]) {
    return items[below(static_cast<int>(N))];
  }

private:
  std::mt19937_64 engine_;
};

// 32 first names and 11 initials make 352 pairs, so a book with more parties than that is bound to
// have namesakes.
const char* const FirstNames[] = {
    "Murugan", "Lakshmi", "Selvam",  "Kavitha", "Arumugam", "Meena",   "Ganesan", "Revathi",
    "Kumar",   "Saroja",  "Ramesh",  "Vasanthi", "Palani",  "Jaya",    "Senthil", "Malar",
    "Raja",    "Anitha",  "Karthik", "Devi",     "Subbiah", "Pushpa",  "Velu",    "Chitra",
    "Mani",    "Latha",   "Sekar",   "Usha",     "Babu",    "Geetha",  "Siva",    "Padma"};
const char* const Initials[] = {"A", "B", "G", "K", "M", "N", "P", "R", "S", "T", "V"};
const char* const Streets[] = {"Gandhi Street", "Market Road",  "Temple Street", "Bazaar Street",
                               "Mill Road",     "Church Lane",  "Station Road",  "North Street",
                               "South Street",  "Canal Road",   "School Street", "Kamarajar Salai"};
const char* const Places[] = {"Anna Nagar",  "Gandhipuram", "Periyar Colony", "Nehru Nagar",
                              "Rajaji Street", "Bharathi Nagar", "Kaveri Colony", "Indira Nagar",
                              "Vinayagar Koil", "Mariamman Koil", "Ganapathy",   "Saibaba Colony",
                              "Town Hall",   "Ukkadam",     "Peelamedu",      "Singanallur"};
const char* const Towns[] = {"Coimbatore", "Tiruppur", "Erode", "Salem", "Karur", "Namakkal",
                             "Dindigul",   "Madurai",  "Trichy", "Pollachi"};

struct Area {
  int sno;
  int weekday;
  int agent;  // index into the agents
};

struct Agent {
  int ledger;
  int branch;
  std::vector<int> live;  // indexes of its loans still owing
};

struct Party {
  int sno;
  int ledger;
  int branch;
  int area;  // index into the areas
};

// Whole currency units throughout: every amount of the book is a whole number.
struct Loan {
  int party = 0;
  core::DayNumber date = 0;
  int type = 1;
  bool opening = false;
  // received was taken before the book began, paid is what collect() takes within it; both lower
  // the balance. docCharge is held back from the cash at issue and is no part of the debt.
  qint64 amount = 0, interest = 0, docCharge = 0, received = 0, due = 0, paid = 0;
  int dues = 0;
  int weekday = 0;
  collection::LoanDueDates schedule;
  int sno = 0;
  int fallen = 0;  // dues fallen so far
  core::DayNumber nextDueOn = 0;

  qint64 total() const { return amount + interest; }
  qint64 balance() const { return total() - received - paid; }
};

// Rounds to the nearest whole number, then applies the minimum: 4 * 0.14 = 0.56 rounds to 1, and a
// least of 2 makes it 2.
int scaled(double base, double scale, int least) {
  return std::max(least, static_cast<int>(std::lround(base * scale)));
}

core::Money units(qint64 whole) { return core::Money::fromUnits(whole); }

class Generator {
public:
  Generator(const QString& cnn, const GeneratorOptions& options)
      : book_(cnn), options_(options), dice_(options.seed),
        yearFrom_(core::toDayNumber(QDate(options.year, 4, 1))),
        lastDay_(options.lastDay()) {}

  // Parties need the branches, areas and groups, and loans need the parties, which fixes the order
  // of the first steps.
  BookSummary run() {
    addMasters();
    addParties();
    planLoans();
    issueOpeningLoans();
    for (core::DayNumber day = yearFrom_; day <= lastDay_; ++day) {
      issueLoansOf(day);
      collect(day);
      // True on the day whose tomorrow is the 1st, such as 30 April. The figures reported are
      // running totals, not the month's own.
      if (core::toDate(day + 1).day() == 1 || day == lastDay_) {
        say(QStringLiteral("%1: %2 loans, %3 receipts, %4 lines, %5 collected")
                .arg(core::toDate(day).toString(QStringLiteral("yyyy-MM")))
                .arg(summary_.loans)
                .arg(summary_.receipts)
                .arg(summary_.receiptLines)
                .arg(summary_.collected.toText2()));
      }
    }
    return summary_;
  }

private:
  // Ledger names are unique in a company: namesakes get a number, as users tell them apart.
  QString uniqueName(const QString& name) {
    QString unique = name;
    // Names with the same KeyText count as equal. Each try starts again from name, giving Kumar A,
    // Kumar A 2, Kumar A 3; agents and parties share the set.
    for (int n = 2; ledgerNames_.contains(clsUtility::KeyText(unique)); ++n) unique = name + QStringLiteral(" %1").arg(n);
    ledgerNames_.insert(clsUtility::KeyText(unique));
    return unique;
  }

  // A new map entry is 0, meaning not asked yet, so the book's number is fetched once per voucher
  // type and branch and then reused.
  int seriesOf(int voucherType, int branch) {
    int& sno = series_[{voucherType, branch}];
    if (sno == 0) sno = book_.series(voucherType, branch);
    return sno;
  }

  void say(const QString& text) const {
    if (options_.progress) options_.progress(text);
  }

  void addMasters() {
    // Branches and the areas and agents of each grow with the root of the scale, so the book's
    // areas and agents grow as its loans do (both with the scale, a branch would hold ten
    // times the areas at ten times the loans, and the book a hundred times the agents' daily
    // receipts).
    const double root = std::sqrt(options_.scale);
    // Scale 1 gives 4 branches with 12 areas and 5 agents each. Scale 100 has root 10 and gives 40
    // branches with 120 areas and 50 agents each: 4800 areas against 48.
    const int branches = scaled(4, root, 2);
    const int areasPerBranch = scaled(12, root, 2);
    // Capped at the number of areas, so that dealing the areas out in turn leaves no agent without
    // one.
    const int agentsPerBranch = std::min(areasPerBranch, scaled(5, root, 1));
    for (int b = 0; b < branches; ++b) {
      // The ten towns are used in turn; branch index 10 falls in round 1 and is named Coimbatore
      // 2.
      const int round = b / static_cast<int>(std::size(Towns));
      const QString town = QString::fromLatin1(Towns[b % std::size(Towns)]) +
                           (round == 0 ? QString() : QStringLiteral(" %1").arg(round + 1));
      const int branch = b == 0 ? MainBranch
                                : book_.addBranch(QStringLiteral("B%1").arg(b + 1), town);
      branches_.push_back(branch);
      const int firstAgent = static_cast<int>(agents_.size());
      for (int a = 0; a < agentsPerBranch; ++a) {
        const QString name = uniqueName(QStringLiteral("%1 %2 (%3)").arg(
            QString::fromLatin1(dice_.pick(FirstNames)), QString::fromLatin1(dice_.pick(Initials)), town));
        agents_.push_back({book_.addAgent(branch, name), branch, {}});
      }
      for (int a = 0; a < areasPerBranch; ++a) {
        const QString name = QStringLiteral("%1 %2").arg(town, QString::fromLatin1(Places[a % std::size(Places)])) +
                             (a < static_cast<int>(std::size(Places)) ? QString() : QStringLiteral(" %1").arg(a));
        const int weekday = a % 7 + 1;
        // Areas go round the branch's agents: with 5 agents, area index 5 returns to the first.
        // firstAgent turns that into a position in agents_.
        areas_.push_back({book_.addArea(branch, name, static_cast<qint16>(a + 1), weekday), weekday,
                          firstAgent + a % agentsPerBranch});
        areasOfBranch_[branch].push_back(static_cast<int>(areas_.size()) - 1);
      }
    }
    groups_.push_back(PrimaryGroup);
    // Starts at 1 because the primary group counts towards the total: 40 groups at scale 1, of
    // which 39 are added here.
    for (int g = 1; g < scaled(40, options_.scale, 2); ++g) {
      groups_.push_back(book_.addGroup(QStringLiteral("G%1").arg(g, 3, 10, QLatin1Char('0')),
                                       QStringLiteral("%1 Group %2").arg(QString::fromLatin1(dice_.pick(Places))).arg(g)));
    }
    summary_.branches = static_cast<int>(branches_.size());
    summary_.areas = static_cast<int>(areas_.size());
    summary_.agents = static_cast<int>(agents_.size());
    summary_.groups = static_cast<int>(groups_.size());
    say(QStringLiteral("masters: %1 branches, %2 areas, %3 agents, %4 groups")
            .arg(summary_.branches).arg(summary_.areas).arg(summary_.agents).arg(summary_.groups));
  }

  void addParties() {
    const int count = scaled(10000, options_.scale, 1);
    for (int i = 0; i < count; ++i) {
      const int branch = branches_[dice_.below(static_cast<int>(branches_.size()))];
      const std::vector<int>& areas = areasOfBranch_[branch];
      // Drawn from the chosen branch's own areas, so a party and its agent share a branch. Loans
      // take their series from the party's branch and receipts from the agent's.
      const int area = areas[dice_.below(static_cast<int>(areas.size()))];
      const QString name = uniqueName(QStringLiteral("%1 %2").arg(QString::fromLatin1(dice_.pick(FirstNames)),
                                                                   QString::fromLatin1(dice_.pick(Initials))));
      const QString street = QStringLiteral("%1, %2").arg(1 + dice_.below(120)).arg(QString::fromLatin1(dice_.pick(Streets)));
      const int sno = book_.addParty(branch, QStringLiteral("P%1").arg(i + 1, 5, 10, QLatin1Char('0')), name, street,
                                     areas_[area].sno, groups_[dice_.below(static_cast<int>(groups_.size()))]);
      parties_.push_back({sno, book_.partyLedger(sno), branch, area});
      if ((i + 1) % 1000 == 0 || i + 1 == count) say(QStringLiteral("parties: %1 of %2").arg(i + 1).arg(count));
    }
    summary_.parties = count;
  }

  // Every party borrows once; the rest of the loans go to parties picked at random.
  void planLoans() {
    const int count = std::max(static_cast<int>(parties_.size()), scaled(20000.0 * options_.years, options_.scale, 1));
    const int days = lastDay_ - yearFrom_ + 1;
    for (int i = 0; i < count; ++i) {
      Loan loan;
      loan.party = i < static_cast<int>(parties_.size()) ? i : dice_.below(static_cast<int>(parties_.size()));
      loan.opening = dice_.chance(5);
      // Opening loans fall from yearFrom_ - 90 to yearFrom_ - 1, the others on a day from
      // yearFrom_ to lastDay_.
      loan.date = loan.opening ? yearFrom_ - 1 - dice_.below(90) : yearFrom_ + dice_.below(days);
      setTerms(loan);
      loans_.push_back(loan);
    }
    // nextLoan_ passes through this list once, so the dates must ascend. A stable sort keeps loans
    // of one day in the order drawn, which a plain sort would leave open.
    std::stable_sort(loans_.begin(), loans_.end(), [](const Loan& a, const Loan& b) { return a.date < b.date; });
  }

  // The loan's party, date and opening flag must be set before the call: the weekday comes from
  // the party's area and the schedule from the date.
  void setTerms(Loan& loan) {
    // Repeats act as weights: of ten entries, four are 1, three are 2, two are 3 and one is 4.
    static const int Types[] = {1, 1, 1, 1, 2, 2, 2, 3, 3, 4};  // daily most, then weekly
    loan.type = dice_.pick(Types);
    int rate = 0;
    switch (loan.type) {
      case 1: {
        static const int Amounts[] = {5000, 10000, 10000, 15000, 20000, 25000};
        static const int Dues[] = {50, 100, 100, 120};
        loan.amount = dice_.pick(Amounts);
        loan.dues = dice_.pick(Dues);
        rate = 20;
        break;
      }
      case 2:
      case 4: {
        static const int Amounts[] = {10000, 15000, 20000, 30000, 50000};
        static const int Dues[] = {10, 12, 15, 20, 25};
        loan.amount = dice_.pick(Amounts);
        loan.dues = dice_.pick(Dues);
        rate = 15;
        break;
      }
      default: {
        static const int Amounts[] = {20000, 30000, 50000, 75000, 100000};
        static const int Dues[] = {6, 10, 12};
        loan.amount = dice_.pick(Amounts);
        loan.dues = dice_.pick(Dues);
        rate = 18;
        break;
      }
    }
    loan.interest = loan.amount * rate / 100;
    loan.weekday = areas_[parties_[loan.party].area].weekday;
    // Rounds up so that the dues cover the total: 20000 with 15 percent interest is 23000, over 12
    // dues 1917 each, together 23004. collect() stops at the balance, so the extra 4 is not taken.
    loan.due = (loan.total() + loan.dues - 1) / loan.dues;
    loan.schedule = collection::loanDueDates(loan.date, loan.type, loan.weekday, 1, loan.dues);
    loan.nextDueOn = loan.schedule.startsOn;
    if (loan.opening) {
      // Taken over with the dues fallen before the year already received.
      countFallen(loan, yearFrom_ - 1);
      // Leaves at least one due owing, so a loan taken over still has something to collect. With a
      // total of 23000, a due of 1917 and all 12 dues fallen, received is 21083, not 23004.
      loan.received = std::min(loan.total() - loan.due, loan.due * loan.fallen);
    } else {
      loan.docCharge = loan.amount / 100;
    }
  }

  // Carries on from where the last call stopped, so the days given for a loan must not go
  // backwards. One call can count several dues, and repeating a day changes nothing.
  void countFallen(Loan& loan, core::DayNumber day) const {
    while (loan.fallen < loan.dues && loan.nextDueOn <= day) {
      ++loan.fallen;
      int colnDay = loan.weekday;
      // fallen is the offset from the first due: once that has fallen it is 1, which asks for the
      // second date.
      loan.nextDueOn = GetDueDate(loan.schedule.startsOn, loan.type, colnDay, loan.fallen);
    }
  }

  void issueOpeningLoans() {
    while (nextLoan_ < loans_.size() && loans_[nextLoan_].date < yearFrom_) issue(nextLoan_++);
  }

  void issueLoansOf(core::DayNumber day) {
    while (nextLoan_ < loans_.size() && loans_[nextLoan_].date == day) issue(nextLoan_++);
  }

  // loans_ has stopped growing by now, so the index put in the agent's live list stays valid.
  // collect() needs the key stored in loan.sno for its receipt lines.
  void issue(std::size_t index) {
    Loan& loan = loans_[index];
    const Party& party = parties_[loan.party];
    const Area& area = areas_[party.area];
    clsLoanLedger entry;
    entry.Party()->setSno(party.sno);
    entry.Party()->Ledger()->setLedSno(party.ledger);
    entry.setSeriesSno(seriesOf(loan.opening ? 8 : 12, party.branch));
    // Opening entries are numbered by hand: the loan's number in the book taken over.
    if (loan.opening) entry.setSerialNo(QStringLiteral("OP%1").arg(summary_.openingLoans + 1));
    entry.setLoanDate(loan.date);
    entry.setEntryType(loan.opening ? EntryTypeEnum::eOpn : EntryTypeEnum::eCre);
    // The party joins borrowed_ after its loan is saved, so its first loan by date is new and
    // later ones are old.
    entry.setLedgerType(borrowed_.contains(loan.party) ? LedgerTypeEnum::eOld : LedgerTypeEnum::eNew);
    entry.setRemarks(loan.opening ? QStringLiteral("Taken over") : QStringLiteral("Loan"));
    entry.setLoanType(static_cast<LoanTypeEnum>(loan.type));
    entry.setColnDay(loan.weekday);
    entry.setLoanAmt(units(loan.amount));
    entry.setIntAmt(units(loan.interest));
    entry.setTotalLoan(units(loan.total()));
    entry.setRcvdAmt(units(loan.received));
    entry.setDocCharge(units(loan.docCharge));
    // A new loan pays out the amount less the charge, such as 10000 - 100 = 9900; an opening loan
    // carries what is still owed.
    entry.setNetPayable(units(loan.opening ? loan.total() - loan.received : loan.amount - loan.docCharge));
    entry.PaidBy()->setLedSno(CashLedger);
    entry.IntLedger()->setLedSno(InterestLedger);
    entry.DocLedger()->setLedSno(DocChargeLedger);
    entry.setTotalDues(static_cast<qint16>(loan.dues));
    entry.setDueAmt(units(loan.due));
    entry.setDueStartsOn(loan.schedule.startsOn);
    entry.setDueMatureOn(loan.schedule.maturesOn);
    entry.setAgentSno(agents_[area.agent].ledger);
    entry.setUserSno(BuiltInUser);
    loan.sno = book_.issueLoan(entry);
    borrowed_.insert(loan.party);
    agents_[area.agent].live.push_back(static_cast<int>(index));
    ++summary_.loans;
    ++summary_.loansByType[loan.type - 1];
    if (loan.opening) ++summary_.openingLoans;
    summary_.lent += units(loan.amount);
  }

  // One receipt per agent and day: most borrowers pay the due fallen, some clear their
  // arrears, some miss the day.
  void collect(core::DayNumber day) {
    for (Agent& agent : agents_) {
      // Created at the first payment, so an agent who collects nothing that day gets no receipt.
      std::unique_ptr<clsLoanReceipt> receipt;
      for (int index : agent.live) {
        Loan& loan = loans_[index];
        countFallen(loan, day);
        // Dues fallen and not yet paid, held to the balance because rounded-up dues can exceed the
        // total. An up-to-date loan gives 0 or less and uses no draw.
        const qint64 owed = std::min(loan.balance(), loan.due * loan.fallen - loan.received - loan.paid);
        if (owed <= 0) continue;
        const int roll = dice_.below(100);
        // Rolls 0 to 7 clear the arrears, 8 to 87 pay at most one due, and 88 to 99 pay nothing.
        // With 200 owed and a due of 100, that is 200, 100 or 0.
        const qint64 amount = roll < 8 ? owed : roll < 88 ? std::min(owed, loan.due) : 0;
        if (amount == 0) continue;
        if (!receipt) receipt = newReceipt(seriesOf(13, agent.branch), day, agent.ledger);
        addReceiptLine(*receipt, loan.sno, parties_[loan.party].ledger, units(amount));
        loan.paid += amount;
      }
      if (!receipt) continue;
      book_.saveReceipt(*receipt);
      ++summary_.receipts;
      summary_.receiptLines += receipt->ReceiptDetails()->Count();
      summary_.collected += receipt->TotalAmt();
      // Done after the loop, as erasing inside it would invalidate the iteration. Agents without a
      // receipt can skip it, since none of their balances changed.
      std::erase_if(agent.live, [&](int index) { return loans_[index].balance() == 0; });
    }
  }

  CompanyBook book_;
  GeneratorOptions options_;
  Dice dice_;
  core::DayNumber yearFrom_;
  core::DayNumber lastDay_;
  std::vector<int> branches_;
  // Keyed by the branch's number; the values are positions in areas_, not area keys.
  std::map<int, std::vector<int>> areasOfBranch_;
  std::vector<Area> areas_;
  std::vector<Agent> agents_;
  std::vector<int> groups_;
  std::vector<Party> parties_;
  std::vector<Loan> loans_;
  // Loans before this position have been issued.
  std::size_t nextLoan_ = 0;
  QSet<int> borrowed_;
  QSet<QString> ledgerNames_;
  std::map<std::pair<int, int>, int> series_;
  BookSummary summary_;
};

}  // namespace

core::DayNumber GeneratorOptions::lastDay() const {
  // The first day after the period, less one: 12 months from 1 April 2024 reach 1 April 2025, so
  // the last day is 31 March 2025.
  return core::toDayNumber(QDate(year, 4, 1).addMonths(monthsInAll())) - 1;
}

BookSummary generateBook(const QString& cnn, const GeneratorOptions& options) {
  // The generator is a temporary, so it and its CompanyBook are gone before addAccountsBusiness
  // starts.
  BookSummary summary = Generator(cnn, options).run();
  summary.accountVouchers = addAccountsBusiness(cnn, options);
  return summary;
}

}  // namespace devtools
