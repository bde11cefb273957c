// The marked days of one printed page: holidays, days marked like Saturdays and
// text-only days, merged by day.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <string_view>

#include "calc/dates.h"

namespace holidays {

// How a day is marked; the smaller value is the stronger.
enum HolidayKind : uint8_t {
    KindHoliday = 0,   // painted when holidays are painted
    KindSaturday = 1,  // painted when Saturdays are painted as well
    KindText = 2,      // never painted
};

struct HolidayEntry {
    HolidayKind Kind = KindText;
    int16_t Year = 0;
    int16_t Month = 0;
    int16_t Day = 0;
    std::string Texts[2];   // the non-empty texts in the order they were added
    int16_t TextCount = 0;  // 0, 1 or 2
};

class HolidayTable {
public:
    using const_iterator = std::list<HolidayEntry>::const_iterator;

    // Records the day: a day already in the table (matched by month and day) keeps the
    // stronger kind and gains the text while it has fewer than two; a new day is
    // appended. Raises calc::EUserError "Out of memory while processing holidays" when
    // memory for it cannot be had; the entries added before stay.
    void AddHoliday(calc::Date date, HolidayKind kind, std::string_view text);

    // The entries in the order in which their days were first added.
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

private:
    // One allocation per entry, so that running out of memory shows at the entry that
    // needed it; std::list also frees a long list without deep recursion.
    std::list<HolidayEntry> entries_;
};

}  // namespace holidays
