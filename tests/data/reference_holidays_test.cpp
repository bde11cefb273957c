// The country sets of the shipped holiday file against an independent reference: the
// public holidays that date-holidays gives for each country from 1950 to 2100
// (holiday_reference.txt, written by scripts/holiday-reference). Every day on which
// the two disagree must be listed in holiday_differences.txt with its reason, and every
// listed difference must still occur, so the table says exactly how the two differ.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "calc/dates.h"
#include "holidays/date_expression.h"
#include "holidays/holiday_file.h"
#include "holidays/holiday_table.h"
#include "shell/language.h"

namespace {

// The files compared: a holiday file, the reference table and the list of differences.
struct Files {
    std::string Holidays;
    std::string Reference;
    std::string Differences;
};
const Files kShipped{std::string(DAVOK_SHIPPED_DATA) + "/DAVOK.HOL",
                     std::string(DAVOK_REFERENCE_DIR) + "/holiday_reference.txt",
                     std::string(DAVOK_REFERENCE_DIR) + "/holiday_differences.txt"};
// A regional set with one day misspelt, and its table of differences, which lists none.
const Files kMisspelt{std::string(DAVOK_REFERENCE_DIR) + "/data/misspelt.hol", kShipped.Reference,
                      std::string(DAVOK_REFERENCE_DIR) + "/data/misspelt_differences.txt"};

constexpr int kFirstYear = 1950;
constexpr int kLastYear = 2100;

// A day as "month-day", the form of the reference table.
std::string MonthDay(calc::Date date)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d-%02d", date.Month, date.Day);
    return text;
}

std::string Trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream in(line);
    for (std::string field; std::getline(in, field, '|');) fields.push_back(Trimmed(field));
    return fields;
}

// The reference: for each country code and year, the days and whether each is only a
// substitute day.
using ReferenceYear = std::map<std::string, bool>;
std::map<std::string, std::map<int, ReferenceYear>> ReadReference(const std::string& path)
{
    std::map<std::string, std::map<int, ReferenceYear>> reference;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string code;
        int year = 0;
        words >> code >> year;
        ReferenceYear& days = reference[code][year];
        for (std::string day; words >> day;) {
            const bool substitute = day.back() == '*';
            if (substitute) day.pop_back();
            days[day] = substitute;
        }
    }
    return reference;
}

// "all", or years and ranges such as "1950-2004 2010"; empty on a malformed field.
std::set<int> Years(const std::string& field)
{
    std::set<int> years;
    if (field == "all") {
        for (int year = kFirstYear; year <= kLastYear; ++year) years.insert(year);
        return years;
    }
    std::istringstream words(field);
    for (std::string word; words >> word;) {
        int first = 0, last = 0;
        char dash = 0;
        std::istringstream part(word);
        if (!(part >> first)) return {};
        last = first;
        if (part >> dash && (dash != '-' || !(part >> last))) return {};
        if (first < kFirstYear || last > kLastYear || first > last) return {};
        for (int year = first; year <= last; ++year) years.insert(year);
    }
    return years;
}

// Which side has the day: the set paints it as a holiday, or only the reference lists it.
enum Side { Ours, Theirs };

struct Differences {
    std::map<std::string, std::string> SetOfCode;  // country code -> set
    std::map<std::string, std::set<int>> Checked;   // set -> the years it is compared for
    std::set<std::string> Unreferenced;            // sets that are no country's list
    // (set, side, year, month-day) -> the table line that lists it
    std::map<std::tuple<std::string, Side, int, std::string>, std::string> Listed;
    // (set) -> years whose substitute days the set does not paint, and the line
    std::map<std::string, std::pair<std::set<int>, std::string>> Substitutes;
};

