#include "cli/job_request.h"

#include <sys/stat.h>

#include <algorithm>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>

#include "cli/command_line.h"
#include "cli/program_path.h"
#include "calc/limits.h"
#include "holidays/holiday_file.h"
#include "platform/text.h"
#include "shell/language.h"
#include "shell/program_files.h"
#include "shell/settings.h"

namespace app {
namespace {

// In the order of the main window's calendar-type group, counted from 1 as PrintOptions::CalendarType,
// and then the year on one page, which the print dialogs offer.
constexpr const char* kCalendarTypeNames[] = {"halfyear", "month", "week", "monthbox", "year"};
constexpr int kFirstMonthOfYear = 1;
constexpr int kLastMonthOfYear = 12;

// The options that override a key of the settings file for one run, named after the key.
struct BoolOverride {
    const char* Option;
    bool PrintOptions::*Member;
};
constexpr BoolOverride kBoolOverrides[] = {
    {"paint-sundays", &PrintOptions::PaintSundays},     {"paint-saturdays", &PrintOptions::PaintSaturdays},
    {"paint-holidays", &PrintOptions::PaintHolidays},   {"print-quotes", &PrintOptions::PrintQuotes},
    {"print-week-numbers", &PrintOptions::PrintWeekNumbers}, {"print-moons", &PrintOptions::PrintMoons},
    {"print-times", &PrintOptions::PrintTimes},         {"use-dst", &PrintOptions::UseDST},
    {"sundays-first", &PrintOptions::SundaysFirst},
};
struct TextOverride {
    const char* Option;
    std::string& (*Member)(Settings& settings);
};
constexpr TextOverride kTextOverrides[] = {
    {"dst-on", [](Settings& s) -> std::string& { return s.DSTOn; }},
    {"dst-off", [](Settings& s) -> std::string& { return s.DSTOff; }},
    {"language", [](Settings& s) -> std::string& { return s.Options.Language; }},
    {"holidays", [](Settings& s) -> std::string& { return s.Options.Holidays; }},
};

int16_t CalendarTypeOf(const std::string& name)
{
    for (int i = 0; i < static_cast<int>(std::size(kCalendarTypeNames)); ++i)
        if (name == kCalendarTypeNames[i]) return static_cast<int16_t>(i + 1);
    throw UsageError{"--type: '" + name + "' is not halfyear, month, week, monthbox or year"};
}

bool IsDirectory(const std::string& path)
{
    struct stat status {};
    return !path.empty() && stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The entry that the option list of `names` selects for `storedName`; empty when the list is.
std::string SelectedName(std::vector<std::string> names, const std::string& storedName)
{
    const OptionList list = MakeOptionList(std::move(names), storedName);
    return list.Selected >= 0 ? list.Entries[list.Selected] : std::string();
}

// The set to print: the stored one as the Options dialog would pick it; a set named with
// --holidays is that set even when [Sections] does not list it, and never another one.
std::string HolidaySetOf(const ParsedArguments& parsed, const std::string& holidayFilePath, const std::string& stored)
{
    std::vector<std::string> names = ReadHolidaySetNames(holidayFilePath);
    if (!parsed.IsSet("holidays") || stored.empty() ||
        std::any_of(names.begin(), names.end(), [&](const std::string& n) { return platform::EqualIgnoringCase(n, stored); }))
        return SelectedName(std::move(names), stored);
    std::vector<std::string> lines;
    bool found = false;
    try {
        found = holidays::ReadHolidaySection(holidayFilePath, stored, lines);
    } catch (const platform::IoError&) {
        found = false;
    }
    if (!found) throw UsageError{"--holidays: no holiday set '" + stored + "' in " + holidayFilePath};
    return stored;
}

}  // namespace

ProgramFiles JobFilesOf(const ParsedArguments& parsed)
{
    if (!parsed.IsSet("dir")) {
        if (const auto own = ExecutableDirectory()) return ProgramFilesOf(*own);
        throw UsageError{"cannot find the program's own directory; name one with --dir"};
    }
    const std::string dir = parsed.Value("dir");
    if (!IsDirectory(dir)) throw UsageError{"--dir: '" + dir + "' is not a directory"};
    return ProgramFilesIn(dir);
}

void SayUntrustedFiles(const ProgramFiles& files)
{
    for (const std::string& message : UntrustedFiles(files)) std::cerr << message << '\n';
}

Settings SettingsOf(const ParsedArguments& parsed)
{
    const ProgramFiles files = JobFilesOf(parsed);
    SayUntrustedFiles(files);
    return LoadSettings(FileToRead(files, UserFile::Settings));
}

std::vector<OptionSpec> JobOptions()
{
    std::vector<OptionSpec> options = {{"type", true}, {"date", true},      {"title", true},
                                       {"dir", true},  {"time-zone", true}, {"pages", true},
                                       {"first-month", true}};
    for (const auto& o : kBoolOverrides) options.push_back({o.Option, true});
    for (const auto& o : kTextOverrides) options.push_back({o.Option, true});
    return options;
}

std::vector<OptionSpec> RenderCommandOptions()
{
    std::vector<OptionSpec> options = JobOptions();
    options.insert(options.end(), {{"output", true}, {"size", true}, {"paper", true}});
    return options;
}

std::vector<OptionSpec> PrintCommandOptions()
{
    std::vector<OptionSpec> options = JobOptions();
    options.insert(options.end(), {{"printer", true}, {"paper", true}, {"copies", true}});
    return options;
}

HolidaySetChoice JobHolidaySetOf(const ParsedArguments& parsed)
{
    const ProgramFiles files = JobFilesOf(parsed);
    const Settings settings = LoadSettings(FileToRead(files, UserFile::Settings));
    HolidaySetChoice choice;
    choice.FilePath = FileToRead(files, UserFile::Holidays);
    const std::string stored = parsed.IsSet("holidays") ? parsed.Value("holidays") : settings.Options.Holidays;
    choice.SetName = SelectedName(ReadHolidaySetNames(choice.FilePath), stored);
    return choice;
}

PrintRequest JobRequestOf(const ParsedArguments& parsed)
{
    const ProgramFiles files = JobFilesOf(parsed);
    SayUntrustedFiles(files);
    Settings settings = LoadSettings(FileToRead(files, UserFile::Settings));
    for (const auto& o : kBoolOverrides)
        if (parsed.IsSet(o.Option))
            settings.Options.*o.Member = ParseNumber("--" + std::string(o.Option), parsed.Value(o.Option), 0, 1) != 0;
    for (const auto& o : kTextOverrides)
        if (parsed.IsSet(o.Option)) o.Member(settings) = parsed.Value(o.Option);
    if (parsed.IsSet("time-zone"))
        settings.Options.TimeZone = ParseNumber("--time-zone", parsed.Value("time-zone"), kMinTimeZone, kMaxTimeZone);
    const calc::Date date = ParseDate("--date", RequiredValue(parsed, "date"));
    settings.Options.CalendarType = CalendarTypeOf(RequiredValue(parsed, "type"));
    if (parsed.IsSet("first-month"))
        settings.Options.FirstMonth = ParseNumber("--first-month", parsed.Value("first-month"), kFirstMonthOfYear,
                                                  kLastMonthOfYear);
    settings.CalendarTitle = parsed.Value("title");

    PrintRequest request = PrintRequestOf(settings, date);
    if (parsed.IsSet("pages")) request.PageCount = ParseNumber("--pages", parsed.Value("pages"), 1, calc::kMaxJobPages);
    request.LanguageFilePath = FileToRead(files, UserFile::Languages);
    request.HolidayFilePath = FileToRead(files, UserFile::Holidays);
    request.Options.Language = SelectedName(ReadLanguageNames(request.LanguageFilePath), settings.Options.Language);
    request.Options.Holidays = HolidaySetOf(parsed, request.HolidayFilePath, settings.Options.Holidays);
    request.Notice = [](const std::string& line) { std::cerr << "davok: " << line << '\n'; };
    return request;
}

}  // namespace app
