// A holiday table as text lines "YYYY-MM-DD kind [text1 [/ text2]]", in list order, so that
// a test compares whole tables.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "holidays/holiday_table.h"

namespace holidays {

inline const char* KindName(HolidayKind kind)
{
    switch (kind) {
    case KindHoliday: return "holiday";
    case KindSaturday: return "saturday";
    case KindText: return "text";
    }
    return "?";
}

inline std::vector<std::string> Dump(const HolidayTable& table)
{
    std::vector<std::string> lines;
    for (const HolidayEntry& entry : table) {
        char date[32];
        std::snprintf(date, sizeof date, "%04d-%02d-%02d ", entry.Year, entry.Month, entry.Day);
        std::string line = std::string(date) + KindName(entry.Kind);
        for (int i = 0; i < entry.TextCount; ++i) line += (i == 0 ? " " : " / ") + entry.Texts[i];
        lines.push_back(line);
    }
    return lines;
}

}  // namespace holidays
