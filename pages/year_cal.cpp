#include "pages/year_cal.h"

#include <algorithm>

#include "pages/page_text.h"
#include "pages/rounding.h"

namespace pages {
namespace {

using platform::FontStyle;

constexpr int kFontDivisor = 115;  // font sizes are in 115ths of a column, as on the half year
constexpr int kMonths = 12;
constexpr int kRows = 31;

// The column is half the half year's, so twice a half-year size is as large on the page.
// The day numbers, weekday names and texts keep about nine tenths of the half year's, the
// month names two thirds, so that the longest names of the shipped languages fit.
constexpr int kTitleSize = 72;       // the half year's title, as large on the page
constexpr int kMonthNameSize = 18;   // bold, as the day numbers
constexpr int kTextSize = 11;        // weekday names and holiday texts
constexpr int kSmallSize = 9;        // week numbers and moon times
constexpr int kFooterSize = 12;      // the half year's footer, as large on the page

}  // namespace

YearGeometry YearGeometryFor(PageSize page)
{
    YearGeometry g;
    // Twice the half year's columns in the same width: its margins stay as wide on the page.
    g.W = Round(page.Width / 12.549533L);
    g.H = Round(page.Height / 35.861538L);
    g.Left = Round(g.W / 3.8214285L);
    g.Top = 4 * g.H;
    g.TitleLine = Round(g.H * 2.4615384L);
    g.MonthNameLine = Round(g.H * 3.6923076L);
    g.FooterLine = kRows * g.H + Round(g.H * 4.6153846L);

    g.DayNumberRight = Round(g.W * 0.19L);
    g.DayNameX = Round(g.W * 0.22L);
    g.TextX = Round(g.W * 0.36L);

    g.Inset = Round(g.W * 0.03L);
    g.WeekRoom = Round(g.W * 0.19L);
    g.MoonRadius = Round(g.W / 30.0L);
    g.MoonX = Round(g.W * 0.07L);
    g.MoonTimeRight = Round(g.W * 0.12L);
    g.MoonRoom = Round(g.W * 0.14L);
    g.MoonTimeRoom = Round(g.W * 0.30L);

    g.DayLine = Round(g.H * 0.72L);
    g.WeekLine = Round(g.H * 0.40L);
    g.OneTextLine = Round(g.H * 0.74L);
    g.FirstOfTwoLine = Round(g.H * 0.40L);
    g.SecondOfTwoLine = Round(g.H * 0.86L);
    g.MoonLine = Round(g.H * 0.62L);
    g.MoonTimeLine = Round(g.H * 0.80L);
    return g;
}

YearCal::YearCal(std::string_view title, calc::Date date, platform::PageTarget& target, const PageOptions& options,
                 const PageTexts& texts)
    : DavokCal(title, target, options, texts)
{
    SetPeriod(PeriodOf(date, options));
}

Period YearCal::PeriodOf(calc::Date date, const PageOptions& options)
{
    const YearMonth first = RunStart(NearestValidDate(date), options.FirstMonth, kMonths);
    const YearMonth last = ColumnMonth(first, kMonths - 1);
    return {{first.Year, first.Month, 1}, {last.Year, last.Month, calc::DaysInMonth(last.Year, last.Month)}};
}

YearMonth YearCal::MonthOfColumn(int column) const { return ColumnMonth({Start().Year, Start().Month}, column); }

int YearCal::ColumnOfDate(int16_t year, int16_t month) const { return ColumnOf({Start().Year, Start().Month}, year, month); }

// Mondays carry their week number, and so does the first day of the page.
bool YearCal::HasWeekNumber(calc::Date date) const
{
    return Options().PrintWeekNumbers && (calc::DayOfWeek(date) == 1 || date == Start());
}

bool YearCal::HasMoon(calc::Date date) const
{
    if (!Options().PrintMoons) return false;
    return std::any_of(MoonPhaseList.begin(), MoonPhaseList.end(), [&](const astro::MoonPhaseEntry& q) {
        return q.Year == date.Year && q.Month == date.Month && q.Day == date.Day;
    });
}

void YearCal::BeginPage()
{
    geometry_ = YearGeometryFor(BeginTarget(platform::Orientation::Landscape));
    const YearGeometry& g = geometry_;
    SetUnits(g.W, g.H);
    Draw().SetFontScale(g.W, kFontDivisor);
    Draw().SetOrigin(g.OriginX, g.OriginY);

    // The days that a month lacks; the rules are drawn over the hatch.
    for (int i = 0; i < kMonths; ++i) {
        const YearMonth m = MonthOfColumn(i);
        for (int d = calc::DaysInMonth(m.Year, m.Month) + 1; d <= kRows; ++d)
            Draw().HatchBox(g.ColumnLeft(i), g.RowTop(d), g.W + 2, g.H + 2);
    }
}

void YearCal::DrawPage()
{
    const YearGeometry& g = geometry_;
    const int W = g.W;
    const int H = g.H;
    DrawingContext& draw = Draw();

    for (int r = 0; r <= kRows; ++r) draw.DrawFrame(g.Left, g.RowTop(r + 1), kMonths * W + 2, 2);
    for (int j = 0; j <= kMonths; ++j) draw.DrawFrame(g.ColumnLeft(j), g.Top, 2, kRows * H + 2);

    const bool weekNumbers = Options().PrintWeekNumbers;
    // One font at a time across the twelve columns: each change of font costs a printer
    // or a PDF file a new look-up of the font.
    draw.SetPageFont(FontStyle::Bold, kMonthNameSize);  // also the day numbers' size
    for (int i = 0; i < kMonths; ++i) {
        const YearMonth m = MonthOfColumn(i);
        const int left = g.ColumnLeft(i);
        draw.TextCentered(left, g.ColumnLeft(i + 1), g.MonthNameLine,
                          draw.FitText(MonthName(Texts(), m.Month), W - 2 * g.Inset));
        for (int d = 1; d <= calc::DaysInMonth(m.Year, m.Month); ++d)
            draw.TextRight(left + g.DayNumberRight, g.RowTop(d) + g.DayLine, std::to_string(d));
    }

    draw.SetPageFont(FontStyle::Regular, kTextSize);
    std::string dayNames[7];
    for (int k = 1; k <= 7; ++k) dayNames[k - 1] = draw.FitText(TwoLetterDayName(Texts(), k), g.TextX - g.DayNameX);
    for (int i = 0; i < kMonths; ++i) {
        const YearMonth m = MonthOfColumn(i);
        int k = calc::DayOfWeek({m.Year, m.Month, 1});
        for (int d = 1; d <= calc::DaysInMonth(m.Year, m.Month); ++d) {
            draw.TextAt(g.ColumnLeft(i) + g.DayNameX, g.RowTop(d) + g.DayLine, dayNames[k - 1]);
            k = k % 7 + 1;
        }
    }

    draw.SetPageFont(FontStyle::Regular, kSmallSize);
    for (int i = 0; weekNumbers && i < kMonths; ++i) {
        const YearMonth m = MonthOfColumn(i);
        int k = calc::DayOfWeek({m.Year, m.Month, 1});
        for (int d = 1; d <= calc::DaysInMonth(m.Year, m.Month); ++d) {
            const calc::Date date{m.Year, m.Month, static_cast<int16_t>(d)};
            if (k == 1 || date == Start())
                draw.TextRight(g.ColumnLeft(i + 1) - g.Inset, g.RowTop(d) + g.WeekLine,
                               ShortWeekLabel(Texts(), calc::WeekNumber(date)));
            k = k % 7 + 1;
        }
    }

    draw.SetPageFont(FontStyle::Bold, kTitleSize);
    draw.TextCentered(g.Left, g.ColumnLeft(kMonths) + 2, g.TitleLine, Title());

    draw.SetPageFont(FontStyle::Regular, kFooterSize);
    draw.TextRight(g.ColumnLeft(kMonths), g.FooterLine, kPageFooter);
}

void YearCal::DrawHolidays()
{
    const YearGeometry& g = geometry_;
    DrawingContext& draw = Draw();

    draw.SetPageFont(FontStyle::Regular, kTextSize);
    for (const holidays::HolidayEntry& e : HolidayList) {
        if (!InPeriod(e.Year, e.Month, e.Day)) continue;
        const int j = ColumnOfDate(e.Year, e.Month);
        const int top = g.RowTop(e.Day);
        if (IsPainted(e, Options())) draw.DotFill(g.ColumnLeft(j), top, g.W + 2, g.H + 2);

        const int texts = PrintedTextCount(e, Options());
        if (texts == 0) continue;
        // A text stops short of the column's edge, and of the week number or the moon
        // that shares its line.
        const calc::Date date{e.Year, e.Month, e.Day};
        const int right = g.ColumnLeft(j + 1);
        const int moonRoom = Options().PrintTimes ? g.MoonTimeRoom : g.MoonRoom;
        const int weekRoom = HasWeekNumber(date) ? g.WeekRoom : g.Inset;
        const int lowerRoom = HasMoon(date) ? moonRoom : g.Inset;
        const int x = g.ColumnLeft(j) + g.TextX;
        // A cut text keeps the mark of the calendar texts left out after it.
        const auto fit = [&](int index, int room) {
            return draw.FitTextBefore(e.Texts[index], ShownTextMark(e, index, texts), right - room - x);
        };
        // A second text moves the first one up.
        if (texts == 1) draw.TextAt(x, top + g.OneTextLine, fit(0, std::max(weekRoom, lowerRoom)));
        if (texts == 2) {
            draw.TextAt(x, top + g.FirstOfTwoLine, fit(0, weekRoom));
            draw.TextAt(x, top + g.SecondOfTwoLine, fit(1, lowerRoom));
        }
    }
}

void YearCal::DrawMoons()
{
    const YearGeometry& g = geometry_;
    DrawingContext& draw = Draw();

    draw.SetPageFont(FontStyle::Regular, kSmallSize);
    for (const astro::MoonPhaseEntry& q : MoonPhaseList) {
        if (!InPeriod(q.Year, q.Month, q.Day)) continue;
        const int right = g.ColumnLeft(ColumnOfDate(q.Year, q.Month) + 1);
        const int top = g.RowTop(q.Day);
        if (Options().PrintTimes)
            draw.TextRight(right - g.MoonTimeRight, top + g.MoonTimeLine, MoonTimeText(q.Hour, q.Minute));
        draw.DrawMoonSymbol(right - g.MoonX, top + g.MoonLine, g.MoonRadius, q.Kind);
    }
}

}  // namespace pages
