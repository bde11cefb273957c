#include "holidays/holiday_file.h"

#include <algorithm>
#include <string_view>

#include "calc/limits.h"
#include "calc/user_error.h"
#include "holidays/calendar_url.h"
#include "holidays/date_expression.h"
#include "holidays/entry_years.h"
#include "holidays/set_include.h"
#include "platform/text.h"
#include "platform/text_file.h"

namespace holidays {
namespace {

// The lines of a message are separated by carriage returns; whoever shows the message
// turns them into line breaks.
constexpr char kCarriageReturn = '\r';
constexpr std::string_view kVisibleZeroByte = "<NUL>";
// In the order of kTypeKinds, lower-cased: the letter is matched without regard to case.
constexpr std::string_view kTypeLetters = "hts";
constexpr HolidayKind kTypeKinds[] = {KindHoliday, KindText, KindSaturday};
constexpr int kSaturday = 6;
constexpr int kSunday = 7;

// The name of the section that `line` opens, or false when it opens none: "[", the name
// and "]", with blanks and tabs allowed around each.
bool SectionName(std::string_view line, std::string_view& name)
{
    line = platform::TrimBlanks(line);
    if (line.size() < 2 || line.front() != '[' || line.back() != ']') return false;
    name = platform::TrimBlanks(line.substr(1, line.size() - 2));
    return true;
}

// "<what><holiday file>", an empty line, "[<set>]" and the line.
std::string EntryMessage(std::string_view what, const HolidayRequest& request, const std::string& set,
                         const std::string& line)
{
    std::string message(what);
    message += request.FilePath;
    message += kCarriageReturn;
    message += kCarriageReturn;
    message += '[';
    message += set;
    message += ']';
    message += kCarriageReturn;
    // A zero byte would end the message wherever it is shown as a C string.
    for (const char c : line) {
        if (c == '\0') message += kVisibleZeroByte;
        else message += c;
    }
    return message;
}

// The index in kTypeKinds of the type letter that opens `rest`, or npos.
std::size_t TypeOf(std::string_view rest)
{
    if (rest.empty()) return std::string_view::npos;
    return kTypeLetters.find(static_cast<char>(platform::FoldAsciiCase(rest.front())));
}

bool InPeriod(calc::Date date, const HolidayRequest& request)
{
    return calc::DaysBetween(request.Start, date) >= 0 && calc::DaysBetween(date, request.End) >= 0;
}

// The years for which every entry is evaluated: the job's year first, then each other
// year that the period reaches into, so that a page over a year end shows the days of
// both years.
std::vector<int16_t> YearsToEvaluate(const HolidayRequest& request)
{
    std::vector<int16_t> years{request.JobYear};
    for (int year = request.Start.Year; year <= request.End.Year; ++year)
        if (year != request.JobYear) years.push_back(static_cast<int16_t>(year));
    return years;
}

// One entry line "text=phrase, type letter ...": its dates in the period go into the
// table, each date once, if the years after the type letter allow the year of the date.
void LoadEntry(const std::string& line, const std::vector<int16_t>& years, const HolidayRequest& request,
               const std::string& set, HolidayTable& table)
{
    const std::size_t equals = line.find('=');
    const std::string_view text = std::string_view(line).substr(0, equals);
    std::string value = line.substr(equals + 1);
    // An entry without a phrase ("Note=") names no day and is no syntax error.
    if (value.empty()) return;
    std::replace(value.begin(), value.end(), ',', ' ');

    std::vector<calc::Date> added;
    for (const int16_t year : years) {
        MonthIteration iteration;
        do {
            const DateExpressionResult result = EvaluateDateExpression(value, year, iteration);
            if (result.SyntaxError) calc::RaiseUserError(EntryMessage("Syntax error in ", request, set, line));
            if (!result.Success) continue;
            const std::size_t type = TypeOf(result.Rest);
            if (type == std::string_view::npos)
                calc::RaiseUserError(EntryMessage("Invalid holiday type in ", request, set, line));
            if (!InPeriod(result.Date, request)) continue;
            if (!AppliesIn(ReadEntryYears(std::string_view(result.Rest).substr(1)), result.Date.Year)) continue;
            if (std::find(added.begin(), added.end(), result.Date) != added.end()) continue;
            added.push_back(result.Date);
            table.AddHoliday(result.Date, kTypeKinds[type], text);
        } while (iteration.Active);
    }
}

// The entry lines of the first section named `section` and, when `withIncludes`, its
// include lines, trimmed, in file order. False when there is no such section.
bool ReadSetLines(const std::string& path, const std::string& section, bool withIncludes,
                  std::vector<std::string>& lines)
{
    platform::TextFileReader file(path);
    std::string line;
    bool found = false;
    while (!found && file.ReadLine(line, calc::kMaxTextLength)) {
        std::string_view name;
        found = SectionName(line, name) && platform::EqualIgnoringCase(name, section);
    }
    if (!found) return false;
    IncludeLine include;
    while (file.ReadLine(line, calc::kMaxTextLength)) {
        std::string_view name;
        if (SectionName(line, name)) break;
        const std::string_view entry = platform::TrimBlanks(line);
        if (entry.find('=') != std::string_view::npos || (withIncludes && ParseIncludeLine(entry, include)))
            lines.emplace_back(entry);
    }
    return true;
}

// The sets being loaded, the outermost first, and what the included calendars skipped.
struct SetLoad {
    const HolidayRequest& Request;
    const std::vector<int16_t>& Years;
    HolidayTable& Table;
    std::vector<std::string> Chain;
    std::vector<std::string> Skipped;
    int Includes = 0;
};

void LoadSetLines(const std::vector<std::string>& lines, SetLoad& load);

void IncludeCalendar(const IncludeLine& include, const std::string& line, SetLoad& load)
{
    const HolidayRequest& request = load.Request;
    const std::string& set = load.Chain.back();
    std::string path;
    std::string source;  // the URL that a message names beside the kept copy
    if (include.Url) {
        CalendarUrl url;
        std::string reason;
        if (!ParseCalendarUrl(include.Target, url, reason))
            calc::RaiseUserError(EntryMessage(reason + kCarriageReturn + "included in ", request, set, line));
        if (!request.KeptCopy)
            calc::RaiseUserError(EntryMessage(url.Url + " is not fetched here" + kCarriageReturn + "included in ",
                                              request, set, line));
        source = url.Url;
    }
    HolidayKind kind = KindText;
    if (include.TypeLetter != 0) {
        const std::size_t type = TypeOf(std::string_view(&include.TypeLetter, 1));
        if (type == std::string_view::npos)
            calc::RaiseUserError(EntryMessage("Invalid holiday type in ", request, set, line));
        kind = kTypeKinds[type];
    }
    CalendarDays days;
    try {
        path = include.Url ? request.KeptCopy(source) : IncludedPath(request.FilePath, include.Target);
        days = ReadCalendarDays(path, request.Start, request.End, request.Clock);
    } catch (const CalendarError& error) {
        std::string what = error.what();
        if (include.Url && what.find(source) == std::string::npos) what += kCarriageReturn + ("the copy of " + source);
        calc::RaiseUserError(EntryMessage(what + kCarriageReturn + "included in ", request, set, line));
    }
    for (const CalendarDay& day : days.Days) {
        if (day.Timed)
            load.Table.AddTimedText(day.Date, kind, day.Hour, day.Minute, day.Text);
        else
            load.Table.AddHoliday(day.Date, kind, day.Text);
    }
    // A calendar included twice reports its skipped events once.
    for (std::string& skipped : days.Skipped)
        if (std::find(load.Skipped.begin(), load.Skipped.end(), skipped) == load.Skipped.end())
            load.Skipped.push_back(std::move(skipped));
}

// Another set of the same file, with its own kinds; a type letter is not looked at.
void IncludeSet(const IncludeLine& include, const std::string& line, SetLoad& load)
{
    const HolidayRequest& request = load.Request;
    const std::string& set = load.Chain.back();
    for (const std::string& open : load.Chain)
        if (platform::EqualIgnoringCase(open, include.Target))
            calc::RaiseUserError(EntryMessage("A set includes itself in ", request, set, line));
    if (static_cast<int>(load.Chain.size()) > calc::kMaxIncludeDepth)
        calc::RaiseUserError(EntryMessage("Includes nested too deep in ", request, set, line));
    std::vector<std::string> lines;
    bool found = false;
    try {
        found = ReadSetLines(request.FilePath, include.Target, true, lines);
    } catch (const platform::IoError&) {
        found = false;
    }
    if (!found) calc::RaiseUserError(EntryMessage("No set of that name to include in ", request, set, line));
    load.Chain.push_back(include.Target);
    LoadSetLines(lines, load);
    load.Chain.pop_back();
}

void LoadSetLines(const std::vector<std::string>& lines, SetLoad& load)
{
    IncludeLine include;
    for (const std::string& line : lines) {
        if (!ParseIncludeLine(line, include)) {
            LoadEntry(line, load.Years, load.Request, load.Chain.back(), load.Table);
            continue;
        }
        if (++load.Includes > calc::kMaxIncludes)
            calc::RaiseUserError(EntryMessage("Too many include lines in ", load.Request, load.Chain.back(), line));
        if (include.Calendar || include.Url)
            IncludeCalendar(include, line, load);
        else
            IncludeSet(include, line, load);
    }
}

// Appends the URLs of the set's lines and of the sets they include to `urls`.
// As loading does, it follows at most kMaxIncludes include lines in all.
void CollectUrls(const std::string& path, const std::string& set, std::vector<std::string>& chain,
                 std::vector<std::string>& urls, int& followed)
{
    std::vector<std::string> lines;
    try {
        if (!ReadSetLines(path, set, true, lines)) return;
    } catch (const platform::IoError&) {
        return;
    }
    chain.push_back(set);
    IncludeLine include;
    for (const std::string& line : lines) {
        if (!ParseIncludeLine(line, include)) continue;
        if (++followed > calc::kMaxIncludes) break;
        if (include.Url) {
            CalendarUrl url;
            std::string reason;
            if (ParseCalendarUrl(include.Target, url, reason) &&
                std::find(urls.begin(), urls.end(), url.Url) == urls.end())
                urls.push_back(url.Url);
            continue;
        }
        if (include.Calendar || static_cast<int>(chain.size()) > calc::kMaxIncludeDepth) continue;
        const bool open = std::any_of(chain.begin(), chain.end(), [&](const std::string& name) {
            return platform::EqualIgnoringCase(name, include.Target);
        });
        if (!open) CollectUrls(path, include.Target, chain, urls, followed);
    }
    chain.pop_back();
}

}  // namespace

std::vector<std::string> IncludedCalendarUrls(const std::string& path, const std::string& setName)
{
    std::vector<std::string> chain;
    std::vector<std::string> urls;
    int followed = 0;
    CollectUrls(path, setName, chain, urls, followed);
    return urls;
}

bool ReadHolidaySection(const std::string& path, const std::string& section, std::vector<std::string>& lines)
{
    return ReadSetLines(path, section, false, lines);
}

std::vector<std::string> LoadHolidays(const HolidayRequest& request, HolidayTable& table)
{
    std::vector<std::string> lines;
    try {
        ReadSetLines(request.FilePath, request.SetName, true, lines);
    } catch (const platform::IoError&) {
        // A missing or unreadable file gives the entries read so far, without a message.
    }

    const std::vector<int16_t> years = YearsToEvaluate(request);
    SetLoad load{request, years, table, {request.SetName}, {}};
    LoadSetLines(lines, load);

    if (!request.PaintSaturdays && !request.PaintSundays) return load.Skipped;
    if (calc::DaysBetween(request.Start, request.End) < 0) return load.Skipped;
    for (calc::Date date = request.Start;;) {
        const int weekday = calc::DayOfWeek(date);
        if (request.PaintSaturdays && weekday == kSaturday) table.AddHoliday(date, KindSaturday, {});
        if (request.PaintSundays && weekday == kSunday) table.AddHoliday(date, KindHoliday, {});
        const calc::Date next = calc::AddDays(date, 1);
        // AddDays stops at the end of the 16-bit calendar.
        if (next == date || calc::DaysBetween(next, request.End) < 0) break;
        date = next;
    }
    return load.Skipped;
}

}  // namespace holidays
