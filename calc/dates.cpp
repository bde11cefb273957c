#include "calc/dates.h"

#include <algorithm>
#include <limits>

#include "calc/limits.h"

namespace calc {
namespace {

constexpr uint8_t kMonthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

constexpr Date kFirstRepresentable{std::numeric_limits<int16_t>::min(), 1, 1};
constexpr Date kLastRepresentable{std::numeric_limits<int16_t>::max(), 12, 31};

int16_t Saturate16(long value)
{
    return static_cast<int16_t>(std::clamp<long>(value, std::numeric_limits<int16_t>::min(),
                                                 std::numeric_limits<int16_t>::max()));
}

// The leap rule on a wider year, for the loops that step past the 16-bit range.
bool IsLeap(long year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInYear(long year) { return IsLeap(year) ? 366 : 365; }

int Cumulative(long year, int month)
{
    month = std::clamp(month, 0, 12);
    int days = 0;
    for (int m = 0; m < month; ++m) days += kMonthLengths[m];
    if (month >= 2 && IsLeap(year)) ++days;
    return days;
}

// Modulo with a result in 0 ... divisor - 1, also for a negative dividend.
long FloorMod(long value, long divisor)
{
    const long r = value % divisor;
    return r < 0 ? r + divisor : r;
}

}  // namespace

bool IsLeapYear(int16_t year) { return IsLeap(year); }

int16_t CumulativeDays(int16_t year, int16_t month) { return static_cast<int16_t>(Cumulative(year, month)); }

int16_t DaysInMonth(int16_t year, int16_t month)
{
    const int m = std::clamp<int>(month, 1, 12);
    return static_cast<int16_t>(m == 2 && IsLeap(year) ? 29 : kMonthLengths[m - 1]);
}

int16_t DayOfYear(Date date) { return Saturate16(long{Cumulative(date.Year, date.Month - 1)} + date.Day); }

int16_t DaysBetween(Date from, Date to)
{
    const auto key = [](const Date& d) { return (long{d.Year} * 100 + d.Month) * 100 + d.Day; };
    const bool swapped = key(from) > key(to);
    if (swapped) std::swap(from, to);
    const long g = DayOfYear(from);
    long h = DayOfYear(to);
    for (long year = from.Year; year < to.Year; ++year) h += DaysInYear(year);
    return Saturate16(swapped ? g - h : h - g);
}

Date DayOfYearToDate(int16_t year, int16_t n)
{
    int month = 1;
    while (month < 12 && Cumulative(year, month) < n) ++month;
    return Date{year, static_cast<int16_t>(month), Saturate16(long{n} - Cumulative(year, month - 1))};
}

Date AddDays(Date date, int16_t count)
{
    long n = long{DayOfYear(date)} + count;
    long year = date.Year;
    while (n > DaysInYear(year)) {
        n -= DaysInYear(year);
        ++year;
    }
    while (n < 0) {
        n += 365;
        --year;
        if (IsLeap(year)) ++n;
    }
    if (n == 0) {
        --year;
        n = Cumulative(year, 12);
    }
    if (year > kLastRepresentable.Year) return kLastRepresentable;
    if (year < kFirstRepresentable.Year) return kFirstRepresentable;
    return DayOfYearToDate(static_cast<int16_t>(year), static_cast<int16_t>(n));
}

// A form of Zeller's congruence, January and February counting as months 13 and 14 of
// the year before. t is 3 (month + 1) / 5 rounded down, taken in floating point: the 0.01
// keeps a product that should be whole from falling just below it, since 0.6 has no
// exact binary form.
int16_t DayOfWeek(Date date)
{
    long year = date.Year;
    long month = date.Month;
    if (month < 3) {
        month += 12;
        --year;
    }
    const long t = static_cast<long>(0.6L * (month + 1) + 0.01L);
    const long s = date.Day + 2 * month + t + year + year / 4 - year / 100 + year / 400;
    return static_cast<int16_t>(FloorMod(s, 7) + 1);
}

int16_t WeekNumber(Date date)
{
    const int j = DayOfWeek(Date{date.Year, 1, 1});
    const int k = (DayOfYear(date) + j + 5) / 7;
    int w = j <= 4 ? k : k - 1;
    if (w == 0) {
        // The last week of the previous year: 53 when that year began on a Thursday,
        // which is the case after a Friday start, and after a Saturday start that
        // follows a leap year.
        const bool previousHas53 = j == 5 || (j == 6 && IsLeap(long{date.Year} - 1));
        w = previousHas53 ? 53 : 52;
    } else if (w == 53 && !(j == 4 || (j == 3 && IsLeap(date.Year)))) {
        w = 1;
    }
    return static_cast<int16_t>(w);
}

Date EasterDate(int16_t year)
{
    const long r19 = FloorMod(year, 19);
    const long r4 = FloorMod(year, 4);
    const long r7 = FloorMod(year, 7);
    const long k = year / 100;
    const long p = (8 * k + 13) / 25;
    const long q = year / 400;
    const long m = FloorMod(15 - p + k - q, 30);
    const long n = FloorMod(4 + k - q, 7);
    long d = (19 * r19 + m) % 30;
    if (d == 29)
        d = 28;
    else if (d == 28 && r19 > 10)
        d = 27;
    const long e = (2 * r4 + 4 * r7 + 6 * d + n) % 7;
    if (d + e < 10) return Date{year, 3, static_cast<int16_t>(22 + d + e)};
    return Date{year, 4, static_cast<int16_t>(d + e - 9)};
}

// Meeus, Astronomical Algorithms (1991), chapter 8, the Julian calendar's Easter; the
// Julian date then moves by the days the calendars have drifted apart, which for March
// to July of a year is (year div 100) - (year div 400) - 2: 10 days in 1583, 13 today.
Date OrthodoxEasterDate(int16_t year)
{
    if (year < kFirstOrthodoxEasterYear || year > kLastOrthodoxEasterYear) return Date{year, 0, 0};
    const int a = year % 4;
    const int b = year % 7;
    const int c = year % 19;
    const int d = (19 * c + 15) % 30;
    const int e = (2 * a + 4 * b - d + 34) % 7;
    const int month = (d + e + 114) / 31;
    const int day = (d + e + 114) % 31 + 1;
    const int drift = year / 100 - year / 400 - 2;
    return AddDays(Date{year, static_cast<int16_t>(month), static_cast<int16_t>(day)}, static_cast<int16_t>(drift));
}

bool IsValidDate(Date date)
{
    if (date.Month < 1 || date.Month > 12) return false;
    return date.Day >= 1 && date.Day <= DaysInMonth(date.Year, date.Month);
}

}  // namespace calc
