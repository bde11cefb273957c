// Gregorian date arithmetic on (year, month, day) triples of 16-bit integers.
//
// Every year is Gregorian; only the Julian-day conversions in astro/ switch to the
// Julian calendar before 15 October 1582. Weekdays are 1 = Monday ... 7 = Sunday.
//
// The arguments are 16-bit as the rest of the system stores them. Results that do not
// fit are still defined: DaysBetween saturates at the 16-bit bounds, and AddDays clamps
// its result to the representable calendar (1 January -32768 ... 31 December 32767).
#pragma once

#include <cstdint>

namespace calc {

struct Date {
    int16_t Year = 0;
    int16_t Month = 0;
    int16_t Day = 0;

    friend bool operator==(const Date& a, const Date& b)
    {
        return a.Year == b.Year && a.Month == b.Month && a.Day == b.Day;
    }
    friend bool operator!=(const Date& a, const Date& b) { return !(a == b); }
};

bool IsLeapYear(int16_t year);

// Days from 1 January through the last day of `month` (0 ... 12); 0 for month 0.
int16_t CumulativeDays(int16_t year, int16_t month);

// 28 ... 31 for a month 1 ... 12.
int16_t DaysInMonth(int16_t year, int16_t month);

// 1 ... 366.
int16_t DayOfYear(Date date);

// `to` minus `from` in days.
int16_t DaysBetween(Date from, Date to);

// The date of day `n` (1 ... 366) of `year`.
Date DayOfYearToDate(int16_t year, int16_t n);

Date AddDays(Date date, int16_t count);

// 1 = Monday ... 7 = Sunday.
int16_t DayOfWeek(Date date);

// 1 ... 53, weeks beginning on Monday, without the year the week belongs to.
int16_t WeekNumber(Date date);

// Easter Sunday by Gauss's method for the Gregorian calendar.
Date EasterDate(int16_t year);

// Easter Sunday of the Orthodox churches: the Julian calendar's Easter, given as its
// Gregorian date, for kFirstOrthodoxEasterYear ... kLastOrthodoxEasterYear
// (calc/limits.h). Any other year gives day 0 of month 0, which is no valid date.
Date OrthodoxEasterDate(int16_t year);

bool IsValidDate(Date date);

}  // namespace calc
