#include "pages/month_box_cal.h"

#include "pages/page_text.h"
#include "pages/rounding.h"

namespace pages {
namespace {

using platform::FontStyle;

constexpr int kFontDivisor = 30;  // font sizes are in 30ths of a column
constexpr int kColumns = 7;
constexpr int kRows = 6;
constexpr int kLabelGap = 10;     // pixels between the day-number cell and the texts beside it

}  // namespace

MonthBoxGeometry MonthBoxGeometryFor(PageSize page)
{
    MonthBoxGeometry g;
    g.W = Round(page.Width / 23.0L);
    g.H = Round(page.Height / 36.0L);
    g.OriginX = Round(g.W / 1.3247863L);
    g.OriginY = Round(g.H / 1.118644L);
    return g;
}

MonthBoxCal::MonthBoxCal(std::string_view title, calc::Date date, platform::PageTarget& target,
                         const PageOptions& options, const PageTexts& texts)
    : DavokCal(title, target, options, texts)
{
    SetPeriod(PeriodOf(date));
}

Period MonthBoxCal::PeriodOf(calc::Date date)
{
    const calc::Date valid = NearestValidDate(date);
    return {{valid.Year, valid.Month, 1}, {valid.Year, valid.Month, calc::DaysInMonth(valid.Year, valid.Month)}};
}

BoxPosition MonthBoxCal::BoxOfDay(int day) const
{
    const int firstColumn = ColumnOfWeekday(calc::DayOfWeek(Start()), Options().SundaysFirst);
    const int p = firstColumn + day - 1;
    return {p / kColumns, p % kColumns};
}

void MonthBoxCal::BeginPage()
{
    geometry_ = MonthBoxGeometryFor(BeginTarget(platform::Orientation::Landscape));
    SetUnits(geometry_.W, geometry_.H);
    Draw().SetFontScale(geometry_.W, kFontDivisor);
    Draw().SetOrigin(geometry_.OriginX, geometry_.OriginY);
}

void MonthBoxCal::DrawPage()
{
    const MonthBoxGeometry& g = geometry_;
    const int W = g.W;
    const int H = g.H;
    const int n = End().Day;
    const bool sundaysFirst = Options().SundaysFirst;
    DrawingContext& draw = Draw();

    draw.DrawFrame(0, 2 * H, 21 * W + 3, 3);
    // Only the boxes of the month get the rule under the header band and the one right
    // of the day-number cell.
    for (int d = 1; d <= n; ++d) {
        const BoxPosition box = BoxOfDay(d);
        draw.DrawFrame(g.BoxLeft(box.Column), g.BoxTop(box.Row) + 2 * H, 3 * W + 3, 3);
        draw.DrawFrame(g.BoxLeft(box.Column) + W, g.BoxTop(box.Row), 3, 2 * H + 3);
    }
    for (int i = 1; i <= kRows + 1; ++i) draw.DrawFrame(0, (5 * i - 1) * H, 21 * W + 3, 3);
    for (int i = 0; i <= kColumns; ++i) draw.DrawFrame(g.BoxLeft(i), 2 * H, 3, 32 * H + 3);

    draw.SetPageFont(FontStyle::Bold, 14);
    for (int i = 0; i < kColumns; ++i)
        draw.TextCentered(g.BoxLeft(i), g.BoxLeft(i + 1), 4 * H - Round(H / 1.32L),
                          DayName(Texts(), WeekdayOfColumn(i, sundaysFirst)));

    draw.SetPageFont(FontStyle::Italic, 28);
    draw.TextCentered(0, 21 * W, 2 * H - Round(H / 2.2L), Title());

    const int mondayColumn = ColumnOfWeekday(1, sundaysFirst);
    const int labelLift = Round(H / 6.6L);
    const int numberLift = Round(H / 2.8695652L);
    for (int d = 1; d <= n; ++d) {
        const BoxPosition box = BoxOfDay(d);
        const int bandBottom = g.BoxTop(box.Row) + 2 * H;
        const int cellRight = g.BoxLeft(box.Column) + W;
        if (Options().PrintWeekNumbers && box.Column == mondayColumn) {
            const int week = calc::WeekNumber({Start().Year, Start().Month, static_cast<int16_t>(d)});
            draw.SetPageFont(FontStyle::Regular, 6);
            draw.TextAt(cellRight + kLabelGap, bandBottom - labelLift, Texts().WeekText + " " + WeekNumberText(week));
        }
        draw.SetPageFont(FontStyle::Regular, 30);
        draw.TextCentered(g.BoxLeft(box.Column), cellRight, bandBottom - numberLift, std::to_string(d));
    }

    draw.SetPageFont(FontStyle::Regular, 6);
    draw.TextRight(21 * W, 34 * H + Round(H / 2.2L), kPageFooter);
}

void MonthBoxCal::DrawHolidays()
{
    const MonthBoxGeometry& g = geometry_;
    const int W = g.W;
    const int H = g.H;
    const int firstLine = Round(H / 2.2L);
    const int secondLine = Round(H / 1.1L);
    DrawingContext& draw = Draw();

    draw.SetPageFont(FontStyle::Regular, 6);
    for (const holidays::HolidayEntry& e : HolidayList) {
        if (!InPeriod(e.Year, e.Month, e.Day)) continue;
        const BoxPosition box = BoxOfDay(e.Day);
        const int top = g.BoxTop(box.Row);
        // The day-number cell only: the large number prints over the dots.
        if (IsPainted(e, Options())) draw.DotFill(g.BoxLeft(box.Column), top, W + 3, 2 * H + 3);
        const int x = g.BoxLeft(box.Column) + W + kLabelGap;
        const int texts = PrintedTextCount(e, Options());
        if (texts >= 1) draw.TextAt(x, firstLine + top, ShownText(e, 0, texts));
        if (texts == 2) draw.TextAt(x, secondLine + top, ShownText(e, 1, texts));
    }
}

void MonthBoxCal::DrawMoons()
{
    const MonthBoxGeometry& g = geometry_;
    const int W = g.W;
    const int H = g.H;
    const int timeInset = Round(W / 1.7222222L);
    const int timeLift = Round(H / 2.2L);
    const int moonInset = Round(W / 3.5L);
    const int moonLift = Round(H / 1.9L);
    const int radius = Round(W / 5.0L);
    DrawingContext& draw = Draw();

    draw.SetPageFont(FontStyle::Regular, 5);
    for (const astro::MoonPhaseEntry& q : MoonPhaseList) {
        if (!InPeriod(q.Year, q.Month, q.Day)) continue;
        const BoxPosition box = BoxOfDay(q.Day);
        const int right = g.BoxLeft(box.Column + 1);
        const int bandBottom = g.BoxTop(box.Row) + 2 * H;
        if (Options().PrintTimes)
            draw.TextRight(right - timeInset, bandBottom - timeLift, MoonTimeText(q.Hour, q.Minute));
        draw.DrawMoonSymbol(right - moonInset, bandBottom - moonLift, radius, q.Kind);
    }
}

}  // namespace pages
