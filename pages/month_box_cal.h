// The month-box page: one month on a landscape page as a wall-calendar grid of seven
// weekday columns and six week rows of boxes. Each day's box has a header band with a
// cell for the day number, room for the week label and holiday texts, and the moon.
#pragma once

#include "pages/page.h"

namespace pages {

struct MonthBoxGeometry {
    int W = 0;
    int H = 0;
    int OriginX = 0;
    int OriginY = 0;

    int BoxLeft(int column) const { return 3 * W * column; }  // column 0 ... 7
    int BoxTop(int row) const { return (5 * row + 4) * H; }    // row 0 ... 6
};

MonthBoxGeometry MonthBoxGeometryFor(PageSize page);

// Where a day of the page's month stands: row 0 ... 5 and column 0 ... 6.
struct BoxPosition {
    int Row = 0;
    int Column = 0;
};

class MonthBoxCal final : public DavokCal {
public:
    // The period is the month that holds `date`; its day does not matter.
    MonthBoxCal(std::string_view title, calc::Date date, platform::PageTarget& target, const PageOptions& options,
                const PageTexts& texts);
    // The period of the page of `date`, without drawing it.
    static Period PeriodOf(calc::Date date);

    void BeginPage() override;
    void DrawPage() override;
    void DrawHolidays() override;
    void DrawMoons() override;

    const MonthBoxGeometry& Geometry() const { return geometry_; }
    // The box of day 1 ... 31 of the month.
    BoxPosition BoxOfDay(int day) const;

private:
    MonthBoxGeometry geometry_;
};

}  // namespace pages
