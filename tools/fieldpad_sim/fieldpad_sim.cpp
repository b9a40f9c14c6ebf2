// fieldpad_sim: plays a USB collection device on a folder, for trying the device exchange at a
// desk with no device. See tools/README.md.
#include <cstdio>
#include <random>
#include <stdexcept>
#include <QDate>
#include <QHash>
#include <QStringList>
#include "fieldpad_device.h"
#include "windows1252.h"
#include "tool_arguments.h"

namespace {

const char Usage[] =
    "usage: fieldpad_sim init DIR [--id ID]\n"
    "       fieldpad_sim collect DIR [--date ddmmyyyy] [--count N] [--seed S] [--agent CODE]\n"
    "       fieldpad_sim add DIR \"LINE\" [--date ddmmyyyy]\n"
    "       fieldpad_sim state DIR READY|BUSY\n"
    "       fieldpad_sim show DIR\n";

// The plain words keep their order: command, folder, then the line or state for the commands that
// take one.
struct Arguments {
  QStringList plain;
  QHash<QString, QString> options;
};

Arguments parse(int argc, char** argv) {
  Arguments args;
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg.startsWith("--")) {
      // Stored without its dashes, so "--seed" is found as "seed". When an option is repeated the
      // last value wins.
      args.options.insert(arg.mid(2), devtools::optionValue(argc, argv, i));
    } else {
      args.plain << arg;
    }
  }
  return args;
}

// Today when the option is absent. The text must be eight digits with the day first, so 05032025
// is 5 March 2025.
QDate dateOption(const Arguments& args) {
  if (!args.options.contains("date")) return QDate::currentDate();
  const QDate date = QDate::fromString(args.options.value("date"), "ddMMyyyy");
  if (!date.isValid()) throw std::runtime_error("--date takes ddmmyyyy");
  return date;
}

int numberOption(const Arguments& args, const QString& name, int otherwise) {
  if (!args.options.contains(name)) return otherwise;
  bool ok = false;
  const int value = args.options.value(name).toInt(&ok);
  // A value that does not parse as an int, one too large for it and a negative one are all
  // refused, so callers get 0 or more.
  if (!ok || value < 0) throw std::runtime_error(("--" + name + " takes a number").toStdString());
  return value;
}

void run(const Arguments& args) {
  // value() gives an empty string for a missing word, so a call with no arguments reaches the
  // usage error below instead of an index out of range.
  const QString command = args.plain.value(0);
  const QString dir = devtools::plainArgument(args.plain.value(1));
  if (dir.isEmpty()) throw std::runtime_error(Usage);
  // The size counts command and folder, hence 2 here and 3 where a further word is needed. A wrong
  // count falls through to the usage text.
  if (command == "init" && args.plain.size() == 2) {
    fieldpad_device::init(dir, args.options.value("id", "FP-SIM-1"));
  } else if (command == "collect" && args.plain.size() == 2) {
    // The mask clears the top bit so that a random default fits a non-negative int, the range
    // numberOption works in.
    const auto seed = static_cast<std::uint32_t>(numberOption(args, "seed", static_cast<int>(std::random_device()() & 0x7fffffff)));
    const QStringList lines = fieldpad_device::collect(dir, dateOption(args), numberOption(args, "count", 10), seed,
                                                       args.options.value("agent"));
    std::printf("%lld receipts written to %s\n", static_cast<long long>(lines.size()),
                qPrintable(fieldpad_device::dayFilePath(dir, dateOption(args))));
  } else if (command == "add" && args.plain.size() == 3) {
    // Converted to Windows-1252, the encoding collect uses for its own lines in the same file.
    fieldpad_device::addLine(dir, dateOption(args), basekit::toWindows1252(args.plain[2]));
  } else if (command == "state" && args.plain.size() == 3) {
    fieldpad_device::setState(dir, args.plain[2]);
  } else if (command == "show" && args.plain.size() == 2) {
    std::fputs(qPrintable(fieldpad_device::show(dir)), stdout);
  } else {
    throw std::runtime_error(Usage);
  }
}

}  // namespace

int main(int argc, char** argv) {
  devtools::answerHelp(argc, argv, Usage);
  try {
    // Errors thrown while parsing or running all end in the handler below, which prints them to
    // stderr and exits with 1.
    run(parse(argc, argv));
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fieldpad_sim: %s\n", e.what());
    return 1;
  }
}
