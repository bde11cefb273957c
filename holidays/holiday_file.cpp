#include "holidays/holiday_file.h"

#include <algorithm>
#include <limits>
#include <new>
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
constexpr const char* kOutOfMemory = "Out of memory while processing holidays";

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

// The years on either side of the period as well: their holidays may give a substitute
// day or a period that reaches into it, and take a working day that a substitute would
// otherwise have.
std::vector<int16_t> NeighbourYears(const HolidayRequest& request)
{
    std::vector<int16_t> years;
    if (request.Start.Year > std::numeric_limits<int16_t>::min())
        years.push_back(static_cast<int16_t>(request.Start.Year - 1));
    if (request.End.Year < std::numeric_limits<int16_t>::max())
        years.push_back(static_cast<int16_t>(request.End.Year + 1));
    return years;
}

// A day that the set gives, kept until the whole set is read so that "@omit" can still
// take it out. Only the days with InTable go into the table; the others are holidays
// outside the page that a substitute day must not land on.
struct SetDay {
    calc::Date Date;
    HolidayKind Kind = KindText;
    std::string Text;
    bool InTable = true;
    // A day of an included calendar, whose texts the table never drops; Id names its
    // occurrence.
    bool FromCalendar = false;
    std::string Id;
    bool Timed = false;
    int16_t Hour = 0;
    int16_t Minute = 0;
};

// A holiday on a weekend that a rule gives a day for; resolved when the set is read.
struct SubstituteRequest {
    calc::Date Holiday;
    HolidayKind Kind = KindText;
    std::string Text;
    SubstituteRule Rule;
};

// The sets being loaded, the outermost first, and what the included calendars skipped.
struct SetLoad {
    const HolidayRequest& Request;
    const std::vector<int16_t>& Years;
    const std::vector<int16_t>& Neighbours;
    HolidayTable& Table;
    std::vector<std::string> Chain;
    std::vector<std::string> Skipped;
    int Includes = 0;
    std::vector<SetDay> Days;
    std::vector<SubstituteRequest> Substitutes;
};

void AddSetDay(SetLoad& load, calc::Date date, HolidayKind kind, std::string_view text, bool inTable)
{
    SetDay day;
    day.Date = date;
    day.Kind = kind;
    day.Text = std::string(text);
    day.InTable = inTable;
    load.Days.push_back(std::move(day));
}

// The days from `start` to the day of the phrase after "through" (in the next year when
// it comes earlier in the year), at most kMaxPeriodDays of them.
void AddPeriod(SetLoad& load, calc::Date start, const std::string& through, HolidayKind kind, std::string_view text,
               std::vector<calc::Date>& added)
{
    MonthIteration iteration;
    DateExpressionResult end = EvaluateDateExpression(through, start.Year, iteration);
    if (end.Success && calc::DaysBetween(start, end.Date) < 0 && start.Year < std::numeric_limits<int16_t>::max()) {
        iteration = MonthIteration{};
        end = EvaluateDateExpression(through, static_cast<int16_t>(start.Year + 1), iteration);
    }
    if (!end.Success || calc::DaysBetween(start, end.Date) < 0) return;
    calc::Date day = start;
    for (int count = 0; count < kMaxPeriodDays; ++count) {
        if (std::find(added.begin(), added.end(), day) == added.end()) {
            added.push_back(day);
            if (InPeriod(day, load.Request)) AddSetDay(load, day, kind, text, true);
            else if (kind == KindHoliday) AddSetDay(load, day, kind, text, false);
        }
        const calc::Date next = calc::AddDays(day, 1);
        if (day == end.Date || next == day) break;
        day = next;
    }
}

