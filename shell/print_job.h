// The print job: one calendar page from the chosen date, type, title and options, drawn
// on the printer, into a PDF file or into the preview image. The windows and the
// headless commands run the same job.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "shell/print_options.h"
#include "shell/settings.h"
#include "calc/dates.h"
#include "holidays/calendar_file.h"
#include "platform/page_target.h"

namespace app {

// The document title under which the printer's queue shows a job.
inline constexpr const char* kDocumentTitle = "[DAVOK 2.0 document]";

// Shown when a daylight-saving rule fails its check; nothing is drawn then.
inline constexpr const char* kDSTOnErrorMessage = "There's an error in your DSTOn string...";
inline constexpr const char* kDSTOffErrorMessage = "There's an error in your DSTOff string...";

// Shown when no calendar type is selected; nothing is drawn then.
inline constexpr const char* kNoCalendarTypeMessage = "Please choose a calendar type first.";

struct PrintRequest {
    calc::Date JobDate;
    // What the engine reads. CalendarType is 1 half year ... 4 month box, 0 none;
    // Language and Holidays are the names that the option lists show.
    PrintOptions Options;
    std::string DSTOn;  // the daylight-saving rule texts, checked before every job
    std::string DSTOff;
    std::string Title;  // empty gives the default title of the calendar type
    std::string LanguageFilePath;
    std::string HolidayFilePath;
};

// The job that `settings` describe for `date`: the options, the two rule texts and the
// title. The caller puts in the two files' paths and the language and holiday set that its
// option lists select, which may differ from the stored names that the options hold.
PrintRequest PrintRequestOf(const Settings& settings, calc::Date date);

// Runs the job on `target`. Returns the message that the error box shows (a rejected
// daylight-saving rule, no calendar type, or a user error of the holiday file or the
// tables), or nothing when the page was drawn. A preview image is painted white first.
// `setPrintEnabled` is called with false while the page is drawn and with true after.
// Failures of the target itself (platform::PrintError) go on to the caller.
std::optional<std::string> PrintCalendar(const PrintRequest& request, platform::PageTarget& target,
                                         const std::function<void(bool enabled)>& setPrintEnabled = nullptr);

// The page's local time, as the moon times have it: `timeZone` hours from universal
// time, and an hour more when `useDST` is set and the active daylight-saving rules say
// so. The times of included calendars are shown in it.
holidays::LocalClock PageClock(int16_t timeZone, bool useDST);

// The title that a page of `calendarType` gets for `title`: an empty title becomes the
// year (half year) or the month name, a blank and the year (month, month box); a week
// page keeps it, and a title of blanks is kept as it is.
std::string PageTitle(int calendarType, const std::string& title, calc::Date date,
                      const std::string& monthName);

}  // namespace app
