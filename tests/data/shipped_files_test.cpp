// The files that ship in data/: the settings, language and holiday files that a first
// start reads. They are read here as the program reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "shell/language.h"
#include "shell/print_job.h"
#include "shell/settings.h"
#include "calc/dates.h"
#include "holidays/date_expression.h"
#include "holidays/entry_years.h"
#include "holidays/holiday_file.h"
#include "holidays/set_include.h"
#include "platform/ini_file.h"
#include "recording_canvas.h"

namespace {

const std::string kDataDir = DAVOK_SHIPPED_DATA;
const std::string kSettingsFile = kDataDir + "/DAVOK.INI";
const std::string kLanguageFile = kDataDir + "/DAVOK.LNG";
const std::string kHolidayFile = kDataDir + "/DAVOK.HOL";

constexpr int16_t kFirstYear = 1900;
constexpr int16_t kLastYear = 2100;
// What fits beside a moon time on a half-year page and within the rule of a month box,
// the narrowest places a text is printed.
constexpr std::size_t kLongestEntryText = 24;

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& path)
{
    std::istringstream in(ReadBytes(path));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The number of characters, or nothing when `text` is not well-formed UTF-8.
std::optional<std::size_t> Utf8Length(const std::string& text)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++chars) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t size = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
        if (size == 0 || i + size > text.size()) return std::nullopt;
        for (std::size_t k = 1; k < size; ++k)
            if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return std::nullopt;
        i += size;
    }
    return chars;
}

// The section names of an INI file, in file order, as the headers write them.
std::vector<std::string> SectionNames(const std::string& path)
{
    std::vector<std::string> names;
    for (const std::string& raw : Lines(path)) {
        const std::string line = Trimmed(raw);
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']')
            names.push_back(Trimmed(line.substr(1, line.size() - 2)));
    }
    return names;
}

// Every shipped file is UTF-8 without a byte-order mark, with LF line ends and a line
// end after its last line, so that any editor shows and saves it alike.
TEST(ShippedFilesTest, AreUtf8WithLfLineEnds)
{
    for (const std::string& path : {kSettingsFile, kLanguageFile, kHolidayFile}) {
        SCOPED_TRACE(path);
        const std::string bytes = ReadBytes(path);
        ASSERT_FALSE(bytes.empty());
        EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u) << "byte-order mark";
        EXPECT_EQ(bytes.find('\r'), std::string::npos);
        EXPECT_EQ(bytes.back(), '\n');
        EXPECT_TRUE(Utf8Length(bytes).has_value());
    }
}

// ---- DAVOK.INI

// The file holds every key of the settings, in the order the program writes them.
TEST(ShippedSettingsTest, HoldsEveryKeyInOrder)
{
    EXPECT_EQ(platform::ReadIniKeyNames(kSettingsFile, "DAVOK"),
              (std::vector<std::string>{"PaintSundays", "PaintSaturdays", "PaintHolidays", "PrintQuotes",
                                        "PrintWeekNumbers", "PrintMoons", "PrintTimes", "UseDST", "TimeZone",
                                        "DSTOn", "DSTOff", "SundaysFirst", "Language", "Holidays",
                                        "CalendarTitle", "CalendarType", "Editor", "Viewer"}));
}

// The built-in defaults but for the language, the holiday set and the end of summer time;
// the editor and the viewer are the desktop's opener.
TEST(ShippedSettingsTest, ReadAsTheDefaultsWithCentralEuropeanTimeEnglishAndTheChristianFeasts)
{
    const app::Settings read = app::LoadSettings(kSettingsFile);
    const app::PrintOptions defaults;
    EXPECT_EQ(read.Options.PaintSundays, defaults.PaintSundays);
    EXPECT_EQ(read.Options.PaintSaturdays, defaults.PaintSaturdays);
    EXPECT_EQ(read.Options.PaintHolidays, defaults.PaintHolidays);
    EXPECT_EQ(read.Options.PrintQuotes, defaults.PrintQuotes);
    EXPECT_EQ(read.Options.PrintWeekNumbers, defaults.PrintWeekNumbers);
    EXPECT_EQ(read.Options.PrintMoons, defaults.PrintMoons);
    EXPECT_EQ(read.Options.PrintTimes, defaults.PrintTimes);
    EXPECT_EQ(read.Options.UseDST, defaults.UseDST);
    EXPECT_EQ(read.Options.TimeZone, 1);
    EXPECT_EQ(read.DSTOn, "Last Sunday in March at 0200");
    EXPECT_EQ(read.DSTOff, "Last Sunday in October at 0200");
    EXPECT_EQ(read.Options.SundaysFirst, defaults.SundaysFirst);
    EXPECT_EQ(read.Options.Language, "English");
    EXPECT_EQ(read.Options.Holidays, "Christian feasts");
    EXPECT_EQ(read.CalendarTitle, "");
    EXPECT_EQ(read.Options.CalendarType, defaults.CalendarType);
    EXPECT_EQ(read.Editor, "xdg-open");
    EXPECT_EQ(read.Viewer, "xdg-open");
}

