// What the headless subcommands share: their exit codes, the parsing of option values,
// and the usage text.
#pragma once

#include <cstdint>
#include <exception>
#include <iostream>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/dates.h"
#include "cli/option_parser.h"

namespace app {

enum ExitCode : int {
    ExitOk = 0,
    ExitFailure = 1,   // the command ran and failed; the message went to standard error
    ExitBadUsage = 2,  // a bad option or value; a one-line message went to standard error
};

// Thrown by the option helpers below; the subcommand runner prints the message.
struct UsageError {
    std::string Message;
};

// Parses the arguments after the name of a subcommand; a bad option raises UsageError.
ParsedArguments ParseOrThrow(const std::vector<OptionSpec>& options, const std::vector<std::string>& arguments);
// The value of the option `name`; UsageError when it is not given.
std::string RequiredValue(const ParsedArguments& parsed, std::string_view name);
// UsageError at the first positional argument, for the subcommands that take none.
void RejectPositionals(const ParsedArguments& parsed);

// A date written YYYY-MM-DD with a year of 1 to 9999.
calc::Date ParseDate(const std::string& optionName, const std::string& text);
// A whole number within min ... max: ASCII digits after an optional sign, with blanks
// (ASCII white space) allowed around it.
int16_t ParseNumber(const std::string& optionName, const std::string& text, int min, int max);
// A size written WIDTHxHEIGHT, each side from 1 to `largestSide`, for the option `--size`.
std::pair<int, int> ParseSize(const std::string& text, int largestSide);

std::string FormatDate(calc::Date date);

// Writes the message of a failed command to standard error, where each carriage return (the
// holiday loader's line break) starts a new line, and returns ExitFailure.
int ReportFailure(std::string message);

// "davok: unknown command ..." on standard error; returns ExitBadUsage.
int ReportUnknownCommand(const std::string& command);

const char* UsageText();

// Writes "davok: " and the message on one line of standard error, its line breaks turned into
// blanks, and returns ExitFailure.
int ReportOneLine(std::string message);

// Runs the body of a subcommand: a usage error becomes its one-line message and exit 2; any
// other exception, running out of memory among them, its one line and exit 1.
template <typename Body>
int RunGuarded(Body body)
{
    try {
        return body();
    } catch (const UsageError& e) {
        std::cerr << "davok: " << e.Message << "\n";
        return ExitBadUsage;
    } catch (const std::bad_alloc&) {
        return ReportOneLine("out of memory");
    } catch (const std::exception& e) {
        return ReportOneLine(e.what());
    }
}

}  // namespace app
