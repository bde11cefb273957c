#include "pages/month_columns.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace pages {
namespace {

constexpr long kMonthsAYear = 12;
constexpr long kFirstMonthIndex = std::numeric_limits<int16_t>::min() * kMonthsAYear;
constexpr long kLastMonthIndex = std::numeric_limits<int16_t>::max() * kMonthsAYear + kMonthsAYear - 1;

long MonthIndex(long year, long month) { return year * kMonthsAYear + month - 1; }

YearMonth MonthOfIndex(long index)
{
    // Floor division, so that the months of negative years come out right.
    long year = index / kMonthsAYear;
    long month = index % kMonthsAYear;
    if (month < 0) {
        month += kMonthsAYear;
        --year;
    }
    return {static_cast<int16_t>(year), static_cast<int16_t>(month + 1)};
}

}  // namespace

int ValidFirstMonth(int firstMonth) { return firstMonth >= 1 && firstMonth <= 12 ? firstMonth : kDefaultFirstMonth; }

YearMonth RunStart(calc::Date date, int firstMonth, int months)
{
    const long month = std::clamp<long>(date.Month, 1, kMonthsAYear);
    const long behind = ((month - ValidFirstMonth(firstMonth)) % months + months) % months;
    long start = MonthIndex(date.Year, month) - behind;
    // One run's shift is enough: the date itself lies inside the range.
    if (start < kFirstMonthIndex) start += months;
    if (start + months - 1 > kLastMonthIndex) start -= months;
    return MonthOfIndex(start);
}

YearMonth ColumnMonth(YearMonth start, int column) { return MonthOfIndex(MonthIndex(start.Year, start.Month) + column); }

int ColumnOf(YearMonth start, int year, int month)
{
    return static_cast<int>(MonthIndex(year, month) - MonthIndex(start.Year, start.Month));
}

}  // namespace pages
