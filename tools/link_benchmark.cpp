// The branch desk over a slow link. What a desk does in a day, each through the program's own
// screens and objects: start-up to the company list, opening a company (the pick and the
// branch), the party list, a party's alteration saved, a loan issued, a receipt of three lines,
// a voucher, a month's day book and the pending dues. The desk reaches its server through a
// relay that holds every chunk half a round trip's added time in each direction and counts the
// flights. Per action and link one line:
//
//   <Action> <delay>ms round_trips=N statements=N transactions=N seconds=X ratio_direct=Y
//
// round trips besides connection set-up, statements and transactions as the relay counts them
// (the last run's), seconds the median of the runs, ratio_direct that time over the same action's
// on the direct link (0 ms) of this run. A save's figures are those of the key that stored it.
//
// The desk takes a branch desk's own path: TCP through the relay to a server of the benchmark's
// own (started for the run in a temporary folder, never another), as a role with a password the
// program keeps in its password file, with TLS when asked (--tls: the relay then sees sealed
// flights only, so connections' set-up counts with the work and statements are not counted), the
// pool kept as the desk keeps it between actions. The book is a small one generate_book's
// generator makes, with a few records of its own to type, listed in that server's register, all
// owned by the desk's role.
//
//   link_benchmark [--delays 0,80,150] [--runs 3] [--scale 0.02] [--tls]
#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>
#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include "Connection.h"
#include "ConnectionPool.h"
#include "ConnectionString.h"
#include "Mdi.h"
#include "TestDatabase.h"
#include "TlsServer.h"
#include "WhenShown.h"
#include "Txt.h"
#include "account_screen_loads.h"
#include "book_generator.h"
#include "clsAccSetup.h"
#include "clsDbServer.h"
#include "clsGenCompany.h"
#include "clsUtility.h"
#include "command_dispatcher.h"
#include "company_book.h"
#include "company_opening.h"
#include "company_sandbox.h"
#include "frmAccDayBook.h"
#include "frmAccVoucher_Cre.h"
#include "frmLoanPayment_Cre.h"
#include "frmLoanPendingReport.h"
#include "frmLoanReceipt_Cre.h"
#include "frmParty_Cre.h"
#include "globals.h"
#include "key_driver.h"
#include "link_relay.h"
#include "message_service.h"
#include "paired_times.h"
#include "product.h"
#include "save_layer_hooks.h"
#include "screen_fonts.h"
#include "screen_host.h"
#include "startup.h"
#include "tool_arguments.h"

namespace {

using testsupport::LinkRelay;
using testsupport::TlsServer;
using testsupport::letLoopRun;
using testsupport::typeKeys;

const char* const Actions[] = {"StartUp",     "CompanyOpen", "PartyList",    "PartySave",  "LoanSave",
                               "ReceiptSave", "VoucherSave", "DayBookMonth", "PendingDues"};

struct Options {
  std::vector<int> delays{0, 80, 150};
  int runs = 3;
  double scale = 0.02;
  bool tls = false;
};

const char* const Usage =
    "usage: link_benchmark [--delays 0,80,150] [--runs 3] [--scale 0.02] [--tls]\n"
    "  A desk's day through the program's own screens over a relay that delays the link, with the\n"
    "  round trips counted, on a small book it makes on a private server it starts itself\n"
    "  (PGHOST/PGPORT are not used).\n";

Options parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const QString name = QString::fromLocal8Bit(argv[i]);
    if (name == QLatin1String("--tls")) {
      options.tls = true;
      continue;
    }
    const QString value = devtools::optionValue(argc, argv, i);
    if (name == QLatin1String("--delays")) {
      options.delays.clear();
      for (const QString& delay : value.split(u',')) options.delays.push_back(delay.toInt());
    } else if (name == QLatin1String("--runs")) {
      options.runs = std::max(1, value.toInt());
    } else if (name == QLatin1String("--scale")) {
      options.scale = value.toDouble();
    } else {
      throw devtools::BookError(QStringLiteral("unknown option ") + name);
    }
  }
  return options;
}

// Every question a screen asks is answered Yes (the save's confirmation), and every message is
// written out, so a refusal shows in the run's output.
class AnswerYes : public basekit::PromptService {
public:
  int message(const basekit::MessageRequest& request) override {
    std::fprintf(stderr, "  [message] %s\n", qPrintable(request.text));
    return basekit::AnswerYes;
  }
  int box(const basekit::BoxRequest& request) override {
    std::fprintf(stderr, "  [box] %s\n", qPrintable(request.text));
    return basekit::AnswerYes;
  }
  QString inputText(const basekit::InputRequest&, bool* cancelled) override {
    if (cancelled) *cancelled = true;
    return {};
  }
  QString browseFolder(QWidget*, const QString&) override { return {}; }
};

