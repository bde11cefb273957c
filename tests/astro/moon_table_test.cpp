#include "astro/moon_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "astro/moon_period.h"
#include "calc/user_error.h"

// The test's own global allocation functions, all on malloc and free so that every
// pairing stays consistent (also under AddressSanitizer). A test sets how many more
// allocations succeed before one fails; the failure happens once, so that the error's
// own message can still be allocated.
namespace {
long gAllocationsBeforeFailure = -1;  // negative: never fail

void* Allocate(std::size_t size)
{
    if (gAllocationsBeforeFailure == 0) {
        gAllocationsBeforeFailure = -1;
        return nullptr;
    }
    if (gAllocationsBeforeFailure > 0) --gAllocationsBeforeFailure;
    return std::malloc(size == 0 ? 1 : size);
}
}  // namespace

void* operator new(std::size_t size)
{
    if (void* p = Allocate(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace astro {
namespace {

constexpr const char* kOutOfMemory = "Out of memory while processing moon phases";

class MoonPhaseTableTest : public ::testing::Test {
protected:
    void TearDown() override { gAllocationsBeforeFailure = -1; }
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
    gAllocationsBeforeFailure = 0;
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
    gAllocationsBeforeFailure = 3;
    try {
        ComputeMoonPhases({1996, 7, 1}, {1996, 12, 31}, 1, false, table);
        FAIL() << "no error raised";
    } catch (const calc::EUserError& e) {
        EXPECT_STREQ(e.what(), kOutOfMemory);
    }
    EXPECT_EQ(Days(table), (std::vector<int16_t>{15, 14, 13}));
}

}  // namespace
}  // namespace astro
