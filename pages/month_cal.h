// The month page: one month on a portrait page, one full-width row per day, with the day
// number and weekday name on the left and room for notes, holiday texts, the week number
// and the moon on the right.
#pragma once

#include "pages/page.h"

namespace pages {

struct MonthGeometry {
    int W = 0;
    int H = 0;        // height of one day row
    int OriginX = 0;
    int OriginY = 0;
    int Top = 0;      // top edge of the grid
    int Divider = 0;  // the rule between the day part and the note part
    int Right = 0;    // right edge of the grid

    int RowTop(int day) const { return Top + (day - 1) * H; }  // day 1 ... 32
};

MonthGeometry MonthGeometryFor(PageSize page);

class MonthCal final : public DavokCal {
public:
    // The period is the month that holds `date`; its day does not matter.
    MonthCal(std::string_view title, calc::Date date, platform::PageTarget& target, const PageOptions& options,
             const PageTexts& texts);
    // The period of the page of `date`, without drawing it.
    static Period PeriodOf(calc::Date date);

    void BeginPage() override;
    void DrawPage() override;
    void DrawHolidays() override;
    void DrawMoons() override;

    const MonthGeometry& Geometry() const { return geometry_; }

private:
    MonthGeometry geometry_;
};

}  // namespace pages
