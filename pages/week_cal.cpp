#include "pages/week_cal.h"

#include <algorithm>
#include <array>
#include <vector>

#include "pages/page_text.h"
#include "platform/text.h"
#include "pages/rounding.h"

namespace pages {
namespace {

using platform::FontStyle;

constexpr int kFontDivisor = 30;  // font sizes are in 30ths of a column
constexpr int kDays = 7;
constexpr int kFirstHour = 6;
constexpr int kLastHour = 23;

}  // namespace

WeekGeometry WeekGeometryFor(PageSize page)
{
    WeekGeometry g;
    g.W = Round(page.Width / 23.640845L);
    g.H = Round(page.Height / 31.2L);
    g.OriginX = Round(g.W / 2.4273504L);
    g.OriginY = Round(g.H / 2.5423728L);
    return g;
}

WeekCal::WeekCal(std::string_view title, calc::Date date, platform::PageTarget& target, const PageOptions& options,
                 const PageTexts& texts)
    : DavokCal(title, target, options, texts)
{
    SetPeriod(PeriodOf(date, options));
}

Period WeekCal::PeriodOf(calc::Date date, const PageOptions& options)
{
    calc::Date p = NearestValidDate(date);
    const int16_t w = calc::DayOfWeek(p);
    if (options.SundaysFirst) {
        // A Sunday begins the week that follows it.
        if (w == 7) p = calc::AddDays(p, 7);
        return {calc::AddDays(p, static_cast<int16_t>(-w)), calc::AddDays(p, static_cast<int16_t>(6 - w))};
    }
    return {calc::AddDays(p, static_cast<int16_t>(1 - w)), calc::AddDays(p, static_cast<int16_t>(7 - w))};
}

void WeekCal::BeginPage()
{
    geometry_ = WeekGeometryFor(BeginTarget(platform::Orientation::Landscape));
    const int W = geometry_.W;
    const int H = geometry_.H;
    SetUnits(W, H);
    DrawingContext& draw = Draw();
    draw.SetFontScale(W, kFontDivisor);
    draw.SetOrigin(geometry_.OriginX, geometry_.OriginY);

    // Dots under the two hour columns and all day headers; a painted day's header is
    // erased later. The corner boxes beside the headers are hatched.
    draw.DotFill(0, 6 * H, W + 3, 18 * H + 3);
    draw.DotFill(22 * W, 6 * H, W + 3, 18 * H + 3);
    draw.DotFill(W, 2 * H, 21 * W + 3, 2 * H + 3);
    draw.HatchBox(0, 2 * H, W + 3, 4 * H + 3);
    draw.HatchBox(22 * W, 2 * H, W + 3, 4 * H + 3);
}

// "March 2024", "March/April 2024" or "December 2024/January 2025", and the week of the
// last day when week numbers are printed.
std::string WeekCal::HeadingText() const
{
    const calc::Date s = Start();
    const calc::Date e = End();
    std::string heading = MonthName(Texts(), s.Month);
    if (s.Year != e.Year)
        heading += " " + std::to_string(s.Year) + "/" + MonthName(Texts(), e.Month) + " " + std::to_string(e.Year);
    else if (s.Month != e.Month)
        heading += "/" + MonthName(Texts(), e.Month) + " " + std::to_string(s.Year);
    else
        heading += " " + std::to_string(s.Year);
    if (Options().PrintWeekNumbers) heading += ", " + Texts().WeekText + " " + WeekNumberText(calc::WeekNumber(e));
    return heading;
}

void WeekCal::DrawPage()
{
    const WeekGeometry& g = geometry_;
    const int W = g.W;
    const int H = g.H;
    const int fullWidth = 23 * W + 3;
    DrawingContext& draw = Draw();

    for (int i = 0; i <= 3; ++i) draw.DrawFrame(0, 2 * H * i, fullWidth, 3);
    draw.DrawFrame(0, 24 * H, fullWidth, 3);
    draw.DrawFrame(0, 30 * H, fullWidth, 3);
    draw.DottedLine(W, 5 * H, 21 * W + 3);
    for (int i = 25; i <= 29; ++i) draw.DottedLine(0, i * H, fullWidth);
    for (int i = kFirstHour + 1; i <= kLastHour; ++i) draw.DottedLine(W, i * H, 21 * W + 3);
    draw.DrawFrame(0, 0, 3, 30 * H + 3);
    draw.DrawFrame(23 * W, 0, 3, 30 * H + 3);
    for (int i = 0; i <= kDays; ++i) draw.DrawFrame(g.DayColumnLeft(i), 2 * H, 3, 22 * H + 3);

    const int hourX = Round(W / 7.1L);
    const int hourLift = Round(H / 3.75L);
    const int minuteX = Round(W / 1.775L);
    const int minuteLift = Round(H / 2.34375L);
    for (int side = 0; side <= 1; ++side) {
        for (int hour = kFirstHour; hour <= kLastHour; ++hour) {
            draw.SetPageFont(FontStyle::Regular, 14);
            draw.TextAt(hourX + 22 * W * side, (hour + 1) * H - hourLift, TwoDigitText(hour));
            draw.SetPageFont(FontStyle::Regular, 10);
            draw.TextAt(minuteX + 22 * W * side, (hour + 1) * H - minuteLift, "00");
        }
    }

    const int inset = Round(W / 5.68L);
    const int headingLine = 2 * H - Round(H / 2.5L);
    draw.SetPageFont(FontStyle::Italic, 28);
    draw.TextAt(inset, headingLine, Title());
    draw.TextRight(23 * W - inset, headingLine, HeadingText());

    const int headerLine = 4 * H - Round(H / 3.75L);
    const int nameInset = Round(W / 9.466667L);
    calc::Date day = Start();
    for (int i = 0; i < kDays; ++i) {
        draw.SetPageFont(FontStyle::Regular, 30);
        draw.TextAt(inset + 3 * W * i + W, headerLine, std::to_string(day.Day));
        draw.SetPageFont(FontStyle::Regular, 10);
        const int weekday = WeekdayOfColumn(i, Options().SundaysFirst);
        draw.TextRight(3 * W * i + 4 * W - nameInset, headerLine, DayName(Texts(), weekday));
        day = calc::AddDays(day, 1);
    }

    draw.SetPageFont(FontStyle::Regular, 10);
    draw.TextAt(Round(W / 14.2L), 25 * H - Round(H / 2.5L), Texts().NoteText);

    draw.SetPageFont(FontStyle::Regular, 6);
    draw.TextRight(23 * W, 30 * H + Round(H / 2.5L), kPageFooter);
}

void WeekCal::DrawHolidays()
{
    const int W = geometry_.W;
    const int H = geometry_.H;
    const int textInset = Round(W / 7.888889L);
    const int lift = Round(H / 3.75L);
    DrawingContext& draw = Draw();

    draw.SetPageFont(FontStyle::Regular, 10);
    for (const holidays::HolidayEntry& e : HolidayList) {
        if (!InPeriod(e.Year, e.Month, e.Day)) continue;
        const int i = calc::DaysBetween(Start(), {e.Year, e.Month, e.Day});
        // A painted day's header is erased to white inside its rules.
        if (IsPainted(e, Options())) draw.ClearBox(W * (3 * i + 1) + 3, 2 * H + 3, 3 * W - 3, 2 * H - 3);
        // Texts with a time of day stand in the hour rows instead.
        const int x = W * (3 * i + 1) + textInset;
        const int texts = PrintedAllDayTextCount(e, Options());
        if (texts >= 1) draw.TextAt(x, 5 * H - lift, ShownAllDayText(e, 0, texts));
        if (texts == 2) draw.TextAt(x, 6 * H - lift, ShownAllDayText(e, 1, texts));
    }
    DrawTimedTexts();
}

// Each timed text in its day's column, in the row of its start hour, cut to the column.
// A text before 06:00 takes the first row; when its row is taken, a text goes to the next
// free row below (it carries its time), and one that finds none is left out and counted
// with " +N" in the day's last row.
void WeekCal::DrawTimedTexts()
{
    if (!Options().PrintQuotes) return;
    const int W = geometry_.W;
    const int H = geometry_.H;
    const int textInset = Round(W / 7.888889L);
    const int lift = Round(H / 3.75L);
    const int width = 3 * W - 2 * textInset;
    DrawingContext& draw = Draw();

    std::vector<const holidays::TimedText*> timed;
    for (const holidays::TimedText& t : HolidayList.TimedTexts())
        if (InPeriod(t.Year, t.Month, t.Day)) timed.push_back(&t);
    std::stable_sort(timed.begin(), timed.end(), [](const holidays::TimedText* a, const holidays::TimedText* b) {
        return a->Hour * 60 + a->Minute < b->Hour * 60 + b->Minute;
    });

    if (timed.empty()) return;
    draw.SetPageFont(FontStyle::Regular, 10);
    constexpr int kLastRow = kLastHour - kFirstHour;
    std::array<std::array<bool, kLastRow + 1>, kDays> taken{};
    std::array<const std::string*, kDays> lastRowText{};
    std::array<int, kDays> leftOut{};
    for (const holidays::TimedText* t : timed) {
        const int i = calc::DaysBetween(Start(), {t->Year, t->Month, t->Day});
        int row = std::max(0, t->Hour - kFirstHour);
        while (row <= kLastRow && taken[i][row]) ++row;
        if (row > kLastRow) {
            ++leftOut[i];
            continue;
        }
        taken[i][row] = true;
        // The last row waits until the day's texts are counted.
        if (row == kLastRow) {
            lastRowText[i] = &t->Text;
            continue;
        }
        const int hour = kFirstHour + row;
        draw.TextAt(W * (3 * i + 1) + textInset, (hour + 1) * H - lift, draw.FitText(t->Text, width));
    }
    for (int i = 0; i < kDays; ++i) {
        if (lastRowText[i] == nullptr) continue;
        const std::string mark = LeftOutMark(leftOut[i]);
        // The mark stays whole; the text gives way to it, a character at a time.
        std::string text = *lastRowText[i];
        while (!text.empty() && draw.FitText(text + mark, width).size() < text.size() + mark.size()) {
            while (!text.empty() && platform::IsUtf8Continuation(text.back())) text.pop_back();
            if (!text.empty()) text.pop_back();
        }
        const std::string shown = text.empty() ? draw.FitText(mark, width) : text + mark;
        draw.TextAt(W * (3 * i + 1) + textInset, (kLastHour + 1) * H - lift, shown);
    }
}

void WeekCal::DrawMoons()
{
    const int W = geometry_.W;
    const int H = geometry_.H;
    const int timeInset = Round(W / 1.42L);
    const int timeLine = 2 * H + Round(H / 1.25L);
    const int moonInset = Round(W / 2.866667L);
    const int moonY = 2 * H + Round(H / 1.5L);
    const int radius = Round(W / 4.0L);
    DrawingContext& draw = Draw();

    draw.SetPageFont(FontStyle::Regular, 8);
    for (const astro::MoonPhaseEntry& q : MoonPhaseList) {
        if (!InPeriod(q.Year, q.Month, q.Day)) continue;
        const int i = calc::DaysBetween(Start(), {q.Year, q.Month, q.Day});
        const int right = W * (3 * i + 4);
        if (Options().PrintTimes) draw.TextRight(right - timeInset, timeLine, MoonTimeText(q.Hour, q.Minute));
        draw.DrawMoonSymbol(right - moonInset, moonY, radius, q.Kind);
    }
}

}  // namespace pages
