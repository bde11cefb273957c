// What the page tests share: the five layouts behind one factory, English texts, and the
// painted weekends that the holiday loader would add.
#pragma once

#include <memory>
#include <string_view>

#include "holidays/holiday_table.h"
#include "pages/page.h"

namespace pages_test {

enum class Layout { HalfYear, Month, Week, MonthBox, Year };

std::unique_ptr<pages::DavokCal> MakePage(Layout layout, std::string_view title, calc::Date date,
                                          platform::PageTarget& target, const pages::PageOptions& options,
                                          const pages::PageTexts& texts);

// "January" ... "December", "Monday" ... "Sunday", "Week", "Notes".
pages::PageTexts EnglishTexts();

// Every Sunday (a holiday) and, when asked, every Saturday of start ... end, as the
// holiday loader enters them after the holidays of the set.
void AddWeekends(holidays::HolidayTable& table, calc::Date start, calc::Date end, bool saturdays);

}  // namespace pages_test
