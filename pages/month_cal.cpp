#include "pages/month_cal.h"

#include "pages/page_text.h"
#include "pages/rounding.h"

namespace pages {
namespace {

using platform::FontStyle;

constexpr int kFontDivisor = 20;  // font sizes are in 20ths of a row
constexpr int kRows = 31;         // every month gets 31 ruled rows
constexpr int kGridColumns = 22;  // the grid is 22 W wide
constexpr int kDayPartColumns = 3;

}  // namespace

MonthGeometry MonthGeometryFor(PageSize page)
{
    MonthGeometry g;
    g.W = Round(page.Width / 25.9L);
    g.H = Round(page.Height / 36.096774L);
    g.OriginX = Round(g.W * 1.7777778L);
    g.Top = Round(g.H * 2.5806451L);
    g.Divider = kDayPartColumns * g.W;
    g.Right = kGridColumns * g.W;
    return g;
}

MonthCal::MonthCal(std::string_view title, calc::Date date, platform::PageTarget& target, const PageOptions& options,
                   const PageTexts& texts)
    : DavokCal(title, target, options, texts)
{
    SetPeriod(PeriodOf(date));
}

Period MonthCal::PeriodOf(calc::Date date)
{
    const calc::Date valid = NearestValidDate(date);
    return {{valid.Year, valid.Month, 1}, {valid.Year, valid.Month, calc::DaysInMonth(valid.Year, valid.Month)}};
}

void MonthCal::BeginPage()
{
    geometry_ = MonthGeometryFor(BeginTarget(platform::Orientation::Portrait));
    SetUnits(geometry_.W, geometry_.H);
    Draw().SetFontScale(geometry_.H, kFontDivisor);
    Draw().SetOrigin(geometry_.OriginX, geometry_.OriginY);
}

void MonthCal::DrawPage()
{
    const MonthGeometry& g = geometry_;
    const int W = g.W;
    const int H = g.H;
    const int n = End().Day;
    DrawingContext& draw = Draw();

    draw.DrawFrame(0, g.Top, 2, kRows * H + 2);
    draw.DrawFrame(g.Right, g.Top, 2, kRows * H + 2);
    for (int r = 1; r <= kRows + 1; ++r) draw.DrawFrame(0, g.RowTop(r), g.Right + 2, 2);
    draw.DrawFrame(g.Divider, g.Top, 2, kRows * H + 2);

    draw.SetPageFont(FontStyle::Italic, 36);
    draw.TextCentered(0, g.Right, Round(H * 1.8279569L), Title());

    const int dayLine = Round(H * 2.4193548L);
    draw.SetPageFont(FontStyle::Regular, 18);
    for (int d = 1; d <= n; ++d) draw.TextRight(2 * W - Round(W / 1.2857142L), dayLine + d * H, std::to_string(d));

    // The first row carries the week of the 1st even when that is no Monday.
    const int weekRight = g.Right - Round(W / 6.0L);
    const int weekLine = Round(H * 2.9892473L);
    const bool weekNumbers = Options().PrintWeekNumbers;
    draw.SetPageFont(FontStyle::Regular, 10);
    int k = calc::DayOfWeek(Start());
    if (weekNumbers) draw.TextRight(weekRight, weekLine, ShortWeekLabel(Texts(), calc::WeekNumber(Start())));
    const int dayNameX = 2 * W - Round(W / 4.5L);
    for (int d = 1; d <= n; ++d) {
        draw.TextAt(dayNameX, dayLine + d * H, ThreeLetterDayName(Texts(), k));
        if (k == 1 && weekNumbers) {
            const int week = calc::WeekNumber({Start().Year, Start().Month, static_cast<int16_t>(d)});
            draw.TextRight(weekRight, weekLine + (d - 1) * H, ShortWeekLabel(Texts(), week));
        }
        k = k % 7 + 1;
    }

    draw.SetPageFont(FontStyle::Regular, 6);
    draw.TextRight(g.Right, kRows * H + Round(H * 2.9032258L), kPageFooter);
}

void MonthCal::DrawHolidays()
{
    const MonthGeometry& g = geometry_;
    const int W = g.W;
    const int H = g.H;
    const int paintTop = Round(H * 2.5806451L);
    const int textX = g.Divider + Round(W / 4.5L);
    const int firstLine = Round(H * 3.0107526L);
    const int secondLine = Round(H * 3.3333333L);
    DrawingContext& draw = Draw();

    draw.SetPageFont(FontStyle::Regular, 8);
    for (const holidays::HolidayEntry& e : HolidayList) {
        if (!InPeriod(e.Year, e.Month, e.Day)) continue;
        // Only the day part of the row is dotted, under the number and the weekday name.
        if (IsPainted(e, Options())) draw.DotFill(0, paintTop + (e.Day - 1) * H, g.Divider + 3, H + 3);
        const int texts = PrintedTextCount(e, Options());
        if (texts >= 1) draw.TextAt(textX, firstLine + (e.Day - 1) * H, ShownText(e, 0, texts));
        if (texts == 2) draw.TextAt(textX, secondLine + (e.Day - 1) * H, ShownText(e, 1, texts));
    }
}

void MonthCal::DrawMoons()
{
    const MonthGeometry& g = geometry_;
    const int W = g.W;
    const int H = g.H;
    const int timeRight = g.Right - Round(W / 1.6363636L);
    const int timeLine = Round(H * 2.3333333L);
    const int moonX = g.Right - Round(W / 3.2L);
    const int moonY = Round(H * 2.3L);
    const int radius = Round(W / 6.0L);
    DrawingContext& draw = Draw();

    draw.SetPageFont(FontStyle::Regular, 5);
    for (const astro::MoonPhaseEntry& q : MoonPhaseList) {
        if (!InPeriod(q.Year, q.Month, q.Day)) continue;
        if (Options().PrintTimes) draw.TextRight(timeRight, timeLine + q.Day * H, MoonTimeText(q.Hour, q.Minute));
        draw.DrawMoonSymbol(moonX, moonY + q.Day * H, radius, q.Kind);
    }
}

}  // namespace pages
