#include "holidays/calendar_export.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace holidays {
namespace {

std::vector<std::string> Lines(const std::string& text, const std::string& name)
{
    std::vector<std::string> found;
    for (std::size_t at = text.find("\r\n" + name + ":"); at != std::string::npos;
         at = text.find("\r\n" + name + ":", at + 1))
        found.push_back(text.substr(at + 3 + name.size(), text.find("\r\n", at + 2) - at - 3 - name.size()));
    return found;
}

// Every text of an included calendar is exported, also beyond a day's two; the UID of
// its occurrence follows the occurrence, not the text, and the holiday file's texts
// keep the form made from the set, the date and the text.
TEST(HolidaysAsICalendar, ExportsEveryOccurrenceWithTheUidOfItsOccurrence)
{
    HolidayTable table;
    table.AddHoliday({2024, 3, 6}, KindHoliday, "Feast");
    for (const char* text : {"12:00 Lunch", "Fair", "Camp", "Fair"})
        table.AddCalendarText({2024, 3, 6}, KindText, {text, std::string("uid-") + text}, false, 0, 0);
    const std::string out = HolidaysAsICalendar(table, "Family", 0);
    EXPECT_EQ(Lines(out, "SUMMARY"), (std::vector<std::string>{"Feast", "12:00 Lunch", "Fair", "Camp"}));
    const std::vector<std::string> uids = Lines(out, "UID");
    ASSERT_EQ(uids.size(), 4u);
    EXPECT_EQ(uids[0].substr(0, 9), "20240306-");

    HolidayTable moved;
    moved.AddHoliday({2024, 3, 6}, KindHoliday, "Feast");
    moved.AddCalendarText({2024, 3, 6}, KindText, {"12:30 Lunch", "uid-12:00 Lunch"}, false, 0, 0);
    const std::vector<std::string> again = Lines(HolidaysAsICalendar(moved, "Family", 0), "UID");
    EXPECT_EQ(again, (std::vector<std::string>{uids[0], uids[1]}));
}

}  // namespace
}  // namespace holidays
