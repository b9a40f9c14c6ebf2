// Fills a company database with realistic years of loan business, reproducible from a seed,
// and lists it in the register of its server under the number its name carries, so the
// program's Company > Select opens it (on its last year).
//   generate_book --database col_24_901 --seed 7 --scale 0.1 --years 2 --name "Demonstration Book"
#include <cstdio>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include "book_generator.h"
#include "company_book.h"
#include "console_prompts.h"
#include "made_here.h"
#include "target_database.h"
#include "tool_arguments.h"

namespace {

// Flushed after each line so that progress shows at once even when the output is a pipe or a file,
// where stdout is normally buffered in blocks.
void print(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

// Returns the exit code, so main can report and leave in a single return statement.
int fail(const QString& text) {
  std::fprintf(stderr, "generate_book: %s\n", qPrintable(text));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Fills a company database with years of loan business."));
  parser.addHelpOption();
  const QCommandLineOption database(QStringLiteral("database"),
                                    QStringLiteral("Target database on the server of the PG* environment."),
                                    QStringLiteral("name"));
  const QCommandLineOption cnn(QStringLiteral("cnn"), QStringLiteral("Target as a libpq connection string."),
                               QStringLiteral("string"));
  // Defaults are given as text and pass through the same conversion and range checks as typed
  // values.
  const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Seed of the book (default 1)."),
                                QStringLiteral("n"), QStringLiteral("1"));
  const QCommandLineOption scale(QStringLiteral("scale"),
                                 QStringLiteral("1 makes 10,000 parties and 20,000 loans (default 1)."),
                                 QStringLiteral("factor"), QStringLiteral("1"));
  const QCommandLineOption year(QStringLiteral("year"),
                                QStringLiteral("The first financial year, starting 1 April (default 2024)."),
                                QStringLiteral("yyyy"), QStringLiteral("2024"));
  const QCommandLineOption years(QStringLiteral("years"),
                                 QStringLiteral("Financial years of business, each year's end made as the program "
                                                "makes it (default 1)."),
                                 QStringLiteral("n"), QStringLiteral("1"));
  // Concerns the last year only: --year 2024 --years 2 --months 3 asks for the full year from 1
  // April 2024 and then April to June 2025.
  const QCommandLineOption months(QStringLiteral("months"),
                                  QStringLiteral("Months of business in the last year from its 1 April, 1 to 12 "
                                                 "(default 12)."),
                                  QStringLiteral("n"), QStringLiteral("12"));
  // Has no value name, so it is a plain switch read with isSet.
  const QCommandLineOption replace(QStringLiteral("replace"),
                                   QStringLiteral("Drop and create the target when it is not empty."));
  const QCommandLineOption name(QStringLiteral("name"),
                                QStringLiteral("The company's name in the register (default \"Demonstration Book\")."),
                                QStringLiteral("text"), QStringLiteral("Demonstration Book"));
  parser.addOptions({database, cnn, seed, scale, year, years, months, replace, name});
  devtools::parseOrExit(parser, app.arguments());

  // The two sides are equal when both options are given or neither is, so one test refuses both
  // cases.
  if (parser.isSet(database) == parser.isSet(cnn)) return fail(QStringLiteral("give either --database or --cnn"));
  devtools::GeneratorOptions options;
  // Each conversion reports through its own flag, because a failed one returns 0 and that could
  // not be told from a typed 0, which is a valid seed.
  bool seedOk = false, scaleOk = false, yearOk = false, yearsOk = false, monthsOk = false;
  options.seed = parser.value(seed).toULongLong(&seedOk);
  options.scale = parser.value(scale).toDouble(&scaleOk);
  options.year = parser.value(year).toInt(&yearOk);
  options.years = parser.value(years).toInt(&yearsOk);
  options.months = parser.value(months).toInt(&monthsOk);
  if (!seedOk) return fail(QStringLiteral("--seed takes a whole number"));
  // By the option's own figures, 0.1 asks for 1,000 parties and 2,000 loans, and the upper limit
  // of 100 for 1,000,000 parties.
  if (!scaleOk || options.scale <= 0 || options.scale > 100) return fail(QStringLiteral("--scale takes a number above 0, at most 100"));
  if (!yearOk || options.year < 1901 || options.year > 2200) return fail(QStringLiteral("--year takes a year such as 2024"));
  if (!yearsOk || options.years < 1 || options.years > 20) return fail(QStringLiteral("--years takes 1 to 20"));
  if (!monthsOk || options.months < 1 || options.months > 12) return fail(QStringLiteral("--months takes 1 to 12"));
  // The default name is not blank, so this fails only when an empty or all-space name was typed.
  if (parser.value(name).trimmed().isEmpty()) return fail(QStringLiteral("--name takes a company name"));
  // The generator reports through the same flushed print used for the steps below.
  options.progress = print;

  devtools::ConsolePrompts::install();
  QElapsedTimer clock;
  // Started before the register check, so the time reported at the end covers preparing the
  // database and building the schema as well as filling it.
  clock.start();
  try {
    // Exactly one of the two options is set by now. A value with an equals sign is taken as a
    // connection string; a bare col_24_901 becomes "dbname=col_24_901" for the register check.
    const QString given = parser.value(parser.isSet(cnn) ? cnn : database);
    // The book ends in the server's register: one it did not make is refused before any work.
    devtools::refuseRegisterNotMadeHere(given.contains(QLatin1Char('=')) ? given : QStringLiteral("dbname=") + given);
    // The returned target, not the text typed, is what the schema, the generator and the register
    // entry all work with.
    const QString target = devtools::prepareTargetDatabase(given, parser.isSet(replace));
    print(QStringLiteral("building the company schema"));
    // The tables have to exist before generateBook can fill them.
    devtools::buildCompanySchema(target);
    const devtools::BookSummary book = devtools::generateBook(target, options);
    // Integer division drops the fraction, so 1999 ms is shown as 1 s.
    print(QStringLiteral("done in %1 s: %2 branches, %3 areas, %4 agents, %5 groups, %6 parties")
              .arg(clock.elapsed() / 1000)
              .arg(book.branches).arg(book.areas).arg(book.agents).arg(book.groups).arg(book.parties));
    // The order of loansByType is fixed by these labels: 0 daily, 1 weekly, 2 monthly, 3
    // bi-weekly.
    print(QStringLiteral("loans %1 (daily %2, weekly %3, monthly %4, bi-weekly %5; opening %6), lent %7")
              .arg(book.loans)
              .arg(book.loansByType[0]).arg(book.loansByType[1]).arg(book.loansByType[2]).arg(book.loansByType[3])
              .arg(book.openingLoans)
              .arg(book.lent.toText2()));
    print(QStringLiteral("receipts %1 with %2 lines, collected %3")
              .arg(book.receipts).arg(book.receiptLines).arg(book.collected.toText2()));
    print(QStringLiteral("accounts vouchers %1").arg(book.accountVouchers));
    // Comes last, after the book is complete: an exception in any step before it skips this call,
    // so a half-filled database is not listed by this run.
    const int number = devtools::registerBook(target, parser.value(name).trimmed(), options.year, options.years);
    // The name is filled in last, so a percent sign and digit inside it are not taken for a place
    // marker by a later arg.
    print(QStringLiteral("listed in the register as company %1 \"%2\"").arg(number).arg(parser.value(name).trimmed()));
  } catch (const std::exception& error) {
    // An exception from any step above becomes one line on stderr and exit code 1.
    return fail(QString::fromStdString(error.what()));
  }
  return 0;
}
