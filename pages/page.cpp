#include "pages/page.h"

#include <algorithm>

#include "calc/limits.h"
#include "platform/text.h"

namespace pages {
namespace {

long DateKey(int16_t year, int16_t month, int16_t day) { return (long{year} * 100 + month) * 100 + day; }

long DateKey(calc::Date date) { return DateKey(date.Year, date.Month, date.Day); }

int PageExtent(int reported) { return std::clamp(reported, 0, kMaxPageExtent); }

// Enables the Print command again however RenderPage is left.
class PrintDisabled {
public:
    explicit PrintDisabled(const std::function<void(bool)>& setPrintEnabled) : set_(setPrintEnabled)
    {
        if (set_) set_(false);
    }
    ~PrintDisabled()
    {
        if (set_) set_(true);
    }
    PrintDisabled(const PrintDisabled&) = delete;
    PrintDisabled& operator=(const PrintDisabled&) = delete;

private:
    const std::function<void(bool)>& set_;
};

}  // namespace

DavokCal::DavokCal(std::string_view title, platform::PageTarget& target, const PageOptions& options,
                   const PageTexts& texts)
    : title_(platform::Utf8Prefix(title, calc::kMaxTitleLength)),
      target_(target),
      options_(options),
      texts_(texts),
      draw_(target.GetCanvas())
{
}

void DavokCal::SetPeriod(Period period)
{
    start_ = period.Start;
    end_ = period.End;
}

PageSize DavokCal::BeginTarget(platform::Orientation orientation)
{
    if (target_.IsPrinter()) {
        target_.SetOrientation(orientation);
        target_.BeginDoc();
    }
    return {PageExtent(target_.PageWidth()), PageExtent(target_.PageHeight())};
}

void DavokCal::SetUnits(int columnWidth, int rowHeight)
{
    columnWidth_ = columnWidth;
    rowHeight_ = rowHeight;
}

bool DavokCal::InPeriod(int16_t year, int16_t month, int16_t day) const
{
    const long key = DateKey(year, month, day);
    return calc::IsValidDate({year, month, day}) && key >= DateKey(start_) && key <= DateKey(end_);
}

calc::Date NearestValidDate(calc::Date date)
{
    const auto month = static_cast<int16_t>(std::clamp<int16_t>(date.Month, 1, 12));
    const auto day = static_cast<int16_t>(std::clamp<int16_t>(date.Day, 1, calc::DaysInMonth(date.Year, month)));
    return {date.Year, month, day};
}

bool IsPainted(const holidays::HolidayEntry& entry, const PageOptions& options)
{
    if (!options.PaintHolidays) return false;
    return entry.Kind == holidays::KindHoliday || (entry.Kind == holidays::KindSaturday && options.PaintSaturdays);
}

int PrintedTextCount(const holidays::HolidayEntry& entry, const PageOptions& options)
{
    if (!options.PrintQuotes) return 0;
    return std::clamp<int>(entry.TextCount, 0, 2);
}

int PrintedAllDayTextCount(const holidays::HolidayEntry& entry, const PageOptions& options)
{
    if (!options.PrintQuotes) return 0;
    return std::clamp<int>(entry.AllDayTextCount, 0, 2);
}

std::string LeftOutMark(int count) { return count > 0 ? " +" + std::to_string(count) : std::string(); }

std::string ShownTextMark(const holidays::HolidayEntry& entry, int index, int printed)
{
    return index + 1 == printed ? LeftOutMark(static_cast<int>(entry.MoreTexts.size())) : std::string();
}

std::string ShownText(const holidays::HolidayEntry& entry, int index, int printed)
{
    return entry.Texts[index] + ShownTextMark(entry, index, printed);
}

std::string ShownAllDayText(const holidays::HolidayEntry& entry, int index, int printed)
{
    const std::string& text = entry.AllDayTexts[index];
    return index + 1 == printed ? text + LeftOutMark(entry.MoreAllDayTexts) : text;
}

int WeekdayOfColumn(int column, bool sundaysFirst)
{
    if (!sundaysFirst) return column + 1;
    return column == 0 ? 7 : column;
}

int ColumnOfWeekday(int weekday, bool sundaysFirst)
{
    const int mondayFirst = weekday - 1;
    return sundaysFirst ? (mondayFirst + 1) % 7 : mondayFirst;
}

void RenderPage(DavokCal& page, const std::function<void(bool enabled)>& setPrintEnabled)
{
    const PrintDisabled printDisabled(setPrintEnabled);
    const PageOptions& options = page.Options();
    page.BeginPage();
    if (options.PaintHolidays || options.PrintQuotes) page.DrawHolidays();
    if (options.PrintMoons) page.DrawMoons();
    page.DrawPage();
    if (page.Target().IsPrinter()) page.Target().EndDoc();
}

}  // namespace pages
