/*
 * Picks open loans and receipt series from a book, then has several threads save receipts against
 * them at once. readStressTarget has to come first, since the workers draw from its lists without
 * checking that they are filled. runStress gives each thread a Worker with its own random
 * generator and its own list of attempts, while the connection string, target and plan are shared
 * by reference and only read. Each attempt's tag is also set as the receipt's remarks, by which
 * checkAttempts later finds it in the books.
 */
#include "stress_receipts.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>
#include "Connection.h"
#include "clsLoanReceipt.h"
#include "commit_outcome.h"
#include "company_book.h"

namespace devtools {

namespace {

// Lines per receipt: enough for two receipts to meet on their loans in opposite orders.
constexpr int FewestLines = 2;
// Also the fewest loans readStressTarget accepts, so a receipt can always get as many different
// loans as it draws.
constexpr int MostLines = 4;

}  // namespace

// Judges by the wording of the error alone, ignoring case: a message containing "connect" anywhere
// counts as the server being away.
bool serverWasAway(const QString& error) {
  for (const char* sign : {"connect", "server closed", "terminating connection", "starting up",
                           "shutting down", "recovery mode", "no connection"}) {
    if (error.contains(QLatin1String(sign), Qt::CaseInsensitive)) return true;
  }
  return false;
}

namespace {

core::Money moneyOf(const QVariant& value) { return value.value<core::Money>(); }

// Holds references to the connection string, target and plan, so these must outlive it; runStress
// joins its threads before returning.
class Worker {
public:
  Worker(const QString& cnn, const StressTarget& target, const StressPlan& plan, int number)
      : cnn_(cnn), target_(target), plan_(plan), number_(number), random_(plan.seed * 1000003 + number) {
    // Lines hitting one loan over the whole run, and an amount that makes their sum about one
    // and a half times what the loan has left: the last lines to come are refused.
    const double hits = double(plan.threads) * plan.receiptsPerThread * (FewestLines + MostLines) / 2.0 /
                        double(target.loans.size());
    // For example, 8 threads with 1000 receipts of 3 lines on average make 24000 lines; over 400
    // loans that is 60 hits each, so a loan with 8000 units left gets a typical amount of 1.5 *
    // 8000 / 60 = 200. The floor of 1 keeps small loans from getting zero amounts.
    for (const SharedLoan& loan : target.loans) {
      const double units = double(loan.left.raw()) / core::Money::Scale;
      typicalUnits_.push_back(std::max<std::int64_t>(1, std::llround(1.5 * units / hits)));
    }
  }

  // A receipt whose save found the server away is entered again a little later, as a person
  // would; it does not count as one of the thread's receipts. Every try is kept.
  void run(std::vector<StressAttempt>& attempts) {
    // Bounds the loop when the server stays away: the thread then ends with fewer receipts done
    // than planned.
    const int mostTries = plan_.receiptsPerThread * 20;
    for (int done = 0, tries = 0; done < plan_.receiptsPerThread && tries < mostTries; ++tries) {
      // The try number goes into the tag, so a receipt entered again gets a new tag and is checked
      // as an attempt of its own.
      attempts.push_back(saveOne(tries));
      // Only a plain failure is tried again. A NotKnown save may already be in the books, so it
      // counts as done, as does a receipt refused for any other reason.
      if (attempts.back().report == SaveReport::Failed && serverWasAway(attempts.back().error)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        continue;
      }
      ++done;
    }
  }

private:
  StressAttempt saveOne(int index) {
    StressAttempt attempt;
    attempt.tag = QStringLiteral("%1 t%2 r%3").arg(plan_.runTag).arg(number_).arg(index);
    std::vector<std::size_t> loans(target_.loans.size());
    for (std::size_t i = 0; i < loans.size(); ++i) loans[i] = i;
    // Shuffling the indexes and cutting the list gives different loans in random order, so one
    // thread may take loan A then B while another takes B then A.
    std::shuffle(loans.begin(), loans.end(), random_);
    const int count = std::uniform_int_distribution<int>(FewestLines, MostLines)(random_);
    loans.resize(std::min<std::size_t>(loans.size(), std::size_t(count)));

    const int series = target_.series[std::uniform_int_distribution<std::size_t>(0, target_.series.size() - 1)(random_)];
    auto receipt = newReceipt(series, target_.date, target_.agentLedger);
    receipt->setRemarks(attempt.tag);
    for (const std::size_t i : loans) {
      // Draws from half to one and a half times the typical amount: 200 gives 100 to 300, and 1
      // gives just 1.
      const std::int64_t typical = typicalUnits_[i];
      const auto amount = core::Money::fromUnits(std::uniform_int_distribution<std::int64_t>(
          std::max<std::int64_t>(1, typical / 2), typical + typical / 2)(random_));
      addReceiptLine(*receipt, target_.loans[i].sno, target_.loans[i].partyLedger, amount);
      attempt.lines.push_back({target_.loans[i].sno, amount});
    }
    const int sno = receipt->Save(cnn_, 0);
    attempt.error = receipt->SQLError();
    // A positive number settles it as stored; the error text is looked at only otherwise, and must
    // equal the commit text exactly to count as NotKnown.
    attempt.report = sno > 0 ? SaveReport::Stored
                     : attempt.error == db::commitNotKnownText() ? SaveReport::NotKnown
                                                                 : SaveReport::Failed;
    return attempt;
  }

