// The holiday file: named sets of entries "text=phrase, type letter".
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/dates.h"
#include "calendars/calendar_days.h"
#include "holidays/holiday_table.h"

namespace holidays {

// Appends to `lines`, in file order, every line containing "=" of the first section
// named `section` (letter case of A to Z ignored), trimmed of blanks and tabs at both
// ends. Lines are read up to 255 characters. Returns whether the file has such a section.
// Raises platform::IoError when the file cannot be opened or read.
bool ReadHolidaySection(const std::string& path, const std::string& section, std::vector<std::string>& lines);

struct HolidayRequest {
    std::string FilePath;  // the holiday file
    std::string SetName;   // the chosen set
    int16_t JobYear = 0;   // the year of the printed date
    calc::Date Start;      // first day of the page's period
    calc::Date End;        // last day of the page's period
    bool PaintSaturdays = false;
    bool PaintSundays = false;
    calendars::LocalClock Clock;      // the page's local time, for the times of included calendars
    // The local file that holds the calendar of a URL include (calendar_url.h gives the
    // URL as fetched), fetched before the job; raises CalendarError with the reason when
    // there is none. Without it a URL include raises calc::EUserError.
    std::function<std::string(const std::string& url)> KeptCopy;
};

// Fills `table` with the set's entries whose dates fall in the period, then with the
// Saturdays and Sundays to paint. Every entry is evaluated for the job's year and for
// any other year that the period reaches into; a date counts only in the years that the
// entry's limits after its type letter allow ("H from 2021", entry_years.h). A missing file or set gives no entries
// and no message. A syntax error or a missing type letter raises calc::EUserError with
// a message naming the file, the set and the line; the entries added so far stay.
//
// Include lines (set_include.h) add, where they stand, the days of an iCalendar file's
// events (calendars/calendar_days.h), of the kind their type letter names (T when none), or the
// entries of another set of the file with their own kinds. An include that cannot be
// read, or a set that includes itself directly or through others, raises
// calc::EUserError naming the file, the set and the line. A URL include is read from
// the local file that KeptCopy gives, as a local iCalendar file is. Returns one line for
// each event of the included calendars that was skipped.
std::vector<std::string> LoadHolidays(const HolidayRequest& request, HolidayTable& table);

// The URLs (as fetched, calendar_url.h) of the calendars that the set `setName` of the
// holiday file `path` includes, directly or through the sets it includes, each once, in
// the order of their lines. Lines that loading would reject are left out; a missing file
// or set gives none.
std::vector<std::string> IncludedCalendarUrls(const std::string& path, const std::string& setName);

}  // namespace holidays