// The option lists select the stored names themselves, not their first entries.
TEST(ShippedSettingsTest, NameALanguageAndASetThatTheFilesHold)
{
    const app::Settings read = app::LoadSettings(kSettingsFile);
    const app::OptionList languages = app::MakeOptionList(app::ReadLanguageNames(kLanguageFile), read.Options.Language);
    const app::OptionList sets = app::MakeOptionList(app::ReadHolidaySetNames(kHolidayFile), read.Options.Holidays);
    ASSERT_GE(languages.Selected, 0);
    ASSERT_GE(sets.Selected, 0);
    EXPECT_EQ(languages.Entries[languages.Selected], "English");
    EXPECT_EQ(sets.Entries[sets.Selected], "Christian feasts");
}

// A first print with the shipped files, as the program runs it: a month page in English
// with the default set's feast and the moon times in summer time until late October
// (the full moon of 17 October 2024 at 11:26 UT is 13:26 in Central European summer time).
TEST(ShippedSettingsTest, FirstMonthPageHasEnglishNamesTheFeastsAndSummerTimeMoons)
{
    const app::Settings settings = app::LoadSettings(kSettingsFile);
    app::PrintRequest request;
    request.JobDate = {2024, 10, 10};
    request.LanguageFilePath = kLanguageFile;
    request.HolidayFilePath = kHolidayFile;
    request.DSTOn = settings.DSTOn;
    request.DSTOff = settings.DSTOff;
    request.Options.TimeZone = settings.Options.TimeZone;
    request.Options.UseDST = settings.Options.UseDST;
    request.Options.CalendarType = 2;
    request.Options.Language = settings.Options.Language;
    request.Options.Holidays = settings.Options.Holidays;

    pages_test::RecordingTarget target(false, 1024, 768);
    ASSERT_EQ(app::PrintCalendar(request, target), std::nullopt);
    std::set<std::string> texts;
    for (const std::string& line : target.Lines()) {
        const auto open = line.find('"');
        if (line.rfind("TextOut ", 0) == 0 && open != std::string::npos)
            texts.insert(line.substr(open + 1, line.size() - open - 2));
    }
    for (const char* expected : {"October 2024", "Mon", "Sun", "Reformation Day", "13:26"})
        EXPECT_EQ(texts.count(expected), 1u) << expected;
}

// ---- DAVOK.LNG

const std::vector<std::string> kLanguageKeys = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                                "Aug", "Sep", "Oct", "Nov", "Dec", "Mon", "Tue",
                                                "Wed", "Thu", "Fri", "Sat", "Sun", "Week", "Note"};

// The short weekday names that follow the 21 texts in every shipped section.
const std::vector<std::string> kShortDayKeys = {"Mon2", "Tue2", "Wed2", "Thu2", "Fri2", "Sat2", "Sun2",
                                                "Mon3", "Tue3", "Wed3", "Thu3", "Fri3", "Sat3", "Sun3"};

TEST(ShippedLanguagesTest, ListTheTwentyFiveLanguages)
{
    EXPECT_EQ(app::ReadLanguageNames(kLanguageFile),
              (std::vector<std::string>{
                  "English", "\xC4\x8C" "e\xC5\xA1tina", "Dansk", "Deutsch", "Eesti", "Espa\xC3\xB1ol",
                  "Fran\xC3\xA7" "ais", "Hrvatski", "\xC3\x8Dslenska", "Italiano", "Latvie\xC5\xA1u",
                  "Lietuvi\xC5\xB3", "Magyar", "Malti", "Nederlands", "Norsk", "Polski", "Portugu\xC3\xAAs",
                  "Rom\xC3\xA2n\xC4\x83", "Sloven\xC4\x8Dina", "Sloven\xC5\xA1\xC4\x8Dina", "Suomi", "Svenska",
                  "\xCE\x95\xCE\xBB\xCE\xBB\xCE\xB7\xCE\xBD\xCE\xB9\xCE\xBA\xCE\xAC",
                  "\xD0\x91\xD1\x8A\xD0\xBB\xD0\xB3\xD0\xB0\xD1\x80\xD1\x81\xD0\xBA\xD0\xB8"}));
}

