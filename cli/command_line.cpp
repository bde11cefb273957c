#include "cli/command_line.h"

#include <algorithm>
#include <cstdio>
#include <limits>

#include "holidays/holiday_listing.h"

namespace app {
namespace {

bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// The digits of `text` from `start` up to the first other character; empty when there is none.
std::string_view DigitsAt(std::string_view text, std::size_t start)
{
    std::size_t end = start;
    while (end < text.size() && IsAsciiDigit(text[end])) ++end;
    return text.substr(start, end - start);
}

// A pattern of fixed texts and runs of digits is matched up to the end of the text or up to
// a line break that ends it, so that "2024-01-01\n" is a date as well.
std::string_view WithoutFinalLineBreak(std::string_view text)
{
    if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
    return text;
}

}  // namespace

ParsedArguments ParseOrThrow(const std::vector<OptionSpec>& options, const std::vector<std::string>& arguments)
{
    ParsedArguments parsed = ParseArguments(options, arguments);
    if (!parsed.Error.empty()) throw UsageError{parsed.Error};
    return parsed;
}

std::string RequiredValue(const ParsedArguments& parsed, std::string_view name)
{
    if (!parsed.IsSet(name)) throw UsageError{"--" + std::string(name) + " is required"};
    return parsed.Value(name);
}

void RejectPositionals(const ParsedArguments& parsed)
{
    if (!parsed.Positionals.empty()) throw UsageError{"unexpected argument '" + parsed.Positionals.front() + "'"};
}

calc::Date ParseDate(const std::string& optionName, const std::string& text)
{
    // YYYY-MM-DD: four digits, a dash, two digits, a dash, two digits.
    const std::string_view date = WithoutFinalLineBreak(text);
    if (date.size() == 10 && date[4] == '-' && date[7] == '-' && DigitsAt(date, 0).size() == 4 &&
        DigitsAt(date, 5).size() == 2 && DigitsAt(date, 8).size() == 2) {
        const auto number = [&](std::size_t start, std::size_t length) {
            int value = 0;
            for (std::size_t i = start; i < start + length; ++i) value = value * 10 + (date[i] - '0');
            return static_cast<int16_t>(value);
        };
        const calc::Date parsed{number(0, 4), number(5, 2), number(8, 2)};
        if (parsed.Year >= 1 && calc::IsValidDate(parsed)) return parsed;
    }
    throw UsageError{optionName + ": '" + text + "' is not a date; write YYYY-MM-DD"};
}

int16_t ParseNumber(const std::string& optionName, const std::string& text, int min, int max)
{
    std::string_view rest(text);
    while (!rest.empty() && IsAsciiBlank(rest.front())) rest.remove_prefix(1);
    while (!rest.empty() && IsAsciiBlank(rest.back())) rest.remove_suffix(1);
    bool negative = false;
    if (!rest.empty() && (rest.front() == '+' || rest.front() == '-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }
    // The magnitude stops growing once it leaves the range, so it cannot overflow.
    constexpr long long kBeyond = static_cast<long long>(std::numeric_limits<int>::max()) + 2;
    const bool digits = !rest.empty() && DigitsAt(rest, 0).size() == rest.size();
    long long magnitude = 0;
    if (digits)
        for (const char c : rest) magnitude = std::min(magnitude * 10 + (c - '0'), kBeyond);
    const long long value = negative ? -magnitude : magnitude;
    if (!digits || value < min || value > max)
        throw UsageError{optionName + ": '" + text + "' is not a whole number from " + std::to_string(min) + " to " +
                         std::to_string(max)};
    return static_cast<int16_t>(value);
}

std::pair<int, int> ParseSize(const std::string& text, int largestSide)
{
    // WIDTHxHEIGHT: digits, an x, digits.
    const std::string_view size = WithoutFinalLineBreak(text);
    const std::string_view width = DigitsAt(size, 0);
    const bool matches = !width.empty() && width.size() + 1 < size.size() && size[width.size()] == 'x' &&
                         DigitsAt(size, width.size() + 1).size() == size.size() - width.size() - 1;
    if (!matches) throw UsageError{"--size: write WIDTHxHEIGHT, e.g. 1024x768"};
    const std::string height(size.substr(width.size() + 1));
    return {ParseNumber("--size width", std::string(width), 1, largestSide),
            ParseNumber("--size height", height, 1, largestSide)};
}

std::string FormatDate(calc::Date date) { return holidays::IsoDate(date); }

int ReportFailure(std::string message)
{
    std::replace(message.begin(), message.end(), '\r', '\n');
    std::cerr << message << "\n";
    return ExitFailure;
}

int ReportUnknownCommand(const std::string& command)
{
    std::cerr << "davok: unknown command '" << command << "'; davok --help lists the commands\n";
    return ExitBadUsage;
}

int ReportOneLine(std::string message)
{
    std::replace_if(message.begin(), message.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    std::cerr << "davok: " << message << "\n";
    return ExitFailure;
}

const char* UsageText()
{
    return "Usage: davok [COMMAND [OPTIONS]]\n"
           "\n"
           "Without a command, davok starts the calendar printer.\n"
           "\n"
           "Commands (they need no display):\n"
           "  eval YEAR PHRASE       evaluate a date phrase for a year, one line per step\n"
           "  holidays --file PATH --set NAME --from YYYY-MM-DD --to YYYY-MM-DD\n"
           "           [--year YYYY] [--paint-saturdays] [--no-paint-sundays]\n"
           "           [--format text|ics] [--dir DIR] [--tz N] [--no-dst]\n"
           "           [--dst-on RULE] [--dst-off RULE]\n"
           "                         list the marked days of a holiday set in a period, or\n"
           "                         write them as an iCalendar file (--format ics); the\n"
           "                         times of included calendars are in the local time of\n"
           "                         DAVOK.INI (read as render reads it) or of --tz and the\n"
           "                         rules; skipped events go to stderr\n"
           "  moons --from YYYY-MM-DD --to YYYY-MM-DD [--dir DIR] [--tz N] [--no-dst]\n"
           "           [--use-dst 0|1] [--dst-on RULE] [--dst-off RULE]\n"
           "                         list the moon phases of a period in the local time of\n"
           "                         DAVOK.INI, or of the options\n"
           "  render --type halfyear|month|week|monthbox|year --date YYYY-MM-DD [--pages N]\n"
           "           [--first-month M] [--title TEXT] [--size WxH] [--paper NAME]\n"
           "           --output FILE.png|FILE.pdf [settings options]\n"
           "                         draw N pages (1 to 120, from the page of --date on):\n"
           "                         PNG as the preview shows them (1024x768, NAME-01.png\n"
           "                         ... for more than one), PDF as they are printed (600 dpi,\n"
           "                         one file, the default or the named paper)\n"
           "  print --type ... --date YYYY-MM-DD [--pages N] [--title TEXT]\n"
           "           [--printer NAME] [--paper NAME] [--copies N] [settings options]\n"
           "                         print the pages as one job on the default printer or\n"
           "                         the named one\n"
           "  calendars [--refresh] [--from YYYY-MM-DD --to YYYY-MM-DD] [--dir DIR]\n"
           "           [--holidays SET]\n"
           "                         list the calendars on servers that the holiday set\n"
           "                         includes by URL with the age of each kept copy, or\n"
           "                         fetch them all now (--refresh)\n"
           "  settings [--dir DIR] [KEY [VALUE]]\n"
           "                         show every key of DAVOK.INI as the program reads it, or\n"
           "                         one key, or write one key as Options > Save does\n"
           "  --help                 show this text; davok COMMAND --help shows the options\n"
           "                         of that command\n"
           "\n"
           "Settings options override DAVOK.INI for one run: --dir DIR (where DAVOK.INI,\n"
           "DAVOK.LNG and DAVOK.HOL are read; by default each is the user's copy when there\n"
           "is one, else the program's, as man davok says under FILES),\n"
           "--language NAME, --holidays SET, --time-zone N, --dst-on RULE, --dst-off RULE,\n"
           "and 0 or 1 for --paint-sundays, --paint-saturdays, --paint-holidays,\n"
           "--print-quotes, --print-week-numbers, --print-moons, --print-times, --use-dst,\n"
           "--sundays-first.\n"
           "\n"
           "An option takes its value as the next argument or after '=' (--tz -5, --tz=-5).\n"
           "Put -- before a PHRASE that begins with '-'.\n"
           "Exit status: 0 done, 1 the command failed, 2 a bad option or value.\n";
}

}  // namespace app