  const QString& cnn_;
  const StressTarget& target_;
  const StressPlan& plan_;
  int number_;
  std::mt19937_64 random_;
  std::vector<std::int64_t> typicalUnits_;
};

}  // namespace

StressTarget readStressTarget(const QString& cnn, int loans, int seriesCount) {
  StressTarget target;
  db::Connection connection;
  try {
    connection.open(cnn);
    const db::Recordset shared = connection.execute(
        QStringLiteral("SELECT L.Loan_Sno, P.Party_LedSno, "
                       "L.Loan_Amount + L.Loan_Interest - (L.Loan_RcvdAmt + L.Loan_RcptAmt) "
                       "FROM ColLoanPayment L JOIN ColPartyMaster P ON P.Party_Sno = L.Loan_PartySno "
                       "WHERE NOT L.Loan_Cancel "
                       "ORDER BY 3 DESC, L.Loan_Sno LIMIT $1"),
        {db::Value::integer(loans)});
    for (int row = 0; row < shared.rowCountUnfiltered(); ++row) {
      const core::Money left = moneyOf(shared.cell(row, 2));
      // Loans with nothing left are dropped after the LIMIT, so fewer than `loans` may come back.
      if (left.raw() <= 0) continue;
      target.loans.push_back({shared.cell(row, 0).toInt(), shared.cell(row, 1).toInt(), left});
    }
    const db::Recordset series = connection.execute(
        QStringLiteral("SELECT Series_Sno FROM AccVchSeries_Table WHERE VchType_Sno = 13 "
                       "ORDER BY Series_Sno LIMIT $1"),
        {db::Value::integer(seriesCount)});
    for (int row = 0; row < series.rowCountUnfiltered(); ++row) target.series.push_back(series.cell(row, 0).toInt());
    const db::Recordset last = connection.execute(QStringLiteral(
        "SELECT Rcpt_Date, Rcpt_AgentSno FROM ColLoanReceipt_Master ORDER BY Rcpt_Date DESC, Mas_Sno DESC LIMIT 1"));
    // The newest receipt lends its date and agent to the whole run. Without one, agentLedger stays
    // 0 and the check below refuses the book.
    if (last.rowCountUnfiltered() == 1) {
      target.date = last.cell(0, 0).toInt();
      target.agentLedger = last.cell(0, 1).toInt();
    }
  } catch (const db::DbError& error) {
    throw BookError(error.message());
  }
  if (target.loans.size() < std::size_t(MostLines) || target.series.empty() || target.agentLedger == 0)
    throw BookError(QStringLiteral("the book has %1 open loans (%2 needed), %3 receipt series and %4: "
                                   "make it with generate_book")
                        .arg(target.loans.size()).arg(MostLines).arg(target.series.size())
                        .arg(target.agentLedger == 0 ? QStringLiteral("no receipts") : QStringLiteral("receipts")));
  return target;
}

std::vector<StressAttempt> runStress(const QString& cnn, const StressTarget& target, const StressPlan& plan,
                                     std::atomic<bool>& running) {
  // Sized before the threads start, so each writes to its own element without a lock and the
  // references stay valid.
  std::vector<std::vector<StressAttempt>> perThread(std::size_t(plan.threads));
  std::vector<std::thread> threads;
  running = true;
  for (int t = 0; t < plan.threads; ++t) {
    threads.emplace_back([&, t] { Worker(cnn, target, plan, t).run(perThread[std::size_t(t)]); });
  }
  for (std::thread& thread : threads) thread.join();
  // Cleared only after the last join, so whoever watches the flag sees it true while saves may
  // still be under way.
  running = false;
  std::vector<StressAttempt> all;
  // Attempts end up grouped by thread, in each thread's own order, not in order of time across
  // threads.
  for (auto& attempts : perThread) std::move(attempts.begin(), attempts.end(), std::back_inserter(all));
  return all;
}

}  // namespace devtools
