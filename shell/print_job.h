// The print job: one calendar page from the chosen date, type, title and options, drawn
// on the printer, into a PDF file or into the preview image. The windows and the
// headless commands run the same job.
#pragma once

#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "shell/live_calendars.h"
#include "shell/print_options.h"
#include "shell/settings.h"
#include "calc/dates.h"
#include "calendars/calendar_days.h"
#include "holidays/holiday_table.h"
#include "platform/page_target.h"

namespace app {

// The document title under which the printer's queue shows a job.
inline constexpr const char* kDocumentTitle = "[DAVOK 2.0 document]";

// Shown when a daylight-saving rule fails its check; nothing is drawn then.
inline constexpr const char* kDSTOnErrorMessage = "There's an error in your DSTOn string...";
inline constexpr const char* kDSTOffErrorMessage = "There's an error in your DSTOff string...";

// Shown when no calendar type is selected; nothing is drawn then.
inline constexpr const char* kNoCalendarTypeMessage = "Please choose a calendar type first.";

// Shown when the pages of a job would run past the last year; nothing is drawn then.
inline constexpr const char* kPagesPastLastYearMessage = "The pages would run past the year 9999.";

inline constexpr int kMaxDrawnCopies = 999;

// Which of a job's pages are drawn, and how often: those from FirstPage (from 1) on,
// Copies times over (1 ... kMaxDrawnCopies), for a file, of which no printer makes the
// copies: each copy whole when Collate is set, else each page so many times; the last
// page first when Reverse is set.
struct PageSelection {
    int FirstPage = 1;
    int Copies = 1;
    bool Collate = true;
    bool Reverse = false;
};

struct PrintRequest {
    calc::Date JobDate;
    // What the engine reads. CalendarType is 1 half year ... 4 month box, 5 the year on
    // one page (offered by the print dialogs, not by the main window), 0 none;
    // Language and Holidays are the names that the option lists show.
    PrintOptions Options;
    std::string DSTOn;  // the daylight-saving rule texts, checked before every job
    std::string DSTOff;
    std::string Title;  // empty gives the default title of the calendar type
    std::string LanguageFilePath;
    std::string HolidayFilePath;
    // 1 ... calc::kMaxJobPages: the page of JobDate, then the page of each next period.
    int PageCount = 1;
    PageSelection Selection;
    // The calendars that the holiday set includes by URL are fetched for the whole job
    // before its first page through RunFetch; each line about them goes to Notice.
    FetchRunner RunFetch;
    std::function<void(const std::string& line)> Notice;
};

// The job that `settings` describe for `date`: the options, the two rule texts and the
// title. The caller puts in the two files' paths and the language and holiday set that its
// option lists select, which may differ from the stored names that the options hold.
PrintRequest PrintRequestOf(const Settings& settings, calc::Date date);

// Runs the job on `target`: PageCount pages (those from FirstPage on, in the order and
// the copies that the request asks for), each exactly the page that its date gives alone, with the holidays and moons of its own period. On a printer they make one
// document; an image is painted white before each page, and `pageDone` is called with
// the page's index (from 0) once it is drawn. Returns the message that the error box shows
// (a rejected daylight-saving rule, no calendar type, pages past the last year, or a user
// error of the holiday file or the tables, a calendar on a server that can be neither
// fetched nor read from its kept copy), or nothing when every page was drawn; after an
// error no document is ended. `setPrintEnabled` is called with false while a page is drawn
// and with true after. Failures of the target itself (platform::PrintError) go on to the
// caller, and so does the end of the memory, as OutOfMemoryOnPage.
// The memory ran out while page `Page` (from 1) of a job of `Pages` pages was drawn or
// handed on. It is a std::bad_alloc, so that whoever catches those catches it too.
class OutOfMemoryOnPage : public std::bad_alloc {
public:
    OutOfMemoryOnPage(int page, int pages) : Page(page), Pages(pages) {}
    const char* what() const noexcept override { return "out of memory while drawing a page"; }
    int Page;
    int Pages;
};

std::optional<std::string> PrintCalendar(const PrintRequest& request, platform::PageTarget& target,
                                         const std::function<void(bool enabled)>& setPrintEnabled = nullptr,
                                         const std::function<void(int page)>& pageDone = nullptr);

// The dates of the pages of the job: JobDate, then the first day of each next period, as
// the pages have them (nothing is drawn). Nothing when a page would begin after
// calc::kLastJobYear or no calendar type is chosen.
std::optional<std::vector<calc::Date>> PageDates(const PrintRequest& request);

// The days of the job's pages, from the first page's first to the last page's last: the
// period that its calendars on servers are fetched for. Nothing when PageDates gives none.
struct JobPeriod {
    calc::Date Start;
    calc::Date End;
};
std::optional<JobPeriod> PeriodOfJob(const PrintRequest& request);

// The job's calendars on servers, fetched from now on while the job prepares its drawing;
// the job's RunFetch is to be the result's Runner(). Nothing when there is nothing to fetch.
std::unique_ptr<FetchesAhead> FetchJobCalendarsAhead(const PrintRequest& request);

// What the first page of a job shows, in words rather than lines: its title (cut as the
// page cuts it; empty for a week page without one), its period and its marked days.
struct PageContents {
    std::string Title;
    calc::Date Start;
    calc::Date End;
    holidays::HolidayTable Days;
};

// The contents of the page of `request`'s JobDate as a job on `target` draws it (nothing is
// drawn). Nothing where the job stops before it draws: a rejected daylight-saving rule, no
// calendar type. Raises calc::EUserError where the job's holidays raise it, which leaves
// the job's page blank. Sets the two daylight-saving rules, as the job does. Calendars on
// servers are read from the copies that the job kept, without asking the servers again.
std::optional<PageContents> ContentsOfPage(const PrintRequest& request, platform::PageTarget& target);

// The page's local time, as the moon times have it: `timeZone` hours from universal
// time, and an hour more when `useDST` is set and the active daylight-saving rules say
// so. The times of included calendars are shown in it.
calendars::LocalClock PageClock(int16_t timeZone, bool useDST);

// The title that a page of `calendarType` gets for `title`: an empty title becomes the
// year of the period (half year, year; "2025/2026" for a period that runs into the next
// year, as one from `firstMonth` may) or the month name, a blank and the year (month,
// month box); a week page keeps it, and a title of blanks is kept as it is.
std::string PageTitle(int calendarType, const std::string& title, calc::Date date, const std::string& monthName,
                      int firstMonth = 1);

}  // namespace app
