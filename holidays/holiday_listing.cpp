#include "holidays/holiday_listing.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

namespace holidays {

std::string IsoDate(calc::Date date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
    return text;
}

const char* KindName(HolidayKind kind)
{
    switch (kind) {
    case KindHoliday: return "holiday";
    case KindSaturday: return "saturday";
    case KindText: return "text";
    }
    return "text";
}

std::vector<std::string> HolidayListing(const HolidayTable& table)
{
    std::vector<const HolidayEntry*> entries;
    for (const auto& entry : table) entries.push_back(&entry);
    std::stable_sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) {
        return std::tie(a->Year, a->Month, a->Day) < std::tie(b->Year, b->Month, b->Day);
    });
    std::vector<std::string> lines;
    lines.reserve(entries.size());
    for (const auto* entry : entries) {
        std::string line = IsoDate({entry->Year, entry->Month, entry->Day}) + ' ' + KindName(entry->Kind);
        for (int i = 0; i < entry->TextCount; ++i) line += (i == 0 ? " " : " / ") + entry->Texts[i];
        lines.push_back(std::move(line));
    }
    return lines;
}

}  // namespace holidays