// Each language has its own section with the 21 texts and the 14 short weekday names, each
// text present and at most 16 characters, so that the loader gives every text uncut. Months
// and weekdays each have names of their own.
TEST(ShippedLanguagesTest, EveryLanguageHasAllTextsUncut)
{
    std::vector<std::string> allKeys = kLanguageKeys;
    allKeys.insert(allKeys.end(), kShortDayKeys.begin(), kShortDayKeys.end());
    const std::vector<std::string> sections = SectionNames(kLanguageFile);
    for (const std::string& language : app::ReadLanguageNames(kLanguageFile)) {
        SCOPED_TRACE(language);
        EXPECT_EQ(std::count(sections.begin(), sections.end(), language), 1);
        EXPECT_EQ(platform::ReadIniKeyNames(kLanguageFile, language), allKeys);

        std::vector<std::string> raw;
        for (const auto& value : platform::ReadIniStrings(kLanguageFile, language, kLanguageKeys)) {
            raw.push_back(value.value_or(""));
            const auto length = Utf8Length(raw.back());
            EXPECT_TRUE(length && *length >= 1 && *length <= 16) << "'" << raw.back() << "'";
        }
        const app::LanguageTexts texts = app::LoadLanguageTexts(kLanguageFile, language);
        std::vector<std::string> loaded(texts.MonthNames.begin(), texts.MonthNames.end());
        loaded.insert(loaded.end(), texts.DayNames.begin(), texts.DayNames.end());
        loaded.push_back(texts.WeekText);
        loaded.push_back(texts.NoteText);
        EXPECT_EQ(loaded, raw);
        EXPECT_EQ(std::set<std::string>(texts.MonthNames.begin(), texts.MonthNames.end()).size(), 12u);
        EXPECT_EQ(std::set<std::string>(texts.DayNames.begin(), texts.DayNames.end()).size(), 7u);
    }
}

// ---- DAVOK.HOL

struct Entry {
    std::string Line;
    std::string Text;
    std::string Value;  // commas turned into blanks, as the loader reads it
};

std::vector<Entry> SetEntries(const std::string& set)
{
    std::vector<std::string> lines;
    holidays::ReadHolidaySection(kHolidayFile, set, lines);
    std::vector<Entry> entries;
    for (const std::string& line : lines) {
        const auto equals = line.find('=');
        std::string value = line.substr(equals + 1);
        std::replace(value.begin(), value.end(), ',', ' ');
        entries.push_back({line, line.substr(0, equals), value});
    }
    return entries;
}

// The countries, in the order that the Options dialog shows them; each may be followed
// by sets for its regions, named "Country (Region)".
const std::vector<std::string> kCountrySets = {
    "Australia", "Austria", "Belgium", "Bulgaria", "Canada", "Christian feasts", "Croatia", "Cyprus",
    "Czech Republic", "Denmark", "Estonia", "Finland", "France", "Germany", "Greece", "Hungary", "Iceland",
    "Ireland", "Italy", "Latvia", "Lithuania", "Luxembourg", "Malta", "Netherlands", "New Zealand", "Norway",
    "Poland", "Portugal", "Quotes", "Romania", "Slovakia", "Slovenia", "Spain", "Sweden", "Switzerland",
    "United Kingdom (England and Wales)", "United States"};

// The country of a regional set "Country (Region)", or the whole name.
std::string CountryOf(const std::string& set)
{
    const std::size_t open = set.find(" (");
    return open == std::string::npos ? set : set.substr(0, open);
}