Differences ReadDifferences(const std::string& path)
{
    Differences table;
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    for (std::string line; std::getline(in, line);) {
        if (Trimmed(line).empty() || Trimmed(line)[0] == '#') continue;
        const std::vector<std::string> f = Fields(line);
        const auto needs = [&](std::size_t count) {
            const bool ok = f.size() == count && !f.back().empty();
            EXPECT_TRUE(ok) << "needs " << count << " fields, the last a reason: " << line;
            return ok;
        };
        if (f[0] == "country") {
            if (!needs(4)) continue;
            table.SetOfCode[f[1]] = f[2];
            table.Checked[f[2]] = Years(f[3]);
            EXPECT_FALSE(table.Checked[f[2]].empty()) << "bad years: " << line;
        } else if (f[0] == "no reference") {
            if (needs(3)) table.Unreferenced.insert(f[1]);
        } else if (f[0] == "substitute") {
            if (!needs(4)) continue;
            const std::set<int> years = Years(f[2]);
            EXPECT_FALSE(years.empty()) << "bad years: " << line;
            table.Substitutes[f[1]] = {years, line};
        } else if (f[0] == "ours" || f[0] == "theirs") {
            if (!needs(5)) continue;
            const std::set<int> years = Years(f[3]);
            EXPECT_FALSE(years.empty()) << "bad years: " << line;
            const Side side = f[0] == "ours" ? Ours : Theirs;
            for (const int year : years) {
                holidays::MonthIteration iteration;
                const auto day = holidays::EvaluateDateExpression(f[2], static_cast<int16_t>(year), iteration);
                if (!day.Success || !Trimmed(day.Rest).empty() || day.Date.Year != year) {
                    ADD_FAILURE() << "\"" << f[2] << "\" names no day of " << year << ": " << line;
                    break;
                }
                const auto key = std::make_tuple(f[1], side, year, MonthDay(day.Date));
                EXPECT_EQ(table.Listed.count(key), 0u) << "listed twice: " << line;
                table.Listed[key] = line;
            }
        } else {
            ADD_FAILURE() << "unknown line: " << line;
        }
    }
    return table;
}

// The days that the set paints as holidays in `year`.
std::set<std::string> PaintedDays(const std::string& file, const std::string& set, int year)
{
    holidays::HolidayRequest request;
    request.FilePath = file;
    request.SetName = set;
    request.JobYear = static_cast<int16_t>(year);
    request.Start = {request.JobYear, 1, 1};
    request.End = {request.JobYear, 12, 31};
    holidays::HolidayTable table;
    holidays::LoadHolidays(request, table);
    std::set<std::string> days;
    for (const holidays::HolidayEntry& entry : table)
        if (entry.Kind == holidays::KindHoliday) days.insert(MonthDay({entry.Year, entry.Month, entry.Day}));
    return days;
}

// The first and last year that the comment at the top of the set says it is checked
// for ("Checked for 1950 to 2100"), or nothing.
std::pair<int, int> CheckedYearsOfComment(const std::string& file, const std::string& set)
{
    std::ifstream in(file);
    std::string comment;
    bool inSet = false;
    for (std::string line; std::getline(in, line);) {
        if (line == "[" + set + "]") {
            inSet = true;
        } else if (inSet) {
            if (line.rfind(';', 0) != 0) break;
            comment += " " + line.substr(1);
        }
    }
    std::smatch match;
    if (!std::regex_search(comment, match, std::regex(R"(Checked\s+for\s+(\d{4})\s+to\s+(\d{4}))"))) return {0, 0};
    return {std::stoi(match[1]), std::stoi(match[2])};
}

