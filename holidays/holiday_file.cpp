#include "holidays/holiday_file.h"

#include <algorithm>
#include <string_view>

#include "calc/limits.h"
#include "calc/user_error.h"
#include "holidays/date_expression.h"
#include "platform/text_file.h"

namespace holidays {
namespace {

constexpr char kCarriageReturn = '\r';
constexpr std::string_view kTypeLetters = "HTS";
constexpr HolidayKind kTypeKinds[] = {KindHoliday, KindText, KindSaturday};
constexpr int kSaturday = 6;
constexpr int kSunday = 7;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

char ToLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

char ToUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Equal when only the letter case of A to Z differs.
bool SameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return ToLower(x) == ToLower(y); });
}

bool IsSectionHeader(std::string_view trimmed)
{
    return !trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']';
}

// The name of the section that `line` opens, or false when it opens none: "[", the name
// and "]", with blanks and tabs allowed around each.
bool SectionName(std::string_view line, std::string_view& name)
{
    line = TrimLeft(line);
    if (line.empty() || line.front() != '[') return false;
    line = Trim(line.substr(1));
    if (line.empty() || line.back() != ']') return false;
    line.remove_suffix(1);
    name = TrimRight(line);
    return true;
}

std::string EntryMessage(std::string_view what, const HolidayRequest& request, const std::string& line)
{
    std::string message(what);
    message += request.FilePath;
    message += kCarriageReturn;
    message += kCarriageReturn;
    message += '[';
    message += request.SetName;
    message += ']';
    message += kCarriageReturn;
    message += line;
    return message;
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
// table, each date once.
void LoadEntry(const std::string& line, const std::vector<int16_t>& years, const HolidayRequest& request,
               HolidayTable& table)
{
    const std::size_t equals = line.find('=');
    const std::string_view text = std::string_view(line).substr(0, equals);
    std::string value = line.substr(equals + 1);
    if (value.empty()) return;
    std::replace(value.begin(), value.end(), ',', ' ');

    std::vector<calc::Date> added;
    for (const int16_t year : years) {
        MonthIteration iteration;
        do {
            const DateExpressionResult result = EvaluateDateExpression(value, year, iteration);
            if (result.SyntaxError) calc::RaiseUserError(EntryMessage("Syntax error in ", request, line));
            if (!result.Success) continue;
            const std::size_t type =
                result.Rest.empty() ? std::string_view::npos : kTypeLetters.find(ToUpper(result.Rest.front()));
            if (type == std::string_view::npos)
                calc::RaiseUserError(EntryMessage("Invalid holiday type in ", request, line));
            if (!InPeriod(result.Date, request)) continue;
            if (std::find(added.begin(), added.end(), result.Date) != added.end()) continue;
            added.push_back(result.Date);
            table.AddHoliday(result.Date, kTypeKinds[type], text);
        } while (iteration.Active);
    }
}

}  // namespace

void ReadHolidaySection(const std::string& path, const std::string& section, std::vector<std::string>& lines)
{
    platform::TextFileReader file(path);
    std::string line;
    bool found = false;
    while (!found && file.ReadLine(line, calc::kMaxTextLength)) {
        std::string_view name;
        found = SectionName(line, name) && SameName(name, section);
    }
    if (!found) return;
    while (file.ReadLine(line, calc::kMaxTextLength)) {
        const std::string_view entry = Trim(line);
        if (IsSectionHeader(entry)) break;
        if (entry.find('=') != std::string_view::npos) lines.emplace_back(entry);
    }
}

void LoadHolidays(const HolidayRequest& request, HolidayTable& table)
{
    std::vector<std::string> lines;
    try {
        ReadHolidaySection(request.FilePath, request.SetName, lines);
    } catch (const platform::IoError&) {
        // A missing or unreadable file gives the entries read so far, without a message.
    }

    const std::vector<int16_t> years = YearsToEvaluate(request);
    for (const std::string& line : lines) LoadEntry(line, years, request, table);

    if (!request.PaintSaturdays && !request.PaintSundays) return;
    if (calc::DaysBetween(request.Start, request.End) < 0) return;
    for (calc::Date date = request.Start;;) {
        const int weekday = calc::DayOfWeek(date);
        if (request.PaintSaturdays && weekday == kSaturday) table.AddHoliday(date, KindSaturday, {});
        if (request.PaintSundays && weekday == kSunday) table.AddHoliday(date, KindHoliday, {});
        const calc::Date next = calc::AddDays(date, 1);
        // AddDays stops at the end of the 16-bit calendar.
        if (next == date || calc::DaysBetween(next, request.End) < 0) break;
        date = next;
    }
}

}  // namespace holidays