// One entry line "text=phrase, type letter ...": its dates in the period go into the
// set's days, each date once, if the years after the type letter allow the year of the
// date. The neighbouring years give only periods, substitute days and the holidays that
// those must know; a fault is reported for the page's own years only, as before.
void LoadEntry(const std::string& line, SetLoad& load)
{
    const HolidayRequest& request = load.Request;
    const std::string& set = load.Chain.back();
    const std::size_t equals = line.find('=');
    const std::string_view text = std::string_view(line).substr(0, equals);
    std::string value = line.substr(equals + 1);
    // An entry without a phrase ("Note=") names no day and is no syntax error.
    if (value.empty()) return;
    std::replace(value.begin(), value.end(), ',', ' ');

    std::vector<calc::Date> added;
    std::vector<int16_t> years = load.Years;
    years.insert(years.end(), load.Neighbours.begin(), load.Neighbours.end());
    for (std::size_t y = 0; y < years.size(); ++y) {
        const bool ownYear = y < load.Years.size();
        MonthIteration iteration;
        do {
            const DateExpressionResult result = EvaluateDateExpression(value, years[y], iteration);
            if (result.SyntaxError) {
                if (ownYear) calc::RaiseUserError(EntryMessage("Syntax error in ", request, set, line));
                break;
            }
            if (!result.Success) continue;
            const std::size_t type = TypeOf(result.Rest);
            if (type == std::string_view::npos) {
                if (ownYear) calc::RaiseUserError(EntryMessage("Invalid holiday type in ", request, set, line));
                break;
            }
            const HolidayKind kind = kTypeKinds[type];
            const EntryWords words = ReadEntryWords(std::string_view(result.Rest).substr(1));
            if (!AppliesIn(words.Years, result.Date.Year)) continue;
            if (!words.Through.empty()) {
                AddPeriod(load, result.Date, words.Through, kind, text, added);
                continue;
            }
            if (std::find(added.begin(), added.end(), result.Date) != added.end()) continue;
            const bool moves = RuleMoves(words.Substitute, result.Date);
            const bool movedAway = moves && words.Substitute.Kind == SubstituteRule::Instead;
            if (ownYear && InPeriod(result.Date, request)) {
                added.push_back(result.Date);
                AddSetDay(load, result.Date, movedAway ? KindText : kind, text, true);
            } else if (kind == KindHoliday && !movedAway) {
                added.push_back(result.Date);
                AddSetDay(load, result.Date, kind, text, false);
            } else if (moves) {
                added.push_back(result.Date);
            }
            if (moves) load.Substitutes.push_back({result.Date, kind, std::string(text), words.Substitute});
        } while (iteration.Active);
    }
}

