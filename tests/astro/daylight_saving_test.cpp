#include "astro/daylight_saving.h"

#include <gtest/gtest.h>

#include <string>

#include "astro/julian.h"

namespace astro {
namespace {

// Every test starts and ends with the default rules in force.
class DaylightSaving : public ::testing::Test {
protected:
    void SetUp() override { ResetRules(); }
    void TearDown() override { ResetRules(); }

    static void ResetRules()
    {
        ASSERT_TRUE(SetDSTOnRule(kDefaultDSTOnRule));
        ASSERT_TRUE(SetDSTOffRule(kDefaultDSTOffRule));
    }
};

struct RuleCase {
    const char* text;
    bool valid;
};

// The rule texts as the Options dialog takes them: a phrase naming one day, a word, and
// four digits giving 0 ... 24 hours. Rows from the rules' own description, plus the texts
// a user writes with a clock in mind ("02:00", "1:30"), which are not four digits.
const RuleCase kRuleCases[] = {
    {"Last Sunday in March at 0200", true},
    {"Last Sunday in September at 0200", true},
    {"Last Sunday in March at 2400", true},
    {"Last Sunday in March at 0000", true},
    {"Last Sunday in March on 0200", true},
    {"Last Sunday in March at 0290", true},
    {"last sunday in october\tat\t0300", true},
    {"Last Sunday in March at 0200 local standard time", true},
    {"1 sunday in apr at 0200", true},
    {"Last Sunday in March", false},
    {"Last Sunday in March at", false},
    {"Last Sunday in March 0200", false},
    {"Last Sunday in March at 2500", false},
    {"Last Sunday in March at 2401", false},
    {"Last Sunday in March at 020", false},
    {"Last Sunday in March at 02:00", false},
    {"Last Sunday in March at 1:30", false},
    {"Last Sunday in March at 02OO", false},
    {"Last Sunday in March at -200", false},
    {"Last Sunday at 0200", false},
    {"Last Sunday in every month at 0200", false},
    {"feb 29 at 0200", false},
    {"", false},
};

TEST_F(DaylightSaving, RuleChecks)
{
    for (const RuleCase& c : kRuleCases) {
        EXPECT_EQ(SetDSTOnRule(c.text), c.valid) << c.text;
        EXPECT_EQ(SetDSTOffRule(c.text), c.valid) << c.text;
        ResetRules();
    }
}

TEST_F(DaylightSaving, ARejectedTextLeavesTheLastAcceptedRule)
{
    EXPECT_FALSE(SetDSTOnRule("Last Sunday in March at 02:00"));
    EXPECT_EQ(DSTOnRule(), kDefaultDSTOnRule);
    ASSERT_TRUE(SetDSTOnRule("Last Sunday in October at 0300"));
    EXPECT_FALSE(SetDSTOnRule("Last Sunday in March"));
    EXPECT_EQ(DSTOnRule(), "Last Sunday in October at 0300");
    EXPECT_EQ(DSTOffRule(), kDefaultDSTOffRule);
}

// A text is kept to 255 characters, as every text is; a character of UTF-8 is never split.
TEST_F(DaylightSaving, LongTextsAreCutTo255Characters)
{
    const std::string rule = "Last Sunday in March at 0200" + std::string(300, ' ');
    ASSERT_TRUE(SetDSTOnRule(rule));
    EXPECT_EQ(DSTOnRule(), rule.substr(0, 255));

    std::string umlauts;
    for (int i = 0; i < 300; ++i) umlauts += "\xC3\xA4";
    const std::string prefix = "Last Sunday in March at 0200 ";
    ASSERT_TRUE(SetDSTOffRule(prefix + umlauts));
    EXPECT_EQ(DSTOffRule(), prefix + umlauts.substr(0, 2 * (255 - prefix.size())));
}

// Local standard time on `day` of `month` 1996 at `hour`:`minute`.
long double At1996(int month, int day, int hour, int minute)
{
    return JulianDay(1996, month, day + (hour + minute / 60.0L) / 24.0L);
}

struct InstantCase {
    const char* name;
    long double instant;
    bool expected;
};

// The default rules in 1996 switch on 31 March and off 29 September, both at 02:00 local
// standard time; the comparisons are strict.
TEST_F(DaylightSaving, NorthernSeason1996)
{
    const InstantCase cases[] = {
        {"1996-07-01 12:00", At1996(7, 1, 12, 0), true},
        {"1996-01-15 12:00", At1996(1, 15, 12, 0), false},
        {"1996-12-31 23:59", At1996(12, 31, 23, 59), false},
        {"1996-03-31 01:59", At1996(3, 31, 1, 59), false},
        {"1996-03-31 02:00, the switch itself", At1996(3, 31, 2, 0), false},
        {"1996-03-31 02:01", At1996(3, 31, 2, 1), true},
        {"1996-09-29 01:59", At1996(9, 29, 1, 59), true},
        {"1996-09-29 02:00, the switch itself", At1996(9, 29, 2, 0), false},
    };
    for (const InstantCase& c : cases) EXPECT_EQ(IsDaylightSaving(c.instant), c.expected) << c.name;
}

// A season over the new year: on the last Sunday in October (27 October 1996), off the
// last Sunday in March (31 March 1996); both switch instants count as inside.
TEST_F(DaylightSaving, SouthernSeason1996)
{
    ASSERT_TRUE(SetDSTOnRule("Last Sunday in October at 0200"));
    ASSERT_TRUE(SetDSTOffRule("Last Sunday in March at 0200"));
    const InstantCase cases[] = {
        {"1996-01-15 12:00", At1996(1, 15, 12, 0), true},
        {"1996-12-15 12:00", At1996(12, 15, 12, 0), true},
        {"1996-06-15 12:00", At1996(6, 15, 12, 0), false},
        {"1996-03-31 02:00, the end itself", At1996(3, 31, 2, 0), true},
        {"1996-03-31 02:01", At1996(3, 31, 2, 1), false},
        {"1996-10-27 01:59", At1996(10, 27, 1, 59), false},
        {"1996-10-27 02:00, the start itself", At1996(10, 27, 2, 0), true},
    };
    for (const InstantCase& c : cases) EXPECT_EQ(IsDaylightSaving(c.instant), c.expected) << c.name;
}

// When both rules name the same instant, that instant alone is outside the season.
TEST_F(DaylightSaving, CoincidingRules)
{
    ASSERT_TRUE(SetDSTOffRule(kDefaultDSTOnRule));
    EXPECT_TRUE(IsDaylightSaving(At1996(7, 1, 12, 0)));
    EXPECT_TRUE(IsDaylightSaving(At1996(1, 1, 12, 0)));
    EXPECT_FALSE(IsDaylightSaving(At1996(3, 31, 2, 0)));
}

// The minute digits have no range of their own: 0290 is 2 + 9/6 hours, 03:30.
TEST_F(DaylightSaving, MinuteDigitsBeyond59)
{
    ASSERT_TRUE(SetDSTOnRule("Last Sunday in March at 0290"));
    EXPECT_FALSE(IsDaylightSaving(At1996(3, 31, 3, 29)));
    EXPECT_FALSE(IsDaylightSaving(At1996(3, 31, 3, 30)));
    EXPECT_TRUE(IsDaylightSaving(At1996(3, 31, 3, 31)));
}

// 2400 is midnight at the end of the rule's day.
TEST_F(DaylightSaving, HourTwentyFour)
{
    ASSERT_TRUE(SetDSTOnRule("Last Sunday in March at 2400"));
    EXPECT_FALSE(IsDaylightSaving(At1996(3, 31, 23, 59)));
    EXPECT_FALSE(IsDaylightSaving(At1996(4, 1, 0, 0)));
    EXPECT_TRUE(IsDaylightSaving(At1996(4, 1, 0, 1)));
}

// An instant whose year lies far outside the 16-bit calendar is judged by the rules of
// the nearest representable year, without overflow.
TEST_F(DaylightSaving, InstantsOutsideTheCalendar)
{
    EXPECT_FALSE(IsDaylightSaving(1e12L));
    EXPECT_FALSE(IsDaylightSaving(-1e12L));
}

}  // namespace
}  // namespace astro