// The book the desk works on: the generated one with records of its own, typed by name.
struct LinkBook {
  static constexpr const char* Name = "Link Lenders";
  static constexpr const char* Database = "col_24_970";
  QString cnn;  // direct, for the checks of what was stored
  int partySno = 0;
  QStringList loanSerials;
  core::DayNumber monthFrom = core::toDayNumber(QDate(2024, 4, 1));
  core::DayNumber monthTo = core::toDayNumber(QDate(2024, 4, 30));
};

// The desk's role on the server directly (TCP, its password, TLS as the desk has it): the book
// is made as the desk's role, so it owns all of it as a desk made company would.
QString roleString(const TlsServer& office, bool tls, const QString& database) {
  db::ConnectionString role;
  role.values.insert(QStringLiteral("host"), QStringLiteral("localhost"));
  role.values.insert(QStringLiteral("port"), QString::number(office.port()));
  role.values.insert(QStringLiteral("user"), QString::fromLatin1(TlsServer::Role));
  role.values.insert(QStringLiteral("password"), QString::fromLatin1(TlsServer::RolePassword));
  role.values.insert(QStringLiteral("sslmode"), tls ? QStringLiteral("require") : QStringLiteral("disable"));
  role.values.insert(QStringLiteral("dbname"), database);
  return role.toString();
}

LinkBook makeBook(double scale, const TlsServer& office, bool tls) {
  LinkBook book;
  book.cnn = roleString(office, tls, QString::fromLatin1(LinkBook::Database));
  testsupport::runSql(roleString(office, tls, QStringLiteral("postgres")),
                      QStringLiteral("CREATE DATABASE %1 TEMPLATE template0").arg(QString::fromLatin1(LinkBook::Database)));
  devtools::buildCompanySchema(book.cnn);
  if (scale > 0) {
    devtools::GeneratorOptions options;
    options.scale = scale;
    options.months = 1;
    devtools::generateBook(book.cnn, options);
  }
  devtools::CompanyBook records(book.cnn);
  const int agent = records.addAgent(devtools::MainBranch, QStringLiteral("Link Agent"));
  const int area = records.addArea(devtools::MainBranch, QStringLiteral("Link Area"), 1, 3);
  for (int i = 1; i <= 3; ++i) {
    const int party = records.addParty(devtools::MainBranch, QStringLiteral("LP%1").arg(i), QStringLiteral("Link Party %1").arg(i),
                                       QStringLiteral("Link Street"), area, devtools::PrimaryGroup);
    if (i == 1) book.partySno = party;
    devtools::LoanTerms terms;
    terms.partySno = party;
    terms.date = book.monthFrom;
    terms.agentSno = agent;
    terms.amount = core::Money::fromUnits(1000000);
    const int loan = records.issueLoan(terms);
    db::Connection direct;
    direct.open(book.cnn);
    book.loanSerials << direct.execute(QStringLiteral("SELECT Loan_Serial FROM ColLoanPayment WHERE Loan_Sno = $1"),
                                       {db::Value::integer(loan)})
                            .cell(0, 0)
                            .toString();
  }
  db::Connection direct;
  direct.open(book.cnn);
  // A bill-wise trader to take a receipt voucher from.
  const int traders = direct.execute(QStringLiteral("SELECT Stp_LedgerInsert(0,'Link Traders','','',0,'','',21,0,0,0,0,0,0,0,0,1,0,"
                                                    "0,'','','','','',1,1,'')"))
                          .cell(0, 0)
                          .toInt();
  direct.execute(QStringLiteral("UPDATE AccLedger_Master SET Led_ByBill = true WHERE Led_Sno = $1"), {db::Value::integer(traders)});
  devtools::registerBook(book.cnn, QString::fromLatin1(LinkBook::Name), 2024);
  return book;
}

int countOf(const QString& cnn, const char* sql) {
  db::Connection direct;
  direct.open(cnn);
  return direct.execute(QString::fromLatin1(sql)).cell(0, 0).toInt();
}

struct Figures {
  LinkRelay::Counts counts;
  std::vector<double> seconds;
};
using Day = std::map<std::string, Figures>;

class Desk {
public:
  Desk(const LinkBook& book, LinkRelay& relay, Day& day) : book_(book), relay_(relay), day_(day) {}

