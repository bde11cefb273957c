// What a page reads from the options and the language of the running job. The shell
// fills these records from the settings and the language file; the pages only read them.
#pragma once

#include <string>

namespace pages {

struct PageOptions {
    bool PaintHolidays = true;      // paint the days of the holiday table
    bool PaintSaturdays = false;    // paint the days of the Saturday kind as well
    bool PrintQuotes = true;        // print the texts of the holiday table
    bool PrintWeekNumbers = true;
    bool PrintMoons = true;         // draw the moon phases
    bool PrintTimes = true;         // print the local time beside each moon symbol
    bool SundaysFirst = false;      // weeks begin on Sunday (week and month-box pages)
    int FirstMonth = 1;             // the month that year and half-year pages begin with, 1 ... 12
};

// UTF-8 texts of the chosen language; a missing entry is empty.
struct PageTexts {
    std::string MonthNames[12];  // January first
    std::string DayNames[7];     // Monday first
    std::string WeekText;        // the word for "week"
    std::string NoteText;        // the caption of the week page's note area
    // The short weekday names as the language writes them, Monday first; where one is
    // empty, the page cuts DayNames instead.
    std::string TwoLetterDayNames[7];    // the half-year page's
    std::string ThreeLetterDayNames[7];  // the month page's
};

}  // namespace pages
