/*
 * Checks that the moon phase table keeps its entries in the order they were added, and that
 * running out of memory surfaces as an EUserError without losing what was stored before. A test
 * arms a failure through FailAllocationAfter, and the fixture lifts it afterwards. The last test
 * fills the table through ComputeMoonPhases, so it also shows that the error passes out of the
 * phase search.
 */
#include "astro/moon_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "astro/moon_period.h"
#include "calc/user_error.h"
#include "failing_allocator.h"

namespace astro {
namespace {

constexpr const char* kOutOfMemory = "Out of memory while processing moon phases";

class MoonPhaseTableTest : public ::testing::Test {
protected:
    // Runs even when FAIL() has left the test body early, so an armed allocation failure cannot
    // spill into the next test.
    void TearDown() override { test_support::AllowAllAllocations(); }
};

std::vector<int16_t> Days(const MoonPhaseTable& table)
{
    std::vector<int16_t> days;
    for (const MoonPhaseEntry& e : table) days.push_back(e.Day);
    return days;
}

TEST_F(MoonPhaseTableTest, KeepsTheOrderOfTheCalls)
{
    MoonPhaseTable table;
    EXPECT_TRUE(table.empty());
    // The days 19, 5, 12 are not in calendar order, so a table that sorted its entries would fail
    // here.
    table.AddMoonPhase({1996, 3, 19}, 11, 45, NewMoon);
    table.AddMoonPhase({1996, 3, 5}, 10, 23, FullMoon);
    table.AddMoonPhase({1996, 3, 12}, 18, 15, LastQuarter);
    ASSERT_EQ(table.size(), 3u);
    const MoonPhaseEntry& first = *table.begin();
    EXPECT_EQ(first.Year, 1996);
    EXPECT_EQ(first.Month, 3);
    EXPECT_EQ(first.Day, 19);
    EXPECT_EQ(first.Hour, 11);
    EXPECT_EQ(first.Minute, 45);
    EXPECT_EQ(first.Kind, NewMoon);
    EXPECT_EQ(Days(table), (std::vector<int16_t>{19, 5, 12}));
}

TEST_F(MoonPhaseTableTest, OutOfMemoryKeepsTheEntriesBefore)
{
    MoonPhaseTable table;
    table.AddMoonPhase({1996, 3, 19}, 11, 45, NewMoon);
    table.AddMoonPhase({1996, 3, 27}, 2, 31, FirstQuarter);
    // With 0 the very next allocation fails, the one that the third AddMoonPhase needs.
    test_support::FailAllocationAfter(0);
    try {
        table.AddMoonPhase({1996, 3, 5}, 10, 23, FullMoon);
        FAIL() << "no error raised";
    } catch (const calc::EUserError& e) {
        EXPECT_STREQ(e.what(), kOutOfMemory);
    }
    EXPECT_EQ(Days(table), (std::vector<int16_t>{19, 27}));
    // The table works on once memory is there again.
    table.AddMoonPhase({1996, 3, 12}, 18, 15, LastQuarter);
    EXPECT_EQ(Days(table), (std::vector<int16_t>{19, 27, 12}));
}

// Without daylight saving the phase search allocates nothing, so the fourth allocation is
// the fourth phase: the three before stay, the rest of the period is not computed.
TEST_F(MoonPhaseTableTest, OutOfMemoryStopsTheMoonPhasesOfThePeriod)
{
    MoonPhaseTable table;
    test_support::FailAllocationAfter(3);
    try {
        ComputeMoonPhases({1996, 7, 1}, {1996, 12, 31}, 1, false, table);
        FAIL() << "no error raised";
    } catch (const calc::EUserError& e) {
        EXPECT_STREQ(e.what(), kOutOfMemory);
    }
    // 15, 14 and 13 lie about a month apart, not a week, so the first three entries are one kind
    // of phase in successive months.
    EXPECT_EQ(Days(table), (std::vector<int16_t>{15, 14, 13}));
}

}  // namespace
}  // namespace astro
