#include "astro/moon_period.h"

#include <limits>

#include "astro/julian.h"
#include "astro/moon_phase.h"
#include "astro/real.h"

namespace astro {
namespace {

// The search steps on by less than a lunation, so that it lands before the next phase of
// the same kind and finds none twice.
constexpr long double kSearchStepDays = 20.0L;

// A whole number as a 16-bit field, or false when it does not fit.
bool ToInt16(long double whole, int16_t& out)
{
    if (!(whole >= std::numeric_limits<int16_t>::min() && whole <= std::numeric_limits<int16_t>::max())) return false;
    out = static_cast<int16_t>(whole);
    return true;
}

// A search date as NextMoonPhase takes it: year, month and day rounded to the nearest
// whole number, so a day whose fraction is above one half moves to the next day.
int16_t SearchField(long double value)
{
    int16_t field = 0;
    if (!ToInt16(Round(value), field)) {
        field = value < 0.0L ? std::numeric_limits<int16_t>::min() : std::numeric_limits<int16_t>::max();
    }
    return field;
}

// The local calendar date of a phase (the day's whole part), or false when it lies
// outside the 16-bit calendar and so outside every page.
bool PhaseDate(const RealDate& local, calc::Date& date)
{
    return ToInt16(Round(local.Year), date.Year) && ToInt16(Round(local.Month), date.Month)
           && ToInt16(Int(local.Day), date.Day);
}

void AddPhasesOfKind(calc::Date start, calc::Date end, MoonPhaseKind kind, MoonPhaseSearch& search,
                     MoonPhaseTable& table)
{
    RealDate from{start.Year, start.Month, start.Day};
    const Real endJD = JulianDay(end.Year, end.Month, end.Day);
    for (;;) {
        Real jd = search.Next(SearchField(from.Year), SearchField(from.Month), SearchField(from.Day), kind);
        const RealDate local = JulianDayToDate(jd);
        calc::Date date;
        if (PhaseDate(local, date) && calc::DaysBetween(start, date) >= 0 && calc::DaysBetween(date, end) >= 0) {
            // Truncated, not rounded: a phase at 18:14:50 is shown at 18:14.
            const long double hour = Int(Frac(local.Day) * 24.0L);
            const long double minute = Int(Frac(local.Day * 24.0L) * 60.0L);
            table.AddMoonPhase(date, static_cast<int16_t>(hour), static_cast<int16_t>(minute), kind);
        }
        jd = jd + kSearchStepDays;
        if (jd > endJD) return;
        from = JulianDayToDate(jd);
    }
}

}  // namespace

void ComputeMoonPhases(calc::Date start, calc::Date end, int16_t timeZone, bool useDST, MoonPhaseTable& table)
{
    MoonPhaseSearch search(timeZone, useDST);
    for (const MoonPhaseKind kind : {NewMoon, FirstQuarter, FullMoon, LastQuarter}) {
        AddPhasesOfKind(start, end, kind, search, table);
    }
}

}  // namespace astro