// The entry lines of the first section named `section` and, when `withIncludes`, its
// include lines, trimmed, in file order. False when there is no such section.
bool ReadSetLines(const std::string& path, const std::string& section, bool withIncludes,
                  std::vector<std::string>& lines)
{
    platform::TextFileReader file(path);
    if (file.Size() > calc::kMaxHolidayFileBytes)
        calc::RaiseUserError(path + " is larger than " + std::to_string(calc::kMaxHolidayFileBytes / (1024 * 1024)) +
                             " MB");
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
        std::string omitted;
        if (entry.find('=') != std::string_view::npos ||
            (withIncludes && (ParseIncludeLine(entry, include) || ParseOmitLine(entry, omitted))))
            lines.emplace_back(entry);
    }
    return true;
}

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
    calendars::CalendarDays days;
    try {
        path = include.Url ? request.KeptCopy(source) : IncludedPath(request.FilePath, include.Target);
        days = calendars::ReadCalendarDays(path, request.Start, request.End, request.Clock);
    } catch (const calendars::CalendarError& error) {
        std::string what = error.what();
        if (include.Url && what.find(source) == std::string::npos) what += kCarriageReturn + ("the copy of " + source);
        calc::RaiseUserError(EntryMessage(what + kCarriageReturn + "included in ", request, set, line));
    }
    load.Days.reserve(load.Days.size() + days.Days.size());
    for (calendars::CalendarDay& day : days.Days) {
        SetDay added;
        added.Date = day.Date;
        added.Kind = kind;
        added.Text = std::move(day.Text);
        added.FromCalendar = true;
        added.Id = std::move(day.Id);
        added.Timed = day.Timed;
        added.Hour = day.Hour;
        added.Minute = day.Minute;
        load.Days.push_back(std::move(added));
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

// "@omit NAME": the days of that text that this set's lines before it gave, its
// substitute days with them.
void Omit(const std::string& name, std::size_t firstDay, std::size_t firstSubstitute, SetLoad& load)
{
    const auto named = [&](const auto& item) { return item.Text == name; };
    load.Days.erase(std::remove_if(load.Days.begin() + static_cast<std::ptrdiff_t>(firstDay), load.Days.end(), named),
                    load.Days.end());
    load.Substitutes.erase(std::remove_if(load.Substitutes.begin() + static_cast<std::ptrdiff_t>(firstSubstitute),
                                          load.Substitutes.end(), named),
                           load.Substitutes.end());
}

void LoadSetLines(const std::vector<std::string>& lines, SetLoad& load)
{
    const std::size_t firstDay = load.Days.size();
    const std::size_t firstSubstitute = load.Substitutes.size();
    IncludeLine include;
    std::string omitted;
    for (const std::string& line : lines) {
        if (ParseOmitLine(line, omitted)) {
            Omit(omitted, firstDay, firstSubstitute, load);
            continue;
        }
        if (!ParseIncludeLine(line, include)) {
            LoadEntry(line, load);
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

// The calendars' texts move into the table: what follows needs only the days' dates and kinds.
void FillTable(SetLoad& load)
{
    for (SetDay& day : load.Days) {
        if (!day.InTable) continue;
        if (day.FromCalendar)
            load.Table.AddCalendarText(day.Date, day.Kind, {std::move(day.Text), std::move(day.Id)}, day.Timed,
                                       day.Hour, day.Minute);
        else
            load.Table.AddHoliday(day.Date, day.Kind, day.Text);
    }
}

// The days that stand in for holidays on a weekend, the earliest holiday first, so that
// Christmas on a Saturday takes the Monday and Boxing Day on the Sunday the Tuesday.
void AddSubstitutes(SetLoad& load)
{
    if (load.Substitutes.empty()) return;
    std::vector<calc::Date> holidays;
    for (const SetDay& day : load.Days)
        if (day.Kind == KindHoliday) holidays.push_back(day.Date);
    const auto isHoliday = [&](calc::Date date) {
        return std::find(holidays.begin(), holidays.end(), date) != holidays.end();
    };
    std::stable_sort(load.Substitutes.begin(), load.Substitutes.end(),
                     [](const SubstituteRequest& a, const SubstituteRequest& b) {
                         return calc::DaysBetween(a.Holiday, b.Holiday) > 0;
                     });
    for (const SubstituteRequest& substitute : load.Substitutes) {
        calc::Date day;
        if (!SubstituteDay(substitute.Rule, substitute.Holiday, isHoliday, day)) continue;
        if (substitute.Kind == KindHoliday) holidays.push_back(day);
        if (!InPeriod(day, load.Request)) continue;
        std::string text = substitute.Text;
        if (!substitute.Rule.Marker.empty()) text += (text.empty() ? "" : " ") + substitute.Rule.Marker;
        load.Table.AddHoliday(day, substitute.Kind, text);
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
    const std::vector<int16_t> neighbours = NeighbourYears(request);
    SetLoad load{request, years, neighbours, table, {request.SetName}, {}, 0, {}, {}};
    try {
        try {
            LoadSetLines(lines, load);
        } catch (const calc::EUserError&) {
            // The days read before the faulty line stay in the table.
            FillTable(load);
            throw;
        }
        FillTable(load);
        AddSubstitutes(load);
    } catch (const std::bad_alloc&) {
        calc::RaiseUserError(kOutOfMemory);
    }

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
