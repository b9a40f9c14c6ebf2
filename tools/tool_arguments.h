#pragma once
// The command line of every developer program, read through here before any work: --help (or
// -h) anywhere prints the program's usage and ends it; a value that looks like an option (it
// begins with "-") is never taken as an option's value or as a named argument, so a slip such
// as `--out --help` never makes a folder called "--help" or works on a database of that name.
#include <QString>
#include <QStringList>

class QCommandLineParser;

namespace devtools {

// Called first in main: prints the usage and exits with status 0 when --help or -h is among the
// arguments; otherwise keeps it (the first one given) for the refusals below.
void answerHelp(int argc, char** argv, const char* usage);

// The value after the option at argv[i], which i then points at; ends the program with the
// usage (status 2) when there is none or it looks like an option.
QString optionValue(int argc, char** argv, int& i);

// A named argument (a folder, a file, a book): ends the program with the usage (status 2) when
// it looks like an option.
QString plainArgument(const QString& value);

// Qt's parser over the arguments, its help text the usage: --help answered, a value that looks
// like an option or an unknown option refused with the usage (status 2).
void parseOrExit(QCommandLineParser& parser, const QStringList& arguments);

}  // namespace devtools
