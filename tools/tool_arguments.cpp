/*
 * Ends a program early, with its usage, when the command line asks for help or has an option where
 * a value belongs. The usage is shared state: answerHelp or parseOrExit stores it and refuse
 * prints it, so one of them must run before optionValue or plainArgument, or a refusal shows no
 * usage.
 */
#include "tool_arguments.h"

#include <cstdio>
#include <cstdlib>
#include <QCommandLineParser>

namespace devtools {

namespace {

QByteArray& keptUsage() {
  static QByteArray usage;
  return usage;
}

// A lone "-" passes as a value, but a negative number such as "-5" counts as an option and is
// refused.
bool looksLikeOption(const QString& value) { return value.startsWith(QLatin1Char('-')) && value.size() > 1; }

[[noreturn]] void refuse(const QString& reason) {
  std::fprintf(stderr, "%s\n\n%s", qPrintable(reason), keptUsage().constData());
  std::exit(2);
}

bool asksForHelp(const QString& arg) { return arg == QLatin1String("--help") || arg == QLatin1String("-h"); }

}  // namespace

void answerHelp(int argc, char** argv, const char* usage) {
  // The program's own usage, given first, is the one its refusals show.
  if (keptUsage().isEmpty()) keptUsage() = usage;
  for (int i = 1; i < argc; ++i)
    if (asksForHelp(QString::fromLocal8Bit(argv[i]))) {
      std::fputs(usage, stdout);
      std::exit(0);
    }
}

QString optionValue(int argc, char** argv, int& i) {
  const QString option = QString::fromLocal8Bit(argv[i]);
  if (i + 1 >= argc) refuse(option + QStringLiteral(" takes a value"));
  // Moves the caller's index onto the value, so the caller's loop does not read it again as an
  // option.
  const QString value = QString::fromLocal8Bit(argv[++i]);
  if (looksLikeOption(value)) refuse(QStringLiteral("%1 takes a value, not the option %2").arg(option, value));
  return value;
}

QString plainArgument(const QString& value) {
  if (looksLikeOption(value)) refuse(QStringLiteral("%1 is not an option of this program").arg(value));
  return value;
}

void parseOrExit(QCommandLineParser& parser, const QStringList& arguments) {
  keptUsage() = parser.helpText().toLocal8Bit();
  // Help is looked for before parsing, since the parser would take --help in `--cnn --help` as the
  // value of --cnn. mid(1) skips the program's name.
  for (const QString& arg : arguments.mid(1))
    if (asksForHelp(arg)) {
      std::fputs(keptUsage().constData(), stdout);
      std::exit(0);
    }
  if (!parser.parse(arguments)) refuse(parser.errorText());
  // Qt's parser accepts `--database --replace` with "--replace" as the value, so the values are
  // checked after a successful parse.
  for (const QString& name : parser.optionNames())
    for (const QString& value : parser.values(name))
      if (looksLikeOption(value)) refuse(QStringLiteral("--%1 takes a value, not the option %2").arg(name, value));
  for (const QString& value : parser.positionalArguments()) plainArgument(value);
}

}  // namespace devtools
