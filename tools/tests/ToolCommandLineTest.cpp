// Every developer program, run as a developer runs it: --help answers with its usage and does
// nothing else, an option never takes another option as its value, and the programs that make or
// drop books leave alone a server holding a register they did not make.
#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include "Connection.h"
#include "ConnectionString.h"
#include "TestDatabase.h"
#include "company_sandbox.h"
#include "tool_programs.h"

namespace {

// The exit code stays -1 when the program timed out, never started or crashed, so a check for 0 or
// for 2 fails in all three cases. A check for merely "not 0" passes on -1, so it needs a check of
// the output beside it.
struct Finished {
  int exitCode = -1;
  QString output;  // standard output and error
};

// An unknown name is recorded as a failure but does not stop the test: gtest's ASSERT macros need
// a function that returns void. The caller goes on with a null path.
QString pathOf(const char* name) {
  for (const ToolProgram& program : ToolPrograms)
    if (QLatin1String(program.name) == QLatin1String(name)) return QString::fromLocal8Bit(program.path);
  ADD_FAILURE() << "no program " << name;
  return {};
}

// An environment that names no reachable server: a program that set to work would fail at once
// rather than touch one.
QProcessEnvironment nowhere(const QString& home) {
  // Starts from the caller's own environment, so the program still finds its libraries, then
  // overrides what could lead it to a server or to the user's own files. Each path put in lies
  // under home, so what a program writes there shows up in the folder the tests list.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // libpq takes a host beginning with a slash as the folder of a Unix socket. Nothing here makes
  // no-server under home, so there is no socket to connect to.
  environment.insert(QStringLiteral("PGHOST"), home + QStringLiteral("/no-server"));
  environment.insert(QStringLiteral("PGPORT"), QStringLiteral("1"));
  environment.insert(QStringLiteral("HOME"), home);
  environment.insert(QStringLiteral("ZAVCOL_HOME"), home);
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  // A value set in the developer's shell would otherwise be inherited by the program.
  environment.remove(QStringLiteral("ZAVCOL_TEST_SERVER"));
  return environment;
}

// Runs one program to its end, blocking for at most the given seconds. The folder is only the
// working directory; home comes from the environment, so a caller that wants to see everything
// written passes the same folder to both.
Finished run(const QString& path, const QStringList& arguments, const QProcessEnvironment& environment,
             const QString& folder, int seconds = 60) {
  QProcess process;
  process.setProcessEnvironment(environment);
  process.setWorkingDirectory(folder);
  // Help goes to standard output and refusals to standard error; merged, the one output field
  // serves the checks of both.
  process.setProcessChannelMode(QProcess::MergedChannels);
  process.start(path, arguments);
  Finished finished;
  // The wait is in milliseconds, so the default 60 becomes 60000. It also returns false when the
  // program could not be started, which then reads as "(did not finish)" too.
  if (!process.waitForFinished(seconds * 1000)) {
    // kill() only asks for the end; the second wait makes sure the process is gone before its
    // QProcess is destroyed and the caller's temporary folder is deleted.
    process.kill();
    process.waitForFinished();
    finished.output = QStringLiteral("(did not finish)");
    return finished;
  }
  // exitCode() has a meaning only after a normal exit, so a crash becomes -1 and cannot pass for
  // success.
  finished.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  finished.output = QString::fromLocal8Bit(process.readAll());
  return finished;
}

QStringList folderContents(const QString& folder) {
  // Hidden entries count as well, so a dot file left in home is noticed; with . and .. left out,
  // an untouched folder gives an empty list.
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
}

TEST(ToolCommandLine, EveryProgramAnswersHelpWithItsUsageAndDoesNothingElse) {
  // The third puts --help where an option's value would stand, the fourth puts another option
  // after it. Both must still answer help, even in a program that has no --cnn or --out.
  const QList<QStringList> asks = {{"--help"}, {"-h"}, {"--cnn", "--help"}, {"--help", "--out", "elsewhere"}};
  for (const ToolProgram& program : ToolPrograms) {
    for (const QStringList& arguments : asks) {
      SCOPED_TRACE(std::string(program.name) + " " + arguments.join(' ').toStdString());
      QTemporaryDir folder;
      // The folder is home and working directory at once, so a relative path such as "elsewhere"
      // would also land where the listing below sees it.
      const Finished finished = run(QString::fromLocal8Bit(program.path), arguments, nowhere(folder.path()), folder.path());
      EXPECT_EQ(finished.exitCode, 0) << finished.output.toStdString();
      EXPECT_TRUE(finished.output.contains(QStringLiteral("usage"), Qt::CaseInsensitive)) << finished.output.toStdString();
      EXPECT_TRUE(finished.output.contains(QLatin1String(program.name))) << finished.output.toStdString();
      EXPECT_EQ(folderContents(folder.path()), QStringList()) << "nothing made";
    }
  }
}

TEST(ToolCommandLine, AnOptionNeverTakesAnotherOptionAsItsValue) {
  // The text in said need only occur somewhere in the output. In the last case nothing follows
  // --database, so the words expected are those of Qt's parser.
  const struct {
    const char* program;
    QStringList arguments;
    const char* said;
  } cases[] = {
      {"generate_book", {"--database", "--replace"}, "--database takes a value, not the option --replace"},
      {"receipt_stress", {"--cnn", "--threads", "2"}, "--cnn takes a value, not the option --threads"},
      {"ledger_query_benchmark", {"--database", "--runs"}, "--database takes a value, not the option --runs"},
      {"standby_benchmark", {"--primary", "--standby", "x"}, "--primary takes a value, not the option --standby"},
      {"screen_timing", {"--cnn", "--report", "x"}, "--cnn takes a value, not the option --report"},
      {"link_benchmark", {"--runs", "--delays", "0"}, "--runs takes a value, not the option --delays"},
      {"accounts_list_benchmark", {"--cnn", "--database", "x"}, "--cnn takes a value, not the option --database"},
      {"loan_report_benchmark", {"--book", "--rounds", "2"}, "--book takes a value"},
      {"tally_export_benchmark", {"--book", "--benchmark_filter=x"}, "--book takes a value"},
      {"handlink_benchmark", {"--receipts", "--x"}, "--receipts takes a value, not the option --x"},
      {"handheld_sim", {"--state", "--busy"}, "--state takes a value, not the option --busy"},
      {"fieldpad_sim", {"init", "pad", "--id", "--date"}, "--id takes a value, not the option --date"},
      {"screen_gallery", {"--out"}, "--out is not an option of this program"},
      {"generate_book", {"--database"}, "Missing value after '--database'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.program) + " " + c.arguments.join(' ').toStdString());
    QTemporaryDir folder;
    const Finished finished = run(pathOf(c.program), c.arguments, nowhere(folder.path()), folder.path());
    // 2 is the status refuse() exits with, which tells a refusal from help (0) and from a crash or
    // timeout (-1).
    EXPECT_EQ(finished.exitCode, 2) << finished.output.toStdString();
    EXPECT_TRUE(finished.output.contains(QLatin1String(c.said))) << finished.output.toStdString();
    EXPECT_TRUE(finished.output.contains(QStringLiteral("usage"), Qt::CaseInsensitive)) << finished.output.toStdString();
    EXPECT_EQ(folderContents(folder.path()), QStringList()) << "nothing made";
  }
}

// An office's server: its register and a company book, neither made by the tests or the
// developer programs. Pointed at it through PGHOST and PGPORT, as tools/README says, each program
// that makes or drops books says why it will not, and leaves both as they were.
TEST(ToolServerGuard, ProgramsThatMakeOrDropBooksLeaveAServerWithAnotherRegisterAlone) {
  CompanySandbox sandbox;
  db::Connection& server = sandbox.server();
  server.execute(QStringLiteral("CREATE DATABASE zavcol"));
  server.execute(QStringLiteral("CREATE DATABASE col_24_001"));
  for (const char* database : {"zavcol", "col_24_001"}) {
    db::Connection book;
    book.open(testsupport::serverConnectionString(QLatin1String(database)));
    book.execute(QStringLiteral("CREATE TABLE Office (v text)"));
    book.execute(QStringLiteral("INSERT INTO Office VALUES ('the office''s own')"));
  }
  // Run after each program, so a failure falls under the trace of the one that caused it. A book
  // dropped and made again under the same name would lack the Office row, so its name alone would
  // not be enough.
  const auto untouched = [] {
    for (const char* database : {"zavcol", "col_24_001"}) {
      db::Connection book;
      book.open(testsupport::serverConnectionString(QLatin1String(database)));
      db::Recordset rows = book.execute(QStringLiteral("SELECT v FROM Office"));
      EXPECT_EQ(rows.rowCountUnfiltered(), 1) << database;
    }
  };
  const db::ConnectionString target = db::ConnectionString::parse(testsupport::serverConnectionString());
  QTemporaryDir folder;
  // Only the server settings are replaced; home stays in the temporary folder.
  QProcessEnvironment office = nowhere(folder.path());
  office.insert(QStringLiteral("PGHOST"), target.value(QStringLiteral("host")));
  office.insert(QStringLiteral("PGPORT"), target.value(QStringLiteral("port")));
  if (!target.value(QStringLiteral("user")).isEmpty())
    office.insert(QStringLiteral("PGUSER"), target.value(QStringLiteral("user")));

  // link_benchmark starts a private server whatever PGHOST says; the others refuse the office's.
  const struct {
    const char* program;
    QStringList arguments;
    bool refuses;
  } roads[] = {
      {"link_benchmark", {"--runs", "1", "--delays", "0"}, false},
      {"screen_gallery", {folder.filePath(QStringLiteral("gallery"))}, true},
      {"generate_book", {"--database", "col_24_002", "--scale", "0.01", "--months", "1"}, true},
  };
  for (const auto& road : roads) {
    SCOPED_TRACE(road.program);
    // 300 seconds rather than 60, because link_benchmark is expected to do its work here and not
    // just refuse.
    const Finished finished = run(pathOf(road.program), road.arguments, office, folder.path(), 300);
    if (road.refuses) {
      // A crash or a timeout is not 0 either; the two texts below prove that the program refused,
      // and why.
      EXPECT_NE(finished.exitCode, 0) << finished.output.toStdString();
      EXPECT_TRUE(finished.output.contains(QStringLiteral("the server holds zavcol"))) << finished.output.toStdString();
      EXPECT_TRUE(finished.output.contains(QStringLiteral("which this program did not make"))) << finished.output.toStdString();
    } else {
      EXPECT_EQ(finished.exitCode, 0) << finished.output.toStdString();
      EXPECT_TRUE(finished.output.contains(QStringLiteral("starting a server of its own"))) << finished.output.toStdString();
    }
    untouched();
  }
  // pg_database lists the databases of the whole server, so this shows that generate_book refused
  // before creating its book.
  db::Recordset made = server.execute(QStringLiteral("SELECT count(*) FROM pg_database WHERE datname = 'col_24_002'"));
  EXPECT_EQ(made.cell(0, 0).toInt(), 0) << "no book was begun";

  // A register the programs made may take a book, but a book of the office's is not replaced.
  server.execute(QStringLiteral("COMMENT ON DATABASE zavcol IS 'Made by the ZavCol tests and developer programs'"));
  // With the register now marked as the programs' own, the refusal has to come from the book:
  // col_24_001 carries no such comment, and --replace does not override that.
  const Finished replacing = run(pathOf("generate_book"), {"--database", "col_24_001", "--replace", "--scale", "0.01"},
                                 office, folder.path(), 300);
  EXPECT_NE(replacing.exitCode, 0) << replacing.output.toStdString();
  EXPECT_TRUE(replacing.output.contains(QStringLiteral("col_24_001 was not made by the developer programs")))
      << replacing.output.toStdString();
  untouched();
}

}  // namespace