TEST(ShippedHolidaysTest, SectionsListEverySetOnce)
{
    const std::vector<std::string> sets = app::ReadHolidaySetNames(kHolidayFile);
    // Every member of the European Union, the other countries of western Europe and the
    // large English-speaking ones, with the feasts and the quotes.
    std::vector<std::string> countries;
    for (const std::string& set : sets)
        if (std::find(kCountrySets.begin(), kCountrySets.end(), set) != kCountrySets.end()) countries.push_back(set);
    EXPECT_EQ(countries, kCountrySets);
    // Each regional set follows its country's, and includes it.
    for (const std::string& set : sets) {
        if (std::find(kCountrySets.begin(), kCountrySets.end(), set) != kCountrySets.end()) continue;
        SCOPED_TRACE(set);
        const std::string country = CountryOf(set);
        const std::string national = country == "United Kingdom" ? "United Kingdom (England and Wales)" : country;
        EXPECT_NE(std::find(kCountrySets.begin(), kCountrySets.end(), national), kCountrySets.end());
        bool inSet = false;
        bool includes = false;
        for (const std::string& raw : Lines(kHolidayFile)) {
            if (!raw.empty() && raw.front() == '[') inSet = raw == "[" + set + "]";
            else if (inSet && raw == "@include " + national) includes = true;
        }
        EXPECT_TRUE(includes);
    }
    EXPECT_TRUE(std::is_sorted(sets.begin(), sets.end()));
    std::vector<std::string> sections = SectionNames(kHolidayFile);
    sections.erase(std::remove(sections.begin(), sections.end(), "Sections"), sections.end());
    EXPECT_EQ(sections, sets);
}

// Inside a set every line is an entry, a comment or blank: a line meant as an entry but
// written without its "=" would be dropped without a word.
TEST(ShippedHolidaysTest, SetsHoldOnlyEntriesCommentsAndBlankLines)
{
    bool inSet = false;
    for (const std::string& raw : Lines(kHolidayFile)) {
        const std::string line = Trimmed(raw);
        if (!line.empty() && line.front() == '[') {
            inSet = line != "[Sections]";
            continue;
        }
        if (inSet && !line.empty() && line.front() != ';') {
            holidays::IncludeLine include;
            std::string omitted;
            if (holidays::ParseIncludeLine(line, include)) {
                // A set includes only sets of this file, which it names as they stand.
                const std::vector<std::string> sets = app::ReadHolidaySetNames(kHolidayFile);
                EXPECT_NE(std::find(sets.begin(), sets.end(), include.Target), sets.end()) << line;
                continue;
            }
            if (holidays::ParseOmitLine(line, omitted)) continue;
            EXPECT_NE(line.find('='), std::string::npos) << line;
        }
    }
}

// What follows an entry's type letter. Anything there must be words that the loader
// reads: a misspelt "form 2021" would be ignored as a comment, and the entry would hold
// in every year.
std::optional<holidays::EntryWords> WordsOf(const std::string& rest)
{
    const std::string after = rest.substr(1);
    holidays::EntryWords words = holidays::ReadEntryWords(after);
    if (!Trimmed(after.substr(words.End)).empty()) return std::nullopt;
    return words;
}

// Every entry of every set names a day in every year from 1900 to 2100, is followed by
// its type letter and nothing but the years it holds in, and has a text that fits the
// page; no day of any year gets more than the two texts that a day can print.
TEST(ShippedHolidaysTest, EveryEntryNamesADayInEveryYear)
{
    for (const std::string& set : app::ReadHolidaySetNames(kHolidayFile)) {
        SCOPED_TRACE(set);
        const std::vector<Entry> entries = SetEntries(set);
        // A regional set holds what its region adds to the country's.
        if (CountryOf(set) == set) EXPECT_GE(entries.size(), 10u);
        else EXPECT_GE(entries.size(), 1u);
        for (const Entry& entry : entries) {
            const auto length = Utf8Length(entry.Text);
            EXPECT_TRUE(length && *length >= 1 && *length <= kLongestEntryText) << entry.Line;
            // The text of a substitute day, with its marker, fits as well.
            holidays::MonthIteration iteration;
            const auto words = WordsOf(Trimmed(holidays::EvaluateDateExpression(entry.Value, 2000, iteration).Rest));
            if (!words || words->Substitute.Marker.empty()) continue;
            const auto marked = Utf8Length(entry.Text + " " + words->Substitute.Marker);
            EXPECT_TRUE(marked && *marked <= kLongestEntryText) << entry.Line;
        }
        for (int16_t year = kFirstYear; year <= kLastYear; ++year) {
            std::map<std::tuple<int, int>, int> texts;  // by month and day
            for (const Entry& entry : entries) {
                holidays::MonthIteration iteration;
                const auto result = holidays::EvaluateDateExpression(entry.Value, year, iteration);
                ASSERT_TRUE(result.Success && !iteration.Active) << year << ": " << entry.Line;
                ASSERT_EQ(result.Date.Year, year) << entry.Line;
                const std::string rest = Trimmed(result.Rest);
                ASSERT_TRUE(!rest.empty() && std::string("HST").find(rest[0]) != std::string::npos) << entry.Line;
                ASSERT_TRUE(rest.size() == 1 || rest[1] == ' ') << entry.Line;
                const auto words = WordsOf(rest);
                ASSERT_TRUE(words.has_value()) << entry.Line;
                if (holidays::AppliesIn(words->Years, year)) ++texts[{result.Date.Month, result.Date.Day}];
            }
            for (const auto& [day, count] : texts)
                ASSERT_LE(count, 2) << year << "-" << std::get<0>(day) << "-" << std::get<1>(day);
        }
    }
}

