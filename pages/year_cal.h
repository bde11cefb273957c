// The year page: the twelve months of a year on one landscape page, twelve month columns
// of 31 day rows as on the half-year page, from January or from any other first month
// (a school year from September to August). The columns are half as wide as the half
// year's, so the texts are set smaller and cut where a column has no room for them.
#pragma once

#include "pages/month_columns.h"
#include "pages/page.h"

namespace pages {

// Every figure of the page, worked out from the page size before anything is drawn.
// Horizontal places inside a day cell are measured from the column's left edge or back
// from its right edge, vertical ones down from the row's top edge.
struct YearGeometry {
    int W = 0;        // width of one month column
    int H = 0;        // height of one day row
    int OriginX = 0;
    int OriginY = 0;
    int Left = 0;     // left edge of the grid
    int Top = 0;      // top edge of the grid, under the title and the month names

    int TitleLine = 0;      // baselines above the grid
    int MonthNameLine = 0;
    int FooterLine = 0;     // baseline below the grid

    // From the column's left edge.
    int DayNumberRight = 0;
    int DayNameX = 0;
    int TextX = 0;          // holiday texts
    // Back from the column's right edge.
    int Inset = 0;          // where texts, week numbers and month names stop
    int WeekRoom = 0;       // what a week number takes, inset included
    int MoonX = 0;          // the moon symbol's centre
    int MoonRadius = 0;
    int MoonTimeRight = 0;
    int MoonRoom = 0;       // what a moon symbol takes, inset included
    int MoonTimeRoom = 0;   // what a moon symbol and its time take
    // Down from the row's top edge.
    int DayLine = 0;        // day number and weekday name
    int WeekLine = 0;
    int OneTextLine = 0;
    int FirstOfTwoLine = 0;
    int SecondOfTwoLine = 0;
    int MoonLine = 0;       // the moon symbol's centre
    int MoonTimeLine = 0;

    int ColumnLeft(int column) const { return Left + column * W; }  // column 0 ... 12
    int RowTop(int day) const { return Top + (day - 1) * H; }        // day 1 ... 32
};

YearGeometry YearGeometryFor(PageSize page);

class YearCal final : public DavokCal {
public:
    // The period is the twelve months from the options' first month that hold `date`;
    // its day does not matter.
    YearCal(std::string_view title, calc::Date date, platform::PageTarget& target, const PageOptions& options,
            const PageTexts& texts);
    // The period of the page of `date`, without drawing it.
    static Period PeriodOf(calc::Date date, const PageOptions& options);

    void BeginPage() override;
    void DrawPage() override;
    void DrawHolidays() override;
    void DrawMoons() override;

    const YearGeometry& Geometry() const { return geometry_; }

private:
    YearMonth MonthOfColumn(int column) const;
    int ColumnOfDate(int16_t year, int16_t month) const;
    bool HasWeekNumber(calc::Date date) const;
    bool HasMoon(calc::Date date) const;

    YearGeometry geometry_;
};

}  // namespace pages