  void workADay(int run) {
    leaveEverything();
    measure("StartUp", [] { Main(); });
    measure("CompanyOpen", [] { typeKeys(QString::fromLatin1(LinkBook::Name) + QStringLiteral("{Enter}{Enter}")); });
    if (gCnnStr.isEmpty()) throw devtools::BookError(QStringLiteral("the company did not open"));
    gAccountsType = 0;
    gAccSetup->setUseToBy(false);
    gAccSetup->setLineNarration(false);
    measure("PartyList", [] {
      commandRows().at(QStringLiteral("mMas_Party_Dis"))();
      letLoopRun();
    });
    closeOtherScreens();
    letLoopRun();
    saveParty(run);
    saveLoan();
    saveReceipt();
    saveVoucher();
    loadDayBook();
    loadPendingDues();
  }

private:
  // As a program that starts afresh: no screen, no company, no connection.
  void leaveEverything() {
    closeOtherScreens();
    letLoopRun();
    company::closeOpenCompany();
    db::ConnectionPool::instance().clear();
    gServerOk = false;
  }

  void measure(const char* action, const std::function<void()>& work) {
    relay_.settle();  // what was sent before (a load's end sent without waiting) is not this work's
    if (!qEnvironmentVariableIsEmpty("ZAVCOL_RELAY_TRACE")) std::fprintf(stderr, "-- %s\n", action);
    relay_.resetCounts();
    QElapsedTimer clock;
    clock.start();
    work();
    const double seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
    relay_.settle();  // a flight sent without waiting counts with the work that sent it
    Figures& figures = day_[action];
    figures.counts = relay_.counts();
    figures.seconds.push_back(seconds);
  }

  // Enter, as a person goes on through the boxes, until the count of stored rows grows: the
  // figures are those of the Enter that stored.
  void enterUntilStored(const char* action, const char* countSql) {
    const int before = countOf(book_.cnn, countSql);
    for (int enters = 0; enters < 12; ++enters) {
      measure(action, [] { typeKeys(QStringLiteral("{Enter}")); });
      if (countOf(book_.cnn, countSql) > before) return;
      day_[action].seconds.pop_back();
    }
    QWidget* focus = QApplication::focusWidget();
    const auto* box = qobject_cast<vorn::Txt*>(focus);
    throw devtools::BookError(QStringLiteral("%1 was not stored (the focus on %2 %3)")
                                  .arg(QLatin1String(action), focus ? QString::fromLatin1(focus->metaObject()->className()) : QStringLiteral("nothing"),
                                       box ? QStringLiteral("box %1 \"%2\"").arg(box->Index()).arg(box->text()) : QString()));
  }

  // The main window has the keys, as when a person works in it.
  static void deskActive() {
    testsupport::makeActive(Mdi::instance());
    letLoopRun();
  }

  void saveParty(int run) {
    deskActive();
    auto& party = newScreen<frmParty_Cre>();
    party.setAlterSno(book_.partySno);
    showScreen(&party);
    letLoopRun();
    // The new name typed over the old and its box left, as a person does before saving.
    party.box(frmParty_Cre::NameBox)->setFocus();
    letLoopRun();
    typeKeys(QStringLiteral("{Home}{Shift+End}Link Party %1{Enter}").arg(run % 2 == 0 ? QStringLiteral("One") : QStringLiteral("1")));
    measure("PartySave", [&party] {
      party.SaveData();
      letLoopRun();
    });
    closeOtherScreens();
    letLoopRun();
  }

  void saveLoan() {
    deskActive();
    frmLoanPayment_Cre* entry = frmLoanPayment_Cre::open(0, 1);
    letLoopRun();
    if (!entry) throw devtools::BookError(QStringLiteral("the loan entry did not open"));
    typeKeys(QStringLiteral("{Enter}LP2{Enter}{Enter*4}{Space}{Enter}{Down}Tue{Enter}"));
    typeKeys(QStringLiteral("10000{Enter}2000{Enter}200{Enter}{Down}Cash{Enter}10"));
    enterUntilStored("LoanSave", "SELECT count(*) FROM ColLoanPayment");
    closeOtherScreens();
    letLoopRun();
  }

  void saveReceipt() {
    deskActive();
    frmLoanReceipt_Cre* entry = frmLoanReceipt_Cre::open(0);
    letLoopRun();
    if (!entry) throw devtools::BookError(QStringLiteral("the receipt entry did not open"));
    typeKeys(QStringLiteral("{Enter}{Down}Link Agent{Enter}{Enter}{Enter}{Down}Link Area{Enter}"));
    for (const QString& serial : book_.loanSerials) typeKeys(serial + QStringLiteral("{Enter}5{Enter}{Enter}{Enter}"));
    typeKeys(QStringLiteral("{Enter}{Enter}"));
    enterUntilStored("ReceiptSave", "SELECT count(*) FROM ColLoanReceipt_Master");
    closeOtherScreens();
    letLoopRun();
  }

