// The week page: one week on a landscape page, seven day columns between two hour
// columns, with a heading band, day headers, a band for holiday texts, hourly rows from
// 06 to 23 o'clock and a note area.
#pragma once

#include "pages/page.h"

namespace pages {

struct WeekGeometry {
    int W = 0;
    int H = 0;
    int OriginX = 0;
    int OriginY = 0;

    // Left edge of day column 0 ... 6 (7: the right edge of the last day).
    int DayColumnLeft(int column) const { return W + 3 * W * column; }
};

WeekGeometry WeekGeometryFor(PageSize page);

class WeekCal final : public DavokCal {
public:
    // The period is the week that holds `date`: Monday to Sunday, or Sunday to Saturday
    // when options.SundaysFirst is set.
    WeekCal(std::string_view title, calc::Date date, platform::PageTarget& target, const PageOptions& options,
            const PageTexts& texts);
    // The period of the page of `date`, without drawing it.
    static Period PeriodOf(calc::Date date, const PageOptions& options);

    void BeginPage() override;
    void DrawPage() override;
    void DrawHolidays() override;
    void DrawMoons() override;

    const WeekGeometry& Geometry() const { return geometry_; }

private:
    std::string HeadingText() const;
    void DrawTimedTexts();

    WeekGeometry geometry_;
};

}  // namespace pages