// The loader reads every set for every whole year without a message, and prints the
// text of every entry that holds in the year.
// One test for each set, so that CTest can run the sets in shards side by side.
class EverySetTest : public testing::TestWithParam<std::string> {};

TEST_P(EverySetTest, LoadsForEveryYear)
{
    {
        const std::string& set = GetParam();
        SCOPED_TRACE(set);
        std::vector<std::pair<std::string, holidays::EntryYears>> limits;
        for (const Entry& entry : SetEntries(set)) {
            holidays::MonthIteration iteration;
            const auto words = WordsOf(Trimmed(holidays::EvaluateDateExpression(entry.Value, 2000, iteration).Rest));
            ASSERT_TRUE(words.has_value()) << entry.Line;
            limits.emplace_back(entry.Text, words->Years);
        }
        for (int16_t year = kFirstYear; year <= kLastYear; ++year) {
            holidays::HolidayRequest request;
            request.FilePath = kHolidayFile;
            request.SetName = set;
            request.JobYear = year;
            request.Start = {year, 1, 1};
            request.End = {year, 12, 31};
            holidays::HolidayTable table;
            ASSERT_NO_THROW(holidays::LoadHolidays(request, table)) << year;
            std::set<std::string> printed;
            for (const auto& day : table)
                for (int i = 0; i < day.TextCount; ++i) printed.insert(day.Texts[i]);
            for (const auto& [text, years] : limits) {
                if (holidays::AppliesIn(years, year)) {
                    ASSERT_TRUE(printed.count(text)) << year << ": " << text;
                }
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedHolidaysTest, EverySetTest, testing::ValuesIn(app::ReadHolidaySetNames(kHolidayFile)));

}  // namespace

namespace {

// The day as the table holds it, "kind text / text", or "-" when the table has no entry.
std::string DayOf(const std::string& set, calc::Date date)
{
    holidays::HolidayRequest request;
    request.FilePath = kHolidayFile;
    request.SetName = set;
    request.JobYear = date.Year;
    request.Start = date;
    request.End = date;
    holidays::HolidayTable table;
    holidays::LoadHolidays(request, table);
    if (table.empty()) return "-";
    const holidays::HolidayEntry& entry = *table.begin();
    std::string text = entry.Kind == holidays::KindHoliday ? "H" : entry.Kind == holidays::KindSaturday ? "S" : "T";
    for (int i = 0; i < entry.TextCount; ++i) text += (i == 0 ? " " : " / ") + entry.Texts[i];
    return text;
}

// Days that the sets once had wrong, and days that only the substitute and moved-day
// words can give.
TEST(ShippedHolidaysTest, HoldTheMendedDays)
{
    struct Case {
        const char* Set;
        calc::Date Date;
        const char* Expected;
    };
    const Case cases[] = {
        {"Netherlands", {2025, 4, 26}, "H Koningsdag"},
        {"Netherlands", {2025, 4, 27}, "T Koningsdag"},
        {"Netherlands", {2006, 4, 29}, "H Koninginnedag"},
        {"Netherlands", {1978, 5, 1}, "H Koninginnedag"},
        {"Netherlands", {1985, 5, 5}, "H Bevrijdingsdag"},
        {"Netherlands", {1986, 5, 5}, "T Bevrijdingsdag"},
        {"Netherlands", {1991, 5, 5}, "H Bevrijdingsdag"},
        {"United Kingdom (England and Wales)", {1968, 6, 3}, "H Spring Bank Holiday"},
        {"United Kingdom (England and Wales)", {1968, 5, 27}, "-"},
        {"United Kingdom (England and Wales)", {1968, 9, 2}, "H Summer Bank Holiday"},
        {"United Kingdom (England and Wales)", {1968, 8, 26}, "-"},
        {"United Kingdom (England and Wales)", {2021, 12, 27}, "H Christmas Day (subst.)"},
        {"United Kingdom (England and Wales)", {2021, 12, 28}, "H Boxing Day (subst.)"},
        {"Canada", {2024, 4, 1}, "T Easter Monday"},
        {"Canada", {1989, 2, 20}, "-"},
        {"Canada", {1990, 2, 19}, "T Family Day"},
        {"Canada", {2018, 7, 2}, "H Canada Day"},
        {"Canada", {2018, 7, 1}, "T Canada Day"},
        {"United States", {1953, 11, 11}, "H Armistice Day"},
        {"United States", {1954, 11, 11}, "H Veterans Day"},
        {"United States", {2021, 12, 31}, "H New Year's Eve / New Year's Day (obs.)"},
        {"United States", {2026, 7, 3}, "H Independence Day (obs.)"},
        {"Sweden", {1960, 12, 23}, "-"},
        {"Sweden", {1976, 12, 23}, "T Drottningens födelsedag"},
        {"Ireland", {2022, 3, 18}, "H Day of Recognition"},
        {"Ireland", {2022, 12, 27}, "H Christmas Day (lieu)"},
        {"Poland", {2018, 11, 12}, "H Stulecie Niepodległości"},
        {"Australia", {2022, 1, 3}, "H New Year's Day (subst.)"},
        {"New Zealand", {2021, 1, 4}, "H Day after New Year's Day"},
        {"New Zealand", {2038, 4, 26}, "H Easter Monday / Anzac Day (obs.)"},
        {"Germany (Bayern)", {2024, 10, 31}, "T Reformationstag"},
        {"Germany (Sachsen)", {2024, 10, 31}, "H Reformationstag"},
        {"Germany (Sachsen)", {2024, 11, 20}, "H Buß- und Bettag"},
        {"United Kingdom (Scotland)", {2024, 12, 2}, "H St Andrew's Day"},
        {"United Kingdom (Scotland)", {2024, 11, 30}, "T St Andrew's Day"},
        {"United Kingdom (Scotland)", {2024, 4, 1}, "-"},
        {"United Kingdom (Scotland)", {2022, 1, 4}, "H 2nd January (subst.)"},
        {"Australia (Tasmania)", {2022, 1, 1}, "T New Year's Day"},
        {"Australia (Tasmania)", {2022, 1, 3}, "H New Year's Day"},
        {"Australia (South Australia)", {2022, 12, 27}, "H Christmas Day"},
        {"Australia (Queensland)", {2027, 4, 26}, "H Anzac Day"},
        {"Australia (Western Australia)", {2027, 4, 26}, "H Anzac Day (subst.)"},
        {"Canada (Québec)", {2024, 6, 24}, "H Fête nationale"},
        {"Switzerland (Genève)", {2024, 9, 5}, "H Jeûne genevois"},
        {"Switzerland (Genève)", {2024, 12, 26}, "T Saint-Étienne"},
        {"Switzerland (Ticino)", {2024, 3, 29}, "T Venerdì santo"},
        {"Switzerland (Vaud)", {2024, 9, 16}, "H Lundi du Jeûne"},
        {"Switzerland (Zürich)", {2024, 5, 1}, "H Tag der Arbeit"},
        {"Canada (Québec)", {2029, 7, 2}, "H Fête du Canada"},
        {"Canada (Québec)", {2024, 12, 26}, "T Lendemain de Noël"},
        {"Canada (Ontario)", {2024, 4, 1}, "T Easter Monday"},
        {"Canada (British Columbia)", {2024, 9, 30}, "H Truth and Reconciliation"},
        {"Canada (Alberta)", {2024, 9, 30}, "T Truth and Reconciliation"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Set) + " " + std::to_string(c.Date.Year) + "-" + std::to_string(c.Date.Month) + "-" +
                     std::to_string(c.Date.Day));
        EXPECT_EQ(DayOf(c.Set, c.Date), c.Expected);
    }
}

}  // namespace