  void saveVoucher() {
    deskActive();
    auto& entry = newScreen<frmAccVoucher_Cre>();
    showScreen(&entry);
    letLoopRun();
    letLoopRun();
    typeKeys(QStringLiteral("{Enter}{Enter}{Enter}Link Traders{Enter}1000{Enter}O{Enter}{Enter}{Enter}{Enter}Cash{Enter}{Enter}"));
    typeKeys(QStringLiteral("paid in full"));
    enterUntilStored("VoucherSave", "SELECT count(*) FROM AccVoucher_Master");
    closeOtherScreens();
    letLoopRun();
  }

  void loadDayBook() {
    frmAccDayBook book;
    devtools::showScreen(book);
    book.SetPeriod();
    bool cancel = false;
    book.Txt(0).setText(clsUtility::DateToText(book_.monthFrom));
    emit book.Txt(0).Validate(0, cancel);
    book.Txt(1).setText(clsUtility::DateToText(book_.monthTo));
    emit book.Txt(1).Validate(1, cancel);
    measure("DayBookMonth", [&book] { book.LoadData(); });
  }

  void loadPendingDues() {
    frmLoanPendingReport dues;
    devtools::showScreen(dues);
    dues.setAsOn(book_.monthTo);
    measure("PendingDues", [&dues] { dues.LoadData(); });
  }

  const LinkBook& book_;
  LinkRelay& relay_;
  Day& day_;
};

void printFigures(const Options& options, std::map<int, Day>& days) {
  for (const char* action : Actions) {
    const double direct = devtools::median(days[0][action].seconds);
    for (const int delay : options.delays) {
      const Figures& figures = days[delay][action];
      const double seconds = devtools::median(figures.seconds);
      std::printf("%s %dms round_trips=%d statements=%d transactions=%d seconds=%.3f ratio_direct=%.2f\n", action, delay,
                  figures.counts.roundTrips, figures.counts.statements, figures.counts.transactions, seconds,
                  direct > 0 ? seconds / direct : 0.0);
      // Beside the line, on the error stream: what the connections' set-up took.
      std::fprintf(stderr, "%s %dms connections=%d setup_round_trips=%d\n", action, delay, figures.counts.connections,
                   figures.counts.setupRoundTrips);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  devtools::answerHelp(argc, argv, Usage);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QApplication::setApplicationName(product::name());
  basekit::useScreenFont();
  installSaveLayerHooks();
  basekit::PromptService::install(std::make_unique<AnswerYes>());
  try {
    const Options options = parseOptions(argc, argv);
    std::fprintf(stderr, "starting a server of its own...\n");
    const TlsServer office(options.tls ? TlsServer::Transport::Tls : TlsServer::Transport::PlainTcp);
    // The desk's role may make companies, as an office's desk role does.
    testsupport::runSql(office.adminString(QStringLiteral("postgres")),
                        QStringLiteral("ALTER ROLE %1 CREATEDB").arg(QLatin1String(TlsServer::Role)));
    // What the harness's helpers do on "its" server (the sandbox's register lock) they do on this one.
    const db::ConnectionString admin = db::ConnectionString::parse(office.adminString(QStringLiteral("postgres")));
    qputenv("PGHOST", admin.value(QStringLiteral("host")).toUtf8());
    qputenv("PGPORT", admin.value(QStringLiteral("port")).toUtf8());
    CompanySandbox sandbox;
    std::fprintf(stderr, "making the book...\n");
    const LinkBook book = makeBook(options.scale, office, options.tls);
    LinkRelay relay(QStringLiteral("host=localhost port=%1").arg(office.port()));
    clsDbServer& settings = clsDbServer::shared();
    settings.setServerName(QStringLiteral("127.0.0.1:%1").arg(relay.port()));
    settings.setUserName(QString::fromLatin1(TlsServer::Role));
    settings.setTlsMode(options.tls ? basekit::TlsMode::On : basekit::TlsMode::Off);
    settings.setLoginPassword(QString::fromLatin1(TlsServer::RolePassword));
    gServerSettings = settings.Settings();
    std::map<int, Day> days;
    for (const int delay : options.delays) {
      relay.setRoundTripDelay(delay);
      for (int run = 0; run < options.runs; ++run) {
        std::fprintf(stderr, "%d ms, run %d\n", delay, run + 1);
        Desk(book, relay, days[delay]).workADay(run);
      }
    }
    printFigures(options, days);
    closeOtherScreens();
    company::closeOpenCompany();
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "link_benchmark: %s\n", error.what());
    return 1;
  }
}
