#include "holidays/holiday_table.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "calc/user_error.h"
#include "failing_allocator.h"
#include "holidays/text_hashes.h"
#include "table_dump.h"

namespace holidays {
namespace {


struct Addition {
    calc::Date Date;
    HolidayKind Kind;
    const char* Text;
};

constexpr calc::Date kChristmas{2024, 12, 25};
constexpr calc::Date kBoxingDay{2024, 12, 26};
constexpr calc::Date kSunday{2024, 12, 29};

// The merging rules of the holiday table, one sequence of additions per row.
TEST(HolidayTable, AddHolidayMergesByDay)
{
    struct Case {
        const char* Name;
        std::vector<Addition> Additions;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"stronger kind wins, texts kept in order",
         {{kChristmas, KindText, "A"}, {kChristmas, KindHoliday, "B"}},
         {"2024-12-25 holiday A / B"}},
        {"third text dropped",
         {{kChristmas, KindText, "A"}, {kChristmas, KindText, "B"}, {kChristmas, KindText, "C"}},
         {"2024-12-25 text A / B"}},
        {"weaker kind and empty text change nothing",
         {{kChristmas, KindHoliday, "A"}, {kChristmas, KindSaturday, ""}},
         {"2024-12-25 holiday A"}},
        {"empty texts are not counted",
         {{kChristmas, KindSaturday, ""}, {kChristmas, KindText, "A"}, {kChristmas, KindText, ""},
          {kChristmas, KindText, "B"}},
         {"2024-12-25 saturday A / B"}},
        {"sunday without text", {{kSunday, KindHoliday, ""}}, {"2024-12-29 holiday"}},
        {"new days appended in order",
         {{kSunday, KindHoliday, ""}, {kChristmas, KindText, "A"}, {kBoxingDay, KindSaturday, "B"},
          {kSunday, KindText, "C"}},
         {"2024-12-29 holiday C", "2024-12-25 text A", "2024-12-26 saturday B"}},
        {"the same text twice is kept once, with the stronger kind",
         {{kChristmas, KindText, "A"}, {kChristmas, KindHoliday, "A"}},
         {"2024-12-25 holiday A"}},
        {"a text given again leaves room for another",
         {{kChristmas, KindText, "A"}, {kChristmas, KindText, "A"}, {kChristmas, KindSaturday, "B"},
          {kChristmas, KindText, "a"}},
         {"2024-12-25 saturday A / B"}},
        {"matched by month and day only",
         {{kChristmas, KindText, "A"}, {calc::Date{2025, 12, 25}, KindHoliday, "B"}},
         {"2024-12-25 holiday A / B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        HolidayTable table;
        for (const Addition& a : c.Additions) table.AddHoliday(a.Date, a.Kind, a.Text);
        EXPECT_EQ(Dump(table), c.Expected);
    }
}

// Longer than any short-string buffer, so storing it allocates.
const std::string kLongText(100, 'x');

void ExpectOutOfMemory(HolidayTable& table, int allocationsBefore, calc::Date date, const std::string& text)
{
    test_support::FailAllocationAfter(allocationsBefore);
    try {
        table.AddHoliday(date, KindHoliday, text);
        test_support::AllowAllAllocations();
        ADD_FAILURE() << "no error raised";
    } catch (const calc::EUserError& error) {
        test_support::AllowAllAllocations();
        EXPECT_STREQ(error.what(), "Out of memory while processing holidays");
    }
}

TEST(HolidayTable, OutOfMemoryForTheEntryKeepsTheTable)
{
    HolidayTable table;
    table.AddHoliday(kChristmas, KindText, "A");
    ExpectOutOfMemory(table, 0, kBoxingDay, "B");
    EXPECT_EQ(Dump(table), std::vector<std::string>{"2024-12-25 text A"});
    table.AddHoliday(kBoxingDay, KindText, "B");
    EXPECT_EQ(Dump(table), (std::vector<std::string>{"2024-12-25 text A", "2024-12-26 text B"}));
}

TEST(HolidayTable, OutOfMemoryForTheTextOfANewEntry)
{
    HolidayTable table;
    table.AddHoliday(kChristmas, KindText, "A");
    ExpectOutOfMemory(table, 0, kBoxingDay, kLongText);
    ExpectOutOfMemory(table, 1, kBoxingDay, kLongText);
    EXPECT_EQ(Dump(table), std::vector<std::string>{"2024-12-25 text A"});
}

TEST(HolidayTable, OutOfMemoryForTheTextOfAnExistingEntryKeepsIt)
{
    HolidayTable table;
    table.AddHoliday(kChristmas, KindText, "A");
    ExpectOutOfMemory(table, 0, kChristmas, kLongText);
    EXPECT_EQ(Dump(table), std::vector<std::string>{"2024-12-25 text A"});
    table.AddHoliday(kChristmas, KindText, "B");
    EXPECT_EQ(Dump(table), std::vector<std::string>{"2024-12-25 text A / B"});
}

// A calendar included twice gives each occurrence once; two occurrences with the same text
// are both kept, the third text of a day among MoreTexts, and a timed one in the hour rows.
TEST(HolidayTable, TheSameOccurrenceGivenTwiceIsKeptOnce)
{
    HolidayTable table;
    table.AddCalendarText(kChristmas, KindText, {"09:00 Walk", "walk@x/20241225/0"}, true, 9, 0);
    table.AddCalendarText(kChristmas, KindHoliday, {"09:00 Walk", "walk@x/20241225/0"}, true, 9, 0);
    table.AddCalendarText(kChristmas, KindText, {"09:00 Walk", "other@x/20241225/0"}, true, 9, 0);
    table.AddCalendarText(kChristmas, KindText, {"Lunch", "lunch@x/20241225/0"}, false, 0, 0);
    table.AddCalendarText(kChristmas, KindText, {"Lunch", "lunch@x/20241225/0"}, false, 0, 0);
    EXPECT_EQ(Dump(table), std::vector<std::string>{"2024-12-25 holiday 09:00 Walk / 09:00 Walk"});
    const HolidayEntry& entry = *table.begin();
    ASSERT_EQ(entry.MoreTexts.size(), 1u);
    EXPECT_EQ(entry.MoreTexts[0].Text, "Lunch");
    EXPECT_EQ(table.TimedTexts().size(), 2u);
}

// The set of text hashes says "new" exactly once for each hash, as it grows: checked
// against std::set with hashes that share their low bits, and with 0 and 1, which count
// as one.
TEST(TextHashes, SaysNewOnceForEachHash)
{
    TextHashes hashes;
    std::set<uint64_t> seen;
    std::mt19937_64 random(5);
    for (int i = 0; i < 20000; ++i) {
        const uint64_t hash = i % 3 == 0 ? random() << 40 : random() % 5000;
        const uint64_t counted = hash == 0 ? 1 : hash;
        EXPECT_EQ(hashes.Insert(hash), seen.insert(counted).second) << hash;
    }
    for (const uint64_t hash : seen) EXPECT_FALSE(hashes.Insert(hash));
    EXPECT_FALSE(hashes.Insert(0));
}

}  // namespace
}  // namespace holidays
