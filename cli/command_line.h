// What the headless subcommands share: their exit codes, the parsing of option values,
// and the usage text.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <iostream>
#include <string>

#include "calc/dates.h"

namespace app {

enum ExitCode : int {
    ExitOk = 0,
    ExitFailure = 1,   // the command ran and failed; the message went to standard error
    ExitBadUsage = 2,  // a bad option or value; a one-line message went to standard error
};

// Thrown by the option helpers below; the subcommand runner prints the message.
struct UsageError {
    QString Message;
};

// Parses the arguments after the name of the subcommand `command`; a bad option raises
// UsageError.
void ParseOrThrow(QCommandLineParser& parser, const char* command, const QStringList& arguments);
// The value of the option `name`; UsageError when it is not given.
QString RequiredValue(const QCommandLineParser& parser, const QString& name);
// UsageError at the first positional argument, for the subcommands that take none.
void RejectPositionals(const QCommandLineParser& parser);

// A date written YYYY-MM-DD with a year of 1 to 9999.
calc::Date ParseDate(const QString& optionName, const QString& text);
// A whole number within min ... max.
int16_t ParseNumber(const QString& optionName, const QString& text, int min, int max);

QString FormatDate(calc::Date date);

// Writes the message of a failed command to standard error, where each carriage return (the
// holiday loader's line break) starts a new line, and returns ExitFailure.
int ReportFailure(std::string message);

QString UsageText();

// Runs the body of a subcommand: a usage error becomes its one-line message and exit 2.
template <typename Body>
int RunGuarded(Body body)
{
    try {
        return body();
    } catch (const UsageError& e) {
        std::cerr << "davok: " << e.Message.toStdString() << "\n";
        return ExitBadUsage;
    }
}

}  // namespace app
