// The half-year page: January to June or July to December on a landscape page, six
// month columns of 31 day rows, so that the same day of every month lies on one row.
// With another first month the halves begin there and six months later (September to
// February and March to August).
#pragma once

#include "pages/month_columns.h"
#include "pages/page.h"

namespace pages {

struct HalfYearGeometry {
    int W = 0;        // width of one month column
    int H = 0;        // height of one day row
    int OriginX = 0;
    int OriginY = 0;
    int Left = 0;     // left edge of the grid
    int Top = 0;      // top edge of the grid, under the title and the month names

    int ColumnLeft(int column) const { return Left + column * W; }  // column 0 ... 6
    int RowTop(int day) const { return Top + (day - 1) * H; }        // day 1 ... 32
};

HalfYearGeometry HalfYearGeometryFor(PageSize page);

class HalfYearCal final : public DavokCal {
public:
    // The period is the half year that holds `date`, counted from the options' first
    // month; its day does not matter.
    HalfYearCal(std::string_view title, calc::Date date, platform::PageTarget& target, const PageOptions& options,
                const PageTexts& texts);
    // The period of the page of `date`, without drawing it.
    static Period PeriodOf(calc::Date date, const PageOptions& options);

    void BeginPage() override;
    void DrawPage() override;
    void DrawHolidays() override;
    void DrawMoons() override;

    const HalfYearGeometry& Geometry() const { return geometry_; }

private:
    YearMonth MonthOfColumn(int column) const;
    int ColumnOfDate(int16_t year, int16_t month) const;

    HalfYearGeometry geometry_;
};

}  // namespace pages
