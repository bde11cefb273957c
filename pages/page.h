// The calendar page: its period, title, layout units and the two tables of its period,
// the four drawing operations that every layout provides, and RenderPage, which runs
// them in the order that puts the grid and the texts over the paint and the moons.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "astro/moon_table.h"
#include "calc/dates.h"
#include "calc/limits.h"
#include "holidays/holiday_table.h"
#include "pages/page_inputs.h"
#include "pages/primitives.h"
#include "platform/page_target.h"

namespace pages {

using calc::kMaxPageExtent;

// The days that a page shows, first and last.
struct Period {
    calc::Date Start;
    calc::Date End;
};

struct PageSize {
    int Width = 0;
    int Height = 0;
};

class DavokCal {
public:
    virtual ~DavokCal() = default;
    DavokCal(const DavokCal&) = delete;
    DavokCal& operator=(const DavokCal&) = delete;

    // For a printer: sets the orientation and begins the document. Then lays the page
    // out from the target's size (W, H, origin) and draws what lies under everything else.
    virtual void BeginPage() = 0;
    // The grid, title, names, day and week numbers, hour labels and the footer.
    virtual void DrawPage() = 0;
    // The painted days and the holiday texts of HolidayList.
    virtual void DrawHolidays() = 0;
    // The moon symbols of MoonPhaseList and, when asked, their local times.
    virtual void DrawMoons() = 0;

    const std::string& Title() const { return title_; }
    calc::Date Start() const { return start_; }  // first day of the period
    calc::Date End() const { return end_; }      // last day of the period
    int ColumnWidth() const { return columnWidth_; }  // W; 0 until BeginPage
    int RowHeight() const { return rowHeight_; }      // H; 0 until BeginPage
    const PageOptions& Options() const { return options_; }
    platform::PageTarget& Target() const { return target_; }

    // Filled by the holiday loader and the moon-phase step with the days of the period.
    holidays::HolidayTable HolidayList;
    astro::MoonPhaseTable MoonPhaseList;

protected:
    // `title` is cut to its first kMaxTitleLength characters.
    DavokCal(std::string_view title, platform::PageTarget& target, const PageOptions& options, const PageTexts& texts);

    void SetPeriod(Period period);
    // For a printer, the orientation and the document's beginning; then the page size,
    // held to 0 ... kMaxPageExtent.
    PageSize BeginTarget(platform::Orientation orientation);
    void SetUnits(int columnWidth, int rowHeight);
    // Whether a table entry's date lies in the period; the layouts draw no other.
    bool InPeriod(int16_t year, int16_t month, int16_t day) const;

    const PageTexts& Texts() const { return texts_; }
    DrawingContext& Draw() { return draw_; }

private:
    std::string title_;
    calc::Date start_;
    calc::Date end_;
    int columnWidth_ = 0;
    int rowHeight_ = 0;
    platform::PageTarget& target_;
    const PageOptions options_;
    const PageTexts texts_;
    DrawingContext draw_;
};

// The date that a page is built for, made valid: the month held to 1 ... 12 and the day
// to the days of that month.
calc::Date NearestValidDate(calc::Date date);

// Whether the entry's day is painted: a holiday when holidays are painted, a day of the
// Saturday kind when Saturdays are painted too; a text-only day never.
bool IsPainted(const holidays::HolidayEntry& entry, const PageOptions& options);

// How many of the entry's texts are printed: none unless quotes are printed, else its
// TextCount (0, 1 or 2).
int PrintedTextCount(const holidays::HolidayEntry& entry, const PageOptions& options);
// The same for its all-day texts, on a page that prints the timed ones in hour rows.
int PrintedAllDayTextCount(const holidays::HolidayEntry& entry, const PageOptions& options);

// The mark of `count` texts that found no place on a day: " +3"; empty for none.
std::string LeftOutMark(int count);
// Text `index` of the `printed` texts of the entry, the last one with the mark of the
// included calendars' texts that found no place.
std::string ShownText(const holidays::HolidayEntry& entry, int index, int printed);
// The mark that ShownText puts after text `index`: empty but for the last one.
std::string ShownTextMark(const holidays::HolidayEntry& entry, int index, int printed);
std::string ShownAllDayText(const holidays::HolidayEntry& entry, int index, int printed);

// The weekday (1 = Monday ... 7 = Sunday) shown in column 0 ... 6 of a week, and the
// column of a weekday: Monday first, or Sunday first when `sundaysFirst` is set.
int WeekdayOfColumn(int column, bool sundaysFirst);
int ColumnOfWeekday(int weekday, bool sundaysFirst);

// Draws the whole page: BeginPage; DrawHolidays when days are painted or quotes
// printed; DrawMoons when moons are printed; DrawPage; and for a printer the end of the
// document. `setPrintEnabled`, when given, is called with false before and with true
// after, also when drawing fails; the error then goes on to the caller. A page that
// fails is not ended, so that no half-drawn sheet is sent: the target's owner discards
// the open document.
void RenderPage(DavokCal& page, const std::function<void(bool enabled)>& setPrintEnabled = nullptr);

}  // namespace pages