const char* const kWeekdays[] = {"", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

std::string Describe(const std::string& set, Side side, int year, const std::string& day)
{
    const calc::Date date{static_cast<int16_t>(year), static_cast<int16_t>(std::stoi(day.substr(0, 2))),
                          static_cast<int16_t>(std::stoi(day.substr(3)))};
    return std::string(side == Ours ? "ours" : "theirs") + " | " + set + " | " + std::to_string(year) + "-" + day +
           " " + kWeekdays[calc::DayOfWeek(date)];
}

// Every set of `files.Holidays` against the reference, failing the running test on each
// day that the two disagree on and the differences do not list.
void CompareWithReference(const Files& files)
{
    const auto reference = ReadReference(files.Reference);
    const Differences table = ReadDifferences(files.Differences);
    ASSERT_FALSE(reference.empty()) << files.Reference;

    // Every set is compared with a country's list or says why it has none.
    std::set<std::string> compared;
    for (const auto& [code, set] : table.SetOfCode) {
        EXPECT_TRUE(reference.count(code)) << "the reference has no country " << code;
        const std::set<int>& years = table.Checked.at(set);
        if (!years.empty()) {
            EXPECT_EQ(CheckedYearsOfComment(files.Holidays, set), std::make_pair(*years.begin(), *years.rbegin()))
                << "the comment of [" << set << "] names other years than the table";
        }
        EXPECT_TRUE(compared.insert(set).second) << set << " is compared twice";
    }
    for (const std::string& set : app::ReadHolidaySetNames(files.Holidays))
        EXPECT_TRUE(compared.count(set) || table.Unreferenced.count(set)) << set << " is compared with nothing";

    std::set<std::tuple<std::string, Side, int, std::string>> seen;
    std::set<std::string> substitutesSeen;
    for (const auto& [code, set] : table.SetOfCode) {
        const auto country = reference.find(code);
        if (country == reference.end()) continue;
        const auto substitutes = table.Substitutes.find(set);
        for (const int year : table.Checked.at(set)) {
            const std::set<std::string> ours = PaintedDays(files.Holidays, set, year);
            const auto theirsOfYear = country->second.find(year);
            const ReferenceYear theirs = theirsOfYear == country->second.end() ? ReferenceYear{} : theirsOfYear->second;
            std::vector<std::tuple<Side, std::string>> differences;
            for (const std::string& day : ours)
                if (!theirs.count(day)) differences.emplace_back(Ours, day);
            for (const auto& [day, substitute] : theirs) {
                if (ours.count(day)) continue;
                if (substitute && substitutes != table.Substitutes.end() && substitutes->second.first.count(year)) {
                    substitutesSeen.insert(set);
                    continue;
                }
                differences.emplace_back(Theirs, day);
            }
            for (const auto& [side, day] : differences) {
                const auto key = std::make_tuple(set, side, year, day);
                seen.insert(key);
                EXPECT_TRUE(table.Listed.count(key)) << "unexpected: " << Describe(set, side, year, day);
            }
        }
    }
    for (const auto& [key, line] : table.Listed)
        EXPECT_TRUE(seen.count(key)) << "no longer occurs in " << std::get<2>(key) << ": " << line;
    for (const auto& [set, substitute] : table.Substitutes)
        EXPECT_TRUE(substitutesSeen.count(set)) << "no substitute day left out: " << substitute.second;
}

TEST(ReferenceHolidaysTest, EveryCountrySetAgreesWithTheReferenceButForTheListedDifferences)
{
    CompareWithReference(kShipped);
}

// The comparison finds a wrong day: Allerheiligen written for 2 November.
TEST(ReferenceHolidaysTest, AMisspeltRegionalSetFails)
{
    testing::TestPartResultArray failures;
    {
        testing::ScopedFakeTestPartResultReporter reporter(testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD,
                                                           &failures);
        CompareWithReference(kMisspelt);
    }
    std::vector<std::string> messages;
    for (int i = 0; i < failures.size(); ++i) {
        const std::string message = failures.GetTestPartResult(i).message();
        messages.push_back(message.substr(message.find("unexpected")));
    }
    EXPECT_EQ(messages, (std::vector<std::string>{"unexpected: ours | Germany (Bayern) | 2024-11-02 Sat",
                                                  "unexpected: theirs | Germany (Bayern) | 2024-11-01 Fri"}));
}

}  // namespace
