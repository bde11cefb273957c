#include "calendars/recurrence.h"

#include <gtest/gtest.h>

#include "calc/day_number.h"

#include <string>
#include <vector>

#include "calc/dates.h"
#include "calc/limits.h"
#include "calendars/calendar_scan.h"

namespace calendars {
namespace {

std::string Written(const icaltimetype& t) { return icaltime_as_ical_string(t); }

// libical's iterator from DTSTART, kept to the written days firstDay ... lastDay.
std::vector<std::string> Plain(const char* rule, const char* start, int64_t firstDay, int64_t lastDay)
{
    std::vector<std::string> out;
    icalrecur_iterator* it = icalrecur_iterator_new(icalrecurrencetype_from_string(rule), icaltime_from_string(start));
    for (int i = 0; it != nullptr && i < 100000; ++i) {
        const icaltimetype next = icalrecur_iterator_next(it);
        if (icaltime_is_null_time(next)) break;
        const int64_t day = calc::DayNumber(next.year, next.month, next.day);
        if (day > lastDay) break;
        if (day >= firstDay) out.push_back(Written(next));
    }
    if (it != nullptr) icalrecur_iterator_free(it);
    return out;
}

// An RRULE property, as a walk reads its rule from the event's.
class RuleProperty {
public:
    explicit RuleProperty(const char* rule) : property_(icalproperty_new_rrule(icalrecurrencetype_from_string(rule))) {}
    ~RuleProperty() { icalproperty_free(property_); }
    RuleProperty(const RuleProperty&) = delete;
    RuleProperty& operator=(const RuleProperty&) = delete;
    const icalproperty* Get() const { return property_; }

private:
    icalproperty* property_;
};

std::vector<std::string> Walked(RuleWalk& walk, int64_t firstDay, int64_t lastDay)
{
    std::vector<icaltimetype> times;
    int64_t cost = 0;
    std::string why;
    EXPECT_TRUE(walk.Occurrences(firstDay, lastDay, times, cost, why)) << why;
    std::vector<std::string> out;
    for (const icaltimetype& t : times) out.push_back(Written(t));
    return out;
}

// Page after page, forwards and back, a walk finds what libical finds from the start:
// the rules that repeat in a fixed pattern as well as those followed step by step.
TEST(RuleWalk, FindsWhatLibicalFinds)
{
    const char* rules[] = {
        "FREQ=DAILY", "FREQ=DAILY;INTERVAL=3", "FREQ=DAILY;UNTIL=20240615T235959Z", "FREQ=DAILY;UNTIL=20240610",
        "FREQ=DAILY;INTERVAL=2;BYDAY=MO,TH", "FREQ=WEEKLY", "FREQ=WEEKLY;BYDAY=MO,WE,SU",
        "FREQ=WEEKLY;INTERVAL=2;BYDAY=TU,SA;WKST=SU", "FREQ=WEEKLY;INTERVAL=3;UNTIL=20241130T120000Z",
        "FREQ=WEEKLY;BYDAY=FR;UNTIL=20240105", "FREQ=DAILY;COUNT=40", "FREQ=WEEKLY;BYDAY=MO;COUNT=30",
        "FREQ=MONTHLY;BYDAY=-1FR", "FREQ=MONTHLY;BYMONTHDAY=31", "FREQ=MONTHLY;BYMONTHDAY=15",
        "FREQ=MONTHLY;BYMONTHDAY=27", "FREQ=MONTHLY;BYMONTHDAY=1", "FREQ=MONTHLY;INTERVAL=2;BYSETPOS=-1;BYDAY=MO,TU,WE,TH,FR",
        "FREQ=YEARLY", "FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU", "FREQ=YEARLY;INTERVAL=4;COUNT=5",
        "FREQ=DAILY;BYHOUR=9,17", "FREQ=DAILY;BYMONTH=7", "FREQ=WEEKLY;BYDAY=SA;UNTIL=20240301T000000",
        "FREQ=MONTHLY;BYDAY=1MO", "FREQ=MONTHLY;BYDAY=2TU", "FREQ=MONTHLY;BYDAY=5TH", "FREQ=MONTHLY;BYDAY=-5SA",
        "FREQ=MONTHLY;BYDAY=-2WE", "FREQ=MONTHLY;BYDAY=4SU", "FREQ=MONTHLY;BYDAY=+3FR",
    };
    const char* starts[] = {"20231227T093000", "20231227", "20240101T233000Z", "20240229T120000", "20240131T080000"};
    struct Window {
        int64_t First;
        int64_t Last;
    };
    std::vector<Window> windows;
    for (int month = 1; month <= 12; ++month)
        windows.push_back({calc::DayNumber(2024, month, 1) - 3, calc::DayNumber(2024, month, calc::DaysInMonth(2024, static_cast<int16_t>(month))) + 3});
    windows.push_back({calc::DayNumber(2024, 2, 1), calc::DayNumber(2024, 7, 31)});
    windows.push_back({calc::DayNumber(2023, 12, 1), calc::DayNumber(2023, 12, 31)});
    windows.push_back({calc::DayNumber(2026, 3, 1), calc::DayNumber(2026, 3, 7)});
    for (const char* rule : rules) {
        for (const char* start : starts) {
            SCOPED_TRACE(std::string(rule) + " from " + start);
            const RuleProperty property(rule);
            RuleWalk walk(property.Get(), icaltime_from_string(start));
            for (const Window& w : windows) EXPECT_EQ(Walked(walk, w.First, w.Last), Plain(rule, start, w.First, w.Last));
        }
    }
}

// Rules that libical would search for centuries are refused before it does; a rule
// that gives too many occurrences is refused on every page, as it would be alone.
TEST(RuleWalk, RefusesRulesThatNeverEndOrGiveTooMuch)
{
    const char* never[] = {
        "FREQ=MONTHLY;BYDAY=MO;BYSETPOS=6", "FREQ=DAILY;BYMONTH=4;BYMONTHDAY=31", "FREQ=MONTHLY;INTERVAL=2;BYMONTH=2",
        "FREQ=DAILY;INTERVAL=7;BYDAY=TU", "FREQ=YEARLY;BYMONTH=2;BYMONTHDAY=30", "FREQ=MINUTELY",
    };
    for (const char* rule : never) {
        SCOPED_TRACE(rule);
        const RuleProperty property(rule);
        RuleWalk walk(property.Get(), icaltime_from_string("20240101"));  // a Monday
        std::vector<icaltimetype> times;
        int64_t cost = 0;
        std::string why;
        EXPECT_FALSE(walk.Occurrences(calc::DayNumber(2024, 3, 1), calc::DayNumber(2024, 3, 31), times, cost, why));
        EXPECT_FALSE(why.empty());
        EXPECT_TRUE(times.empty());
    }

    const std::string rule = "FREQ=DAILY;COUNT=" + std::to_string(calc::kMaxRecurrenceSteps + 100);
    const int64_t early = calc::DayNumber(2000, 3, 1);
    const int64_t late = calc::DayNumber(2030, 3, 1);
    const auto ask = [&](RuleWalk& walk, int64_t day, int64_t& cost) {
        std::vector<icaltimetype> times;
        std::string why;
        return walk.Occurrences(day, day + 30, times, cost, why);
    };
    const RuleProperty property(rule.c_str());
    RuleWalk alone(property.Get(), icaltime_from_string("20000101"));
    int64_t cost = 0;
    EXPECT_FALSE(ask(alone, late, cost));
    RuleWalk again(property.Get(), icaltime_from_string("20000101"));
    EXPECT_TRUE(ask(again, early, cost));
    EXPECT_EQ(cost, 92);  // the occurrences from the start to the first after the period
    EXPECT_FALSE(ask(again, late, cost));
    EXPECT_TRUE(ask(again, early, cost));
    EXPECT_EQ(cost, 92);
}

}  // namespace
}  // namespace calendars
