#include "page_fixture.h"

#include "pages/half_year_cal.h"
#include "pages/month_box_cal.h"
#include "pages/month_cal.h"
#include "pages/week_cal.h"
#include "pages/year_cal.h"

namespace pages_test {

std::unique_ptr<pages::DavokCal> MakePage(Layout layout, std::string_view title, calc::Date date,
                                          platform::PageTarget& target, const pages::PageOptions& options,
                                          const pages::PageTexts& texts)
{
    switch (layout) {
    case Layout::HalfYear: return std::make_unique<pages::HalfYearCal>(title, date, target, options, texts);
    case Layout::Month: return std::make_unique<pages::MonthCal>(title, date, target, options, texts);
    case Layout::Week: return std::make_unique<pages::WeekCal>(title, date, target, options, texts);
    case Layout::MonthBox: return std::make_unique<pages::MonthBoxCal>(title, date, target, options, texts);
    case Layout::Year: return std::make_unique<pages::YearCal>(title, date, target, options, texts);
    }
    return nullptr;
}

pages::PageTexts EnglishTexts()
{
    pages::PageTexts texts;
    const char* months[12] = {"January", "February", "March",     "April",   "May",      "June",
                              "July",    "August",   "September", "October", "November", "December"};
    const char* days[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    for (int i = 0; i < 12; ++i) texts.MonthNames[i] = months[i];
    for (int i = 0; i < 7; ++i) texts.DayNames[i] = days[i];
    texts.WeekText = "Week";
    texts.NoteText = "Notes";
    return texts;
}

void AddWeekends(holidays::HolidayTable& table, calc::Date start, calc::Date end, bool saturdays)
{
    for (calc::Date d = start;; d = calc::AddDays(d, 1)) {
        const int weekday = calc::DayOfWeek(d);
        if (weekday == 7) table.AddHoliday(d, holidays::KindHoliday, "");
        if (weekday == 6 && saturdays) table.AddHoliday(d, holidays::KindSaturday, "");
        if (d == end) break;
    }
}

}  // namespace pages_test
