#include "calendars/recurrence.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <tuple>

#include "calc/dates.h"
#include "calc/day_number.h"
#include "calc/limits.h"
#include "calendars/calendar_scan.h"

namespace calendars {
namespace {

// The changes of the clock that one yearly rule of a time zone may name in a year: a
// day picked among a week of month days, as older zones were written, is the most.
constexpr int kMaxZoneChangesPerYear = 62;

// The days that every month has.
constexpr int kShortestMonth = 28;
// A year that is not a leap year.
constexpr int16_t kCommonYear = 2023;
// Periods from 2038 on are left to libical, whose iterators end at a horizon of their own.
const int64_t kEveryYearBefore = calc::DayNumber(2038, 1, 1);
// libical counts weekdays with ICU's calendar, which is Julian before the Gregorian
// reform: weekdays of earlier periods are left to it.
const int64_t kGregorianWeekdaysFrom = calc::DayNumber(1583, 1, 1);
// The weekdays of a month that a position (1 ... 5, or -1 ... -5 from its end) can name.
constexpr int kMaxWeekdayPosition = 5;
constexpr int kDaysPerWeek = 7;

template <std::size_t N>
int CountOf(const short (&list)[N])
{
    int n = 0;
    while (n < static_cast<int>(N) && list[n] != ICAL_RECURRENCE_ARRAY_MAX) ++n;
    return n;
}

int64_t WrittenDay(const icaltimetype& time) { return calc::DayNumber(time.year, time.month, time.day); }

// The weekday of a day number as libical counts them: 1 = Sunday ... 7 = Saturday (day 0,
// 1 January 1970, was a Thursday).
int WeekdayOf(int64_t dayNumber) { return static_cast<int>(((dayNumber % 7) + 7 + 4) % 7) + 1; }

// The day number of the position-th `weekday` (as libical counts them) of a month, from
// its start or, for a negative position, from its end; 0 when the month has none.
int64_t NthWeekday(int64_t year, int64_t month, int weekday, int position)
{
    const int64_t first = calc::DayNumber(year, month, 1);
    const int64_t last = first + calc::DaysInMonth(static_cast<int16_t>(year), static_cast<int16_t>(month)) - 1;
    const int64_t day = position > 0 ? first + (weekday - WeekdayOf(first) + kDaysPerWeek) % kDaysPerWeek +
                                           kDaysPerWeek * (position - 1)
                                     : last - (WeekdayOf(last) - weekday + kDaysPerWeek) % kDaysPerWeek +
                                           kDaysPerWeek * (position + 1);
    return day >= first && day <= last ? day : 0;
}

bool Usable(const icaltimetype& time)
{
    return !icaltime_is_null_time(time) && time.year >= 1 && time.year <= 9999 && time.month >= 1 &&
           time.month <= 12 && time.day >= 1 && time.day <= 31;
}

bool Before(const icaltimetype& a, const icaltimetype& b)
{
    return std::tie(a.year, a.month, a.day, a.hour, a.minute, a.second) <
           std::tie(b.year, b.month, b.day, b.hour, b.minute, b.second);
}

icaltimetype OnDay(icaltimetype time, int64_t dayNumber)
{
    int64_t year = 0, month = 0, day = 0;
    calc::CivilFromDayNumber(dayNumber, year, month, day);
    time.year = static_cast<int>(year);
    time.month = static_cast<int>(month);
    time.day = static_cast<int>(day);
    return time;
}

// Whether a BYMONTHDAY list can meet a BYMONTH list at all.
bool MonthDaysPossible(const icalrecurrencetype& rule)
{
    if (CountOf(rule.by_month_day) == 0) return true;
    for (int d = 0; d < CountOf(rule.by_month_day); ++d) {
        const int day = std::abs(rule.by_month_day[d]);
        if (CountOf(rule.by_month) == 0) {
            if (day <= 31) return true;
            continue;
        }
        for (int m = 0; m < CountOf(rule.by_month); ++m) {
            const int month = icalrecurrencetype_month_month(rule.by_month[m]);
            if (month >= 1 && month <= 12 && day <= calc::DaysInMonth(2000, static_cast<int16_t>(month))) return true;
        }
    }
    return false;
}

// Whether a monthly rule's INTERVAL lets it reach a month of its BYMONTH list.
bool MonthsReachable(const icalrecurrencetype& rule, const icaltimetype& start)
{
    if (rule.freq != ICAL_MONTHLY_RECURRENCE || CountOf(rule.by_month) == 0) return true;
    const int step = std::gcd(std::max<int>(1, rule.interval), 12);
    for (int m = 0; m < CountOf(rule.by_month); ++m) {
        const int month = icalrecurrencetype_month_month(rule.by_month[m]);
        if (((month - start.month) % step + step) % step == 0) return true;
    }
    return false;
}

// Whether a daily rule's INTERVAL lets it reach a weekday of its BYDAY list.
bool WeekdaysReachable(const icalrecurrencetype& rule, const icaltimetype& start)
{
    if (rule.freq != ICAL_DAILY_RECURRENCE || CountOf(rule.by_day) == 0 || rule.interval % 7 != 0) return true;
    const int weekday = icaltime_day_of_week(start);  // 1 = Sunday, as libical counts
    for (int i = 0; i < CountOf(rule.by_day); ++i)
        if (static_cast<int>(icalrecurrencetype_day_day_of_week(rule.by_day[i])) == weekday) return true;
    return false;
}

// Whether each BYSETPOS can be met: no period of the rule has more candidates than
// its days, weekdays or month days and its times allow.
bool SetPositionsPossible(const icalrecurrencetype& rule)
{
    if (CountOf(rule.by_set_pos) == 0) return true;
    int64_t days = rule.freq == ICAL_YEARLY_RECURRENCE ? 366 : rule.freq == ICAL_MONTHLY_RECURRENCE ? 31
                   : rule.freq == ICAL_WEEKLY_RECURRENCE ? 7 : 1;
    const int64_t weeks = (days + 6) / 7;
    if (CountOf(rule.by_day) > 0) days = std::min<int64_t>(days, weeks * CountOf(rule.by_day));
    if (CountOf(rule.by_month_day) > 0)
        days = std::min<int64_t>(days, CountOf(rule.by_month_day) * (rule.freq == ICAL_YEARLY_RECURRENCE ? 12 : 1));
    if (CountOf(rule.by_year_day) > 0) days = std::min<int64_t>(days, CountOf(rule.by_year_day));
    const int64_t candidates = days * std::max(1, CountOf(rule.by_hour)) * std::max(1, CountOf(rule.by_minute)) *
                               std::max(1, CountOf(rule.by_second));
    for (int i = 0; i < CountOf(rule.by_set_pos); ++i)
        if (std::abs(rule.by_set_pos[i]) > candidates) return false;
    return true;
}

// The why of a rule that is not followed, or empty. libical searches a rule that can
// never give an occurrence up to its horizon, centuries ahead, before it gives up.
std::string RuleProblem(const icalrecurrencetype& rule, const icaltimetype& start)
{
    if (rule.freq == ICAL_NO_RECURRENCE) return "its recurrence rule cannot be read";
    // A page shows days: a rule that repeats within the day has nothing to add, and
    // libical steps through such a rule one second, minute or hour at a time.
    if (rule.freq < ICAL_DAILY_RECURRENCE) return "its recurrence rule repeats more often than daily";
    if (!MonthDaysPossible(rule) || !MonthsReachable(rule, start) || !WeekdaysReachable(rule, start) ||
        !SetPositionsPossible(rule))
        return "its recurrence rule names no day that exists";
    if (rule.freq == ICAL_DAILY_RECURRENCE || rule.freq == ICAL_WEEKLY_RECURRENCE) {
        for (int i = 0; i < CountOf(rule.by_day); ++i)
            if (icalrecurrencetype_day_position(rule.by_day[i]) != 0)
                return "its recurrence rule numbers the weekdays of a daily or weekly rule";
    }
    return {};
}

// The days of a daily or weekly rule that only steps and picks weekdays repeat every
// period: INTERVAL days, or INTERVAL weeks (as the weekdays of a daily rule do).
int64_t RepeatingPeriod(const icalrecurrencetype& rule)
{
    if (rule.freq != ICAL_DAILY_RECURRENCE && rule.freq != ICAL_WEEKLY_RECURRENCE) return 0;
    if (rule.count != 0 || rule.rscale != nullptr || rule.interval < 1 || rule.interval > 1000) return 0;
    if (CountOf(rule.by_second) || CountOf(rule.by_minute) || CountOf(rule.by_hour) || CountOf(rule.by_month_day) ||
        CountOf(rule.by_year_day) || CountOf(rule.by_week_no) || CountOf(rule.by_month) || CountOf(rule.by_set_pos))
        return 0;
    const bool weeks = rule.freq == ICAL_WEEKLY_RECURRENCE || CountOf(rule.by_day) > 0;
    return weeks ? 7 * rule.interval : rule.interval;
}

// A yearly rule with no BY parts falls on the month and day of its start only.
bool PlainYearly(const icalrecurrencetype& rule)
{
    if (rule.freq != ICAL_YEARLY_RECURRENCE || rule.rscale != nullptr) return false;
    return !(CountOf(rule.by_second) || CountOf(rule.by_minute) || CountOf(rule.by_hour) || CountOf(rule.by_day) ||
             CountOf(rule.by_month_day) || CountOf(rule.by_year_day) || CountOf(rule.by_week_no) ||
             CountOf(rule.by_month) || CountOf(rule.by_set_pos));
}

// Whether the month and day of a plain yearly rule's start fall outside the period.
bool YearlyDayOutside(const icaltimetype& start, int64_t firstDay, int64_t lastDay)
{
    int64_t firstYear = 0, lastYear = 0, month = 0, day = 0;
    calc::CivilFromDayNumber(firstDay, firstYear, month, day);
    calc::CivilFromDayNumber(lastDay, lastYear, month, day);
    for (int64_t year = firstYear; year <= lastYear; ++year) {
        const int64_t on = calc::DayNumber(year, start.month, start.day);
        if (on >= firstDay && on <= lastDay) return false;
    }
    return true;
}

std::string TooMany()
{
    return "its recurrence rule gives more than " + std::to_string(calc::kMaxRecurrenceSteps) +
           " occurrences before the page ends";
}

}  // namespace

std::string ZoneRuleProblem(const icalrecurrencetype& rule, const icaltimetype& start)
{
    if (rule.freq != ICAL_YEARLY_RECURRENCE || CountOf(rule.by_second) || CountOf(rule.by_minute) ||
        CountOf(rule.by_hour) || CountOf(rule.by_year_day) || CountOf(rule.by_week_no) || rule.rscale != nullptr)
        return "its rule changes the clock more often than on a few days of the year";
    const int months = std::max(1, CountOf(rule.by_month));
    const int days = std::max({1, CountOf(rule.by_month_day), CountOf(rule.by_day) * 5});
    if (months * days > kMaxZoneChangesPerYear || rule.interval < 1)
        return "its rule changes the clock more often than on a few days of the year";
    const std::string never = RuleProblem(rule, start);
    return never.empty() ? never : "its rule names no day that exists";
}

RuleWalk::RuleWalk(const icalproperty* rule, const icaltimetype& start)
    : property_(rule), start_(start), startDay_(WrittenDay(start))
{
    const icalrecurrencetype read = Rule();
    count_ = read.count;
    until_ = read.until;
    plainYearly_ = PlainYearly(read);
    // February 29 is left to libical, and so is a day that the month does not have.
    everyYear_ = plainYearly_ && read.interval == 1 && count_ == 0 && icaltime_is_null_time(until_) &&
                 start_.month >= 1 && start_.month <= 12 && start_.day >= 1 &&
                 start_.day <= calc::DaysInMonth(kCommonYear, static_cast<int16_t>(start_.month));
    if (read.freq == ICAL_MONTHLY_RECURRENCE && read.interval == 1 && count_ == 0 && icaltime_is_null_time(until_) &&
        read.rscale == nullptr && CountOf(read.by_month_day) == 1 && read.by_month_day[0] >= 1 &&
        read.by_month_day[0] <= kShortestMonth && !CountOf(read.by_second) && !CountOf(read.by_minute) &&
        !CountOf(read.by_hour) && !CountOf(read.by_day) && !CountOf(read.by_year_day) && !CountOf(read.by_week_no) &&
        !CountOf(read.by_month) && !CountOf(read.by_set_pos))
        monthDay_ = read.by_month_day[0];
    if (read.freq == ICAL_MONTHLY_RECURRENCE && read.interval == 1 && count_ == 0 && icaltime_is_null_time(until_) &&
        read.rscale == nullptr && CountOf(read.by_day) == 1 && !CountOf(read.by_month_day) &&
        !CountOf(read.by_second) && !CountOf(read.by_minute) && !CountOf(read.by_hour) &&
        !CountOf(read.by_year_day) && !CountOf(read.by_week_no) && !CountOf(read.by_month) &&
        !CountOf(read.by_set_pos)) {
        const int position = icalrecurrencetype_day_position(read.by_day[0]);
        if (position != 0 && std::abs(position) <= kMaxWeekdayPosition) {
            weekdayPosition_ = position;
            weekday_ = static_cast<int>(icalrecurrencetype_day_day_of_week(read.by_day[0]));
        }
    }
    problem_ = RuleProblem(read, start_);
    period_ = RepeatingPeriod(read);
    keepsTime_ = !start_.is_date && !CountOf(read.by_hour) && !CountOf(read.by_minute) && !CountOf(read.by_second);
}

// A plain yearly rule every year, without COUNT or UNTIL, from a day that every year
// has: that month and day of each year from DTSTART on, as libical gives them, without
// asking libical (which walks its calendar through ICU, step by step).
bool RuleWalk::EveryYear(int64_t firstDay, int64_t lastDay, std::vector<icaltimetype>& out, int64_t& cost) const
{
    int64_t firstYear = 0, lastYear = 0, month = 0, day = 0;
    calc::CivilFromDayNumber(firstDay, firstYear, month, day);
    calc::CivilFromDayNumber(lastDay, lastYear, month, day);
    for (int64_t year = std::max<int64_t>(firstYear, start_.year); year <= lastYear; ++year) {
        const int64_t on = calc::DayNumber(year, start_.month, start_.day);
        if (on < firstDay || on > lastDay || on < startDay_) continue;
        out.push_back(OnDay(start_, on));
        ++cost;
    }
    return true;
}

// A monthly rule every month on one day that every month has (BYMONTHDAY) or on one
// numbered weekday ("-1FR", the last Friday), without COUNT or UNTIL: that day of each
// month that has it, from DTSTART on, as libical gives them (DTSTART itself only when it
// is such a day).
bool RuleWalk::EveryMonth(int64_t firstDay, int64_t lastDay, std::vector<icaltimetype>& out, int64_t& cost) const
{
    int64_t year = 0, month = 0, day = 0;
    calc::CivilFromDayNumber(std::max(firstDay, startDay_), year, month, day);
    while (calc::DayNumber(year, month, 1) <= lastDay) {
        const int64_t on = monthDay_ > 0 ? calc::DayNumber(year, month, monthDay_)
                                         : NthWeekday(year, month, weekday_, weekdayPosition_);
        if (on != 0 && on >= firstDay && on >= startDay_ && on <= lastDay) {
            out.push_back(OnDay(start_, on));
            ++cost;
        }
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    return true;
}

icalrecurrencetype RuleWalk::Rule() const { return icalproperty_get_rrule(property_); }

RuleWalk::~RuleWalk()
{
    if (iterator_ != nullptr) icalrecur_iterator_free(iterator_);
}

bool RuleWalk::Occurrences(int64_t firstDay, int64_t lastDay, std::vector<icaltimetype>& out, int64_t& cost,
                           std::string& why)
{
    cost = 0;
    if (!problem_.empty()) {
        why = problem_;
        return false;
    }
    if (lastDay < firstDay || lastDay < startDay_) return true;
    // A rule that ended before the period has nothing for it.
    if (Usable(until_) && WrittenDay(until_) < firstDay) return true;
    if (plainYearly_ && YearlyDayOutside(start_, firstDay, lastDay)) return true;
    if (everyYear_ && lastDay < kEveryYearBefore) return EveryYear(firstDay, lastDay, out, cost);
    if (monthDay_ > 0 && lastDay < kEveryYearBefore) return EveryMonth(firstDay, lastDay, out, cost);
    if (weekdayPosition_ != 0 && lastDay < kEveryYearBefore && std::max(firstDay, startDay_) >= kGregorianWeekdaysFrom)
        return EveryMonth(firstDay, lastDay, out, cost);
    return period_ > 0 ? Repeat(firstDay, lastDay, out, cost, why) : Walk(firstDay, lastDay, out, cost, why);
}

// libical moves an occurrence that falls in a zone's gap to the time after it, and every
// later one with it; an occurrence keeps DTSTART's time of day unless the rule sets one.
icaltimetype RuleWalk::NextOf(icalrecur_iterator* iterator) const
{
    icaltimetype next = icalrecur_iterator_next(iterator);
    if (keepsTime_ && Usable(next)) {
        next.hour = start_.hour;
        next.minute = start_.minute;
        next.second = start_.second;
    }
    return next;
}

void RuleWalk::Restart(int64_t firstDay)
{
    if (iterator_ != nullptr) icalrecur_iterator_free(iterator_);
    iterator_ = icalrecur_iterator_new(Rule(), start_);
    index_ = 0;
    ended_ = iterator_ == nullptr;
    found_.clear();
    from_ = firstDay;
    // Without COUNT the walk may begin at the period; libical keeps the rule's phase.
    if (iterator_ != nullptr && count_ == 0 && firstDay > startDay_) {
        icaltimetype from = OnDay(start_, firstDay);
        from.hour = from.minute = from.second = 0;
        icalrecur_iterator_set_start(iterator_, from);
    }
}

bool RuleWalk::Walk(int64_t firstDay, int64_t lastDay, std::vector<icaltimetype>& out, int64_t& cost,
                    std::string& why)
{
    if (iterator_ == nullptr || firstDay < from_) {
        Restart(firstDay);
        if (iterator_ == nullptr) {
            why = problem_ = "its recurrence rule cannot be followed";
            return false;
        }
    }
    found_.erase(found_.begin(), std::find_if(found_.begin(), found_.end(), [firstDay](const icaltimetype& t) {
                     return WrittenDay(t) >= firstDay;
                 }));
    from_ = firstDay;
    while (!ended_ && (found_.empty() || WrittenDay(found_.back()) <= lastDay)) {
        const int64_t inPeriod = static_cast<int64_t>(found_.size());
        if ((count_ != 0 ? index_ : inPeriod) >= calc::kMaxRecurrenceSteps) {
            why = TooMany();
            return false;
        }
        const icaltimetype next = NextOf(iterator_);
        ++index_;
        if (!Usable(next)) {
            ended_ = true;
            break;
        }
        if (WrittenDay(next) >= firstDay) found_.push_back(next);
    }
    for (const icaltimetype& time : found_) {
        if (WrittenDay(time) > lastDay) break;
        out.push_back(time);
        ++cost;
    }
    if (count_ != 0) cost = std::max(cost, index_);
    return true;
}

// The first two periods from libical: the first as it is (DTSTART may stand in it
// without fitting the rule), the second as the pattern of all later ones.
void RuleWalk::LearnPattern()
{
    patternKnown_ = true;
    icalrecur_iterator* iterator = icalrecur_iterator_new(Rule(), start_);
    if (iterator == nullptr) {
        finite_ = true;
        return;
    }
    finite_ = true;
    for (int steps = 0; steps <= 2 * period_ + 2; ++steps) {
        const icaltimetype next = NextOf(iterator);
        if (!Usable(next)) break;
        const int64_t day = WrittenDay(next);
        if (day >= startDay_ + 2 * period_) {
            finite_ = false;
            break;
        }
        (day < startDay_ + period_ ? first_ : pattern_).push_back(next);
    }
    icalrecur_iterator_free(iterator);
}

// Where UNTIL cuts the repetition: libical's last occurrence, found in the period
// before UNTIL.
void RuleWalk::LearnLast()
{
    lastKnown_ = true;
    const int64_t from = std::max(startDay_ + 2 * period_, WrittenDay(until_) - period_ - 1);
    cutDay_ = from;
    icalrecur_iterator* iterator = icalrecur_iterator_new(Rule(), start_);
    if (iterator == nullptr) return;
    icaltimetype begin = OnDay(start_, from);
    begin.hour = begin.minute = begin.second = 0;
    icalrecur_iterator_set_start(iterator, begin);
    for (int steps = 0; steps <= 2 * period_ + 2; ++steps) {
        const icaltimetype next = NextOf(iterator);
        if (!Usable(next)) break;
        last_ = next;
        hasLast_ = true;
    }
    icalrecur_iterator_free(iterator);
}

bool RuleWalk::BeforeCut(const icaltimetype& time) const
{
    if (!lastKnown_) return true;
    return hasLast_ ? !Before(last_, time) : WrittenDay(time) < cutDay_;
}

bool RuleWalk::Repeat(int64_t firstDay, int64_t lastDay, std::vector<icaltimetype>& out, int64_t& cost,
                      std::string& why)
{
    if (!patternKnown_) LearnPattern();
    const std::size_t before = out.size();
    for (const icaltimetype& time : first_) {
        const int64_t day = WrittenDay(time);
        if (day >= firstDay && day <= lastDay) out.push_back(time);
    }
    if (!finite_) {
        if (Usable(until_) && !lastKnown_ && lastDay >= WrittenDay(until_) - period_ - 1) LearnLast();
        for (const icaltimetype& time : pattern_) {
            const int64_t day = WrittenDay(time);
            const int64_t skip = firstDay > day ? (firstDay - day + period_ - 1) / period_ : 0;
            for (int64_t on = day + skip * period_; on <= lastDay; on += period_) {
                const icaltimetype repeated = OnDay(time, on);
                if (!BeforeCut(repeated)) break;
                out.push_back(repeated);
            }
        }
    } else {
        for (const icaltimetype& time : pattern_) {
            const int64_t day = WrittenDay(time);
            if (day >= firstDay && day <= lastDay) out.push_back(time);
        }
    }
    std::sort(out.begin() + static_cast<std::ptrdiff_t>(before), out.end(), Before);
    cost = static_cast<int64_t>(out.size() - before);
    if (cost > calc::kMaxRecurrenceSteps) {
        out.resize(before);
        why = TooMany();
        return false;
    }
    return true;
}

}  // namespace calendars
