#include "cli/command_help.h"

#include <iostream>

namespace app {
namespace {

constexpr const char* kExitStatus = "Exit status: 0 done, 1 the command failed, 2 a bad option or value.\n";

constexpr const char* kEvalHelp =
    "Usage: davok eval YEAR PHRASE\n"
    "\n"
    "Evaluates the date phrase PHRASE for YEAR (1 to 9999) as the holiday file's entries\n"
    "are evaluated and prints one line per step: the date and the rest of the text after\n"
    "the phrase (2024-03-31 rest=\"at 0200\"), or \"no date\" when the phrase names no day\n"
    "in that year. A phrase that ends in \"in every month\" takes twelve steps. A phrase\n"
    "that is not well formed prints \"syntax error\" and exits with status 1.\n"
    "Put -- before a PHRASE that begins with '-'.\n"
    "\n"
    "Options:\n";

constexpr const char* kHolidaysHelp =
    "Usage: davok holidays --file PATH --set NAME --from YYYY-MM-DD --to YYYY-MM-DD\n"
    "                      [OPTIONS]\n"
    "\n"
    "Lists the days that the holiday set NAME of the holiday file PATH marks in the period\n"
    "from --from to --to (shorter than a year), sorted by date: the date, its kind\n"
    "(holiday, saturday or text) and its texts; or writes them as an iCalendar file. The\n"
    "times of included calendars are in the local time of DAVOK.INI, read as render reads\n"
    "it, or of the options below; a time that the clock skips is read with the offset\n"
    "before the gap, one it shows twice as the first. Every text of a day is listed (the\n"
    "pages print two and mark those of calendars left out with \" +N\"). An event is\n"
    "skipped only for what cannot be read (its start, end, rules or summary), for damage\n"
    "(no END:VEVENT, a NUL byte) or for a rule of more than 10,000 occurrences before the\n"
    "page ends; skipped events and ignored lines go to standard error with the file, the\n"
    "line and the reason. Calendars included by URL are fetched for the period first\n"
    "(man davok, CALENDARS ON A SERVER).\n"
    "\n"
    "Options:\n"
    "  --file PATH            the holiday file (required)\n"
    "  --set NAME             the holiday set, a section of the file (required)\n"
    "  --from YYYY-MM-DD      the first day of the period (required)\n"
    "  --to YYYY-MM-DD        the last day of the period (required)\n"
    "  --year YYYY            the year for which the entries are evaluated, as the year\n"
    "                         of the printed date is for a page; by default that of --from\n"
    "  --paint-saturdays      mark the Saturdays as days of the Saturday kind\n"
    "  --no-paint-sundays     leave the Sundays out\n"
    "  --format text|ics      one line per day (the default) or an iCalendar file\n"
    "  --dir DIR              read DAVOK.INI in DIR; by default the user's copy where\n"
    "                         there is one, else the program's (man davok, FILES)\n"
    "  --tz N                 the time zone, whole hours east of Greenwich, -12 to 12\n"
    "  --no-dst               ignore daylight-saving time\n"
    "  --dst-on RULE          the start of daylight-saving time\n"
    "  --dst-off RULE         the end of daylight-saving time\n";

constexpr const char* kMoonsHelp =
    "Usage: davok moons --from YYYY-MM-DD --to YYYY-MM-DD [OPTIONS]\n"
    "\n"
    "Lists the phases of the moon in the period in local time, sorted by time: the date,\n"
    "the time as HH:MM and the phase. The local time is that of the printed pages: the\n"
    "time zone, the daylight-saving use and the rules of DAVOK.INI, read as render reads\n"
    "it; each option below overrides its key.\n"
    "\n"
    "Options:\n"
    "  --from YYYY-MM-DD      the first day of the period (required)\n"
    "  --to YYYY-MM-DD        the last day of the period (required)\n"
    "  --dir DIR              read DAVOK.INI in DIR; by default the user's copy where\n"
    "                         there is one, else the program's (man davok, FILES)\n"
    "  --tz N                 the time zone, whole hours east of Greenwich, -12 to 12\n"
    "  --use-dst 0|1          ignore or apply daylight-saving time\n"
    "  --no-dst               ignore daylight-saving time (as --use-dst 0)\n"
    "  --dst-on RULE          the start of daylight-saving time, as in\n"
    "                         \"Last Sunday in March at 0200\"\n"
    "  --dst-off RULE         the end of daylight-saving time\n";

constexpr const char* kCalendarsHelp =
    "Usage: davok calendars [--refresh] [--from YYYY-MM-DD --to YYYY-MM-DD] [--dir DIR]\n"
    "                       [--holidays SET]\n"
    "\n"
    "Lists the calendars on servers that the holiday set of DAVOK.INI includes by URL\n"
    "(@include https://...), one per line: the URL, a tab, and how old its kept copy in\n"
    "$XDG_CACHE_HOME/davok (~/.cache/davok) is. With --refresh, fetches each of them now\n"
    "and says what the server gave; exit status 1 when one of them could not be fetched.\n"
    "\n"
    "Options:\n"
    "  --refresh              fetch every calendar now\n"
    "  --from YYYY-MM-DD      the period that a CalDAV collection is asked for; by\n"
    "  --to YYYY-MM-DD        default the current year\n"
    "  --dir DIR              read DAVOK.INI and DAVOK.HOL in DIR\n"
    "  --holidays SET         the holiday set in place of the one DAVOK.INI names\n";

constexpr const char* kSettingsHelp =
    "Usage: davok settings [--dir DIR] [KEY [VALUE]]\n"
    "\n"
    "Without a KEY, shows every key of DAVOK.INI as the program reads it, one KEY=VALUE\n"
    "per line; with a KEY, that key's value (the letter case of the key does not matter);\n"
    "with a KEY and a VALUE, writes that key as Options > Save does, into the user's copy\n"
    "of DAVOK.INI where the program keeps one.\n"
    "\n"
    "Options:\n"
    "  --dir DIR              read and write DAVOK.INI in DIR\n";

// The options that render and print share: the pages and the settings laid over DAVOK.INI.
constexpr const char* kPageOptions =
    "  --type TYPE            halfyear, month, week, monthbox or year (the twelve\n"
    "                         months on one page) (required)\n"
    "  --date YYYY-MM-DD      the date of the first page (required)\n"
    "  --pages N              N pages, 1 to 120: the page of --date, then the page of\n"
    "                         each next half year, month, week, month box or year\n"
    "  --first-month M        the month, 1 to 12, that year and half-year pages begin\n"
    "                         with (9: a school year from September); by default the\n"
    "                         FirstMonth key of DAVOK.INI, else 1\n"
    "  --title TEXT           the calendar title; without it each page gets the default\n"
    "                         title of its type\n"
    "  --dir DIR              read DAVOK.INI, DAVOK.LNG and DAVOK.HOL in DIR; by default\n"
    "                         each is the user's copy where there is one, else the\n"
    "                         program's (man davok, FILES)\n"
    "  --language NAME, --holidays SET, --time-zone N, --dst-on RULE, --dst-off RULE\n"
    "  --paint-sundays, --paint-saturdays, --paint-holidays, --print-quotes,\n"
    "  --print-week-numbers, --print-moons, --print-times, --use-dst,\n"
    "  --sundays-first 0|1    override that key of DAVOK.INI for this run\n";

constexpr const char* kRenderHelp =
    "Usage: davok render --type TYPE --date YYYY-MM-DD --output FILE [OPTIONS]\n"
    "\n"
    "Draws the calendar pages as the program's Preview and Save as PDF do. A PNG file gets\n"
    "the preview picture; with more than one page, NAME.png becomes NAME-01.png,\n"
    "NAME-02.png ... (three digits from 100 pages on). A PDF file gets the printed pages at\n"
    "600 dpi, all in one file.\n"
    "\n"
    "Options:\n";

constexpr const char* kRenderOptions =
    "  --output FILE          FILE.png or FILE.pdf (required)\n"
    "  --size WxH             the size of a PNG picture in pixels, each side 1 to 16384;\n"
    "                         by default 1024x768\n"
    "  --paper NAME           the paper of a PDF file: A4, A3, A5, Letter, Legal, Tabloid\n"
    "                         or a PWG media name (iso_a4_210x297mm); by default the\n"
    "                         default printer's paper, else the locale's\n";

constexpr const char* kPrintHelp =
    "Usage: davok print --type TYPE --date YYYY-MM-DD [OPTIONS]\n"
    "\n"
    "Prints the calendar pages as one print job, as the program's Print command does,\n"
    "inside the printable area of the paper on that printer. A printer or paper that does\n"
    "not exist is a bad value (exit status 2); nothing is printed then.\n"
    "A printer that asks for a password is asked on the terminal when standard input\n"
    "is one; otherwise the command fails at once. The whole job waits at most 20 s for a\n"
    "print server that does not answer.\n"
    "\n"
    "Options:\n";

constexpr const char* kPrintOptions =
    "  --printer NAME         the CUPS queue; by default the one that CUPS names as the\n"
    "                         default (lpoptions, LPDEST, PRINTER, the server's default)\n"
    "  --paper NAME           A4, A3, A5, Letter, Legal, Tabloid or a PWG media name\n"
    "                         (na_letter_8.5x11in); by default the printer's own paper\n"
    "  --copies N             the number of copies, 1 to 999\n";

}  // namespace

std::string CommandHelpText(std::string_view command)
{
    std::string text;
    if (command == "eval") text = kEvalHelp;
    if (command == "holidays") text = kHolidaysHelp;
    if (command == "moons") text = kMoonsHelp;
    if (command == "settings") text = kSettingsHelp;
    if (command == "calendars") text = kCalendarsHelp;
    if (command == "render") text = std::string(kRenderHelp) + kPageOptions + kRenderOptions;
    if (command == "print") text = std::string(kPrintHelp) + kPageOptions + kPrintOptions;
    if (text.empty()) return text;
    return text + "  --help                 show this text\n\n" + kExitStatus;
}

bool AsksForHelp(std::vector<OptionSpec> options, const std::vector<std::string>& arguments)
{
    options.push_back({"help", false});
    return ParseArguments(options, arguments).IsSet("help");
}

bool ShowHelpIfAsked(std::string_view command, const std::vector<OptionSpec>& options,
                     const std::vector<std::string>& arguments)
{
    const std::string text = CommandHelpText(command);
    if (text.empty() || !AsksForHelp(options, arguments)) return false;
    std::cout << text;
    return true;
}

}  // namespace app
