#include "pages/half_year_cal.h"

#include "pages/page_text.h"
#include "pages/rounding.h"

namespace pages {
namespace {

using platform::FontStyle;

constexpr int kFontDivisor = 115;  // font sizes are in 115ths of a column
constexpr int kMonths = 6;
constexpr int kRows = 31;
constexpr int kBaselineDrop = 3;   // pixels from the month-name line to the day texts' baseline

}  // namespace

HalfYearGeometry HalfYearGeometryFor(PageSize page)
{
    HalfYearGeometry g;
    g.W = Round(page.Width / 6.2747663L);
    g.H = Round(page.Height / 35.861538L);
    g.Left = Round(g.W / 7.6428571L);
    g.Top = 4 * g.H;
    return g;
}

HalfYearCal::HalfYearCal(std::string_view title, calc::Date date, platform::PageTarget& target,
                         const PageOptions& options, const PageTexts& texts)
    : DavokCal(title, target, options, texts)
{
    SetPeriod(PeriodOf(date, options));
}

Period HalfYearCal::PeriodOf(calc::Date date, const PageOptions& options)
{
    const YearMonth first = RunStart(NearestValidDate(date), options.FirstMonth, kMonths);
    const YearMonth last = ColumnMonth(first, kMonths - 1);
    return {{first.Year, first.Month, 1}, {last.Year, last.Month, calc::DaysInMonth(last.Year, last.Month)}};
}

YearMonth HalfYearCal::MonthOfColumn(int column) const { return ColumnMonth({Start().Year, Start().Month}, column); }

int HalfYearCal::ColumnOfDate(int16_t year, int16_t month) const
{
    return ColumnOf({Start().Year, Start().Month}, year, month);
}

void HalfYearCal::BeginPage()
{
    geometry_ = HalfYearGeometryFor(BeginTarget(platform::Orientation::Landscape));
    const HalfYearGeometry& g = geometry_;
    SetUnits(g.W, g.H);
    Draw().SetFontScale(g.W, kFontDivisor);
    Draw().SetOrigin(g.OriginX, g.OriginY);

    // The days that a month lacks; the rules are drawn over the hatch.
    for (int i = 0; i < kMonths; ++i) {
        const YearMonth m = MonthOfColumn(i);
        const int n = calc::DaysInMonth(m.Year, m.Month);
        for (int d = n + 1; d <= kRows; ++d) Draw().HatchBox(g.ColumnLeft(i), g.RowTop(d), g.W + 2, g.H + 2);
    }
}

void HalfYearCal::DrawPage()
{
    const HalfYearGeometry& g = geometry_;
    const int W = g.W;
    const int H = g.H;
    DrawingContext& draw = Draw();

    for (int r = 0; r <= kRows; ++r) draw.DrawFrame(g.Left, g.RowTop(r + 1), kMonths * W + 2, 2);
    for (int j = 0; j <= kMonths; ++j) draw.DrawFrame(g.ColumnLeft(j), g.Top, 2, kRows * H + 2);

    const int weekInset = Round(W / 8.9166666L);
    const int nameLine = Round(H * 3.6923076L);
    const int weekLine = Round(H * 3.4615384L);
    const int dayNumberRight = Round(W / 4.28L);
    const int dayNameX = Round(W / 3.9629629L);
    const bool weekNumbers = Options().PrintWeekNumbers;

    // The first cell carries the week of the first day even when that is no Monday.
    draw.SetPageFont(FontStyle::Regular, 6);
    if (weekNumbers)
        draw.TextRight(W + weekInset, Round(H * 4.4615384L), ShortWeekLabel(Texts(), calc::WeekNumber(Start())));

    for (int i = 0; i < kMonths; ++i) {
        const YearMonth ym = MonthOfColumn(i);
        const int16_t year = ym.Year;
        const int16_t month = ym.Month;
        const int n = calc::DaysInMonth(year, month);
        draw.SetPageFont(FontStyle::Bold, 14);
        draw.TextCentered(g.ColumnLeft(i), g.ColumnLeft(i + 1), nameLine, MonthName(Texts(), month));

        draw.SetPageFont(FontStyle::Bold, 10);
        for (int d = 1; d <= n; ++d)
            draw.TextRight(dayNumberRight + i * W, nameLine + kBaselineDrop + d * H, std::to_string(d));

        int k = calc::DayOfWeek({year, month, 1});
        draw.SetPageFont(FontStyle::Regular, 6);
        for (int d = 1; d <= n; ++d) {
            draw.TextAt(dayNameX + i * W, nameLine + kBaselineDrop + d * H, TwoLetterDayName(Texts(), k));
            if (k == 1 && weekNumbers) {
                const int week = calc::WeekNumber({year, month, static_cast<int16_t>(d)});
                draw.TextRight(weekInset + (i + 1) * W, weekLine + d * H, ShortWeekLabel(Texts(), week));
            }
            k = k % 7 + 1;
        }
    }

    draw.SetPageFont(FontStyle::Bold, 36);
    draw.TextCentered(g.Left, g.ColumnLeft(kMonths) + 2, Round(H * 2.4615384L), Title());

    draw.SetPageFont(FontStyle::Regular, 6);
    draw.TextRight(g.ColumnLeft(kMonths), kRows * H + Round(H * 4.6153846L), kPageFooter);
}

void HalfYearCal::DrawHolidays()
{
    const HalfYearGeometry& g = geometry_;
    const int W = g.W;
    const int H = g.H;
    const int paintTop = Round(H * 4.0L);
    const int textX = Round(W / 2.3260869L);
    const int oneTextLine = Round(H * 3.7384615L);
    const int firstOfTwoLine = Round(H * 3.3846153L);
    const int secondOfTwoLine = Round(H * 3.8461538L);
    DrawingContext& draw = Draw();

    draw.SetPageFont(FontStyle::Regular, 6);
    for (const holidays::HolidayEntry& e : HolidayList) {
        if (!InPeriod(e.Year, e.Month, e.Day)) continue;
        const int j = ColumnOfDate(e.Year, e.Month);
        const int d = e.Day;
        if (IsPainted(e, Options())) draw.DotFill(g.ColumnLeft(j), paintTop + (d - 1) * H, W + 2, H + 2);
        // A second text moves the first one up.
        const int texts = PrintedTextCount(e, Options());
        if (texts == 1) draw.TextAt(textX + j * W, oneTextLine + d * H, ShownText(e, 0, texts));
        if (texts == 2) {
            draw.TextAt(textX + j * W, firstOfTwoLine + d * H, ShownText(e, 0, texts));
            draw.TextAt(textX + j * W, secondOfTwoLine + d * H, ShownText(e, 1, texts));
        }
    }
}

void HalfYearCal::DrawMoons()
{
    const int W = geometry_.W;
    const int H = geometry_.H;
    const int timeRight = Round(W / 17.833333L);
    const int timeLine = Round(H * 3.8923076L);
    const int moonX = Round(W / 10.7L);
    const int moonY = Round(H * 3.7692307L);
    const int radius = Round(W / 60.0L);
    DrawingContext& draw = Draw();

    draw.SetPageFont(FontStyle::Regular, 5);
    for (const astro::MoonPhaseEntry& q : MoonPhaseList) {
        if (!InPeriod(q.Year, q.Month, q.Day)) continue;
        // Counted back from the right edge of the moon's column.
        const int i1 = ColumnOfDate(q.Year, q.Month) + 1;
        if (Options().PrintTimes)
            draw.TextRight(timeRight + i1 * W, timeLine + q.Day * H, MoonTimeText(q.Hour, q.Minute));
        draw.DrawMoonSymbol(moonX + i1 * W, moonY + q.Day * H, radius, q.Kind);
    }
}

}  // namespace pages
