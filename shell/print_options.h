// The options that the calendar engine reads, with the values they hold when the program
// starts. These values are also the defaults of the settings file.
#pragma once

#include <cstdint>
#include <string>

namespace app {

// The time zone in whole hours, as the Options dialog offers it.
constexpr int kMinTimeZone = -12;
constexpr int kMaxTimeZone = 12;

// The CalendarType of the year on one page, which the print dialogs and the command line
// offer beside the four types of the main window.
constexpr int16_t kYearPageType = 5;

struct PrintOptions {
    bool PaintSundays = true;      // the period's Sundays go into the holiday table, painted
    bool PaintSaturdays = false;   // so do its Saturdays, and days marked like Saturdays are painted
    bool PaintHolidays = true;     // the days of the holiday table are painted; when clear, none is
    bool PrintQuotes = true;       // the texts of the holiday table are printed
    bool PrintWeekNumbers = true;
    bool PrintMoons = true;
    bool PrintTimes = true;        // the local times of the moon phases, beside their symbols
    bool UseDST = true;            // the daylight-saving rules apply to the moon times
    int16_t TimeZone = 1;          // whole hours, -12 ... 12
    bool SundaysFirst = false;     // weeks begin on Sunday in the week and month-box layouts
    std::string Language;          // a key of the language file's [Languages]
    std::string Holidays;          // a key of the holiday file's [Sections]
    int16_t CalendarType = 1;      // 1 half year, 2 month, 3 week, 4 month box, 5 year, 0 none
    int16_t FirstMonth = 1;        // the month that year and half-year pages begin with, 1 ... 12
};

}  // namespace app
