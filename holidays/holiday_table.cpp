#include "holidays/holiday_table.h"

#include <new>
#include <utility>

#include "calc/user_error.h"

namespace holidays {

void HolidayTable::AddHoliday(calc::Date date, HolidayKind kind, std::string_view text)
{
    try {
        for (HolidayEntry& entry : entries_) {
            if (entry.Month != date.Month || entry.Day != date.Day) continue;
            // A third text is dropped. The text is copied before anything changes, so
            // the entry stays as it was when memory for it cannot be had.
            if (!text.empty() && entry.TextCount < 2) {
                entry.Texts[entry.TextCount] = std::string(text);
                ++entry.TextCount;
            }
            if (kind < entry.Kind) entry.Kind = kind;
            return;
        }
        HolidayEntry entry;
        entry.Kind = kind;
        entry.Year = date.Year;
        entry.Month = date.Month;
        entry.Day = date.Day;
        if (!text.empty()) {
            entry.Texts[0] = std::string(text);
            entry.TextCount = 1;
        }
        entries_.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        calc::RaiseUserError("Out of memory while processing holidays");
    }
}

}  // namespace holidays
