// Arbitrary bytes as a holiday file with include lines and the iCalendar file that it
// may include (the seeds hold time zones with rules, empty and unknown properties,
// damaged events and long values): the bytes before the first NUL are the holiday file,
// those after it the calendar "cal.ics" beside it, which also stands in for the kept copy
// of every calendar included by URL (nothing is fetched). The set "Fuzz" is loaded for a week over the new year and
// for a half year. A user error (a bad entry or include) is an expected outcome; besides
// the sanitizers, the table and the timed texts are checked against their invariants.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/user_error.h"
#include "calendars/calendar_module.h"
#include "fuzz/fuzz_files.h"
#include "holidays/calendar_url.h"
#include "holidays/holiday_file.h"
#include "platform/text.h"

namespace {

struct Page {
    calc::Date Start;
    calc::Date End;
    int16_t JobYear;
};

constexpr Page kPages[] = {
    {{2024, 12, 30}, {2025, 1, 5}, 2025},
    {{2025, 1, 1}, {2025, 6, 30}, 2025},
};

using fuzz_files::Check;
using fuzz_files::TempFolder;
using fuzz_files::WriteFile;

bool InPeriod(int16_t year, int16_t month, int16_t day, const Page& page)
{
    const calc::Date date{year, month, day};
    return calc::IsValidDate(date) && calc::DaysBetween(page.Start, date) >= 0 &&
           calc::DaysBetween(date, page.End) >= 0;
}

bool IsText(const std::string& text)
{
    platform::Utf8TextCheck check;
    return check.Feed(text) && check.Complete();
}

// A clock with a summer season, so that both branches of the conversion run.
bool Summer(calc::Date date, int minuteOfDay) { return date.Month >= 4 && date.Month <= 9 && minuteOfDay >= 0; }

// A URL as fetched reads as itself again, with no blank or control character in it.
void CheckFetchedUrl(const std::string& text)
{
    holidays::CalendarUrl url;
    std::string reason;
    Check(holidays::ParseCalendarUrl(text, url, reason));
    Check(url.Url == text && !url.Host.empty() && (url.Scheme == "https" || url.Scheme == "http"));
    for (const char c : text) Check(static_cast<unsigned char>(c) > ' ' && static_cast<unsigned char>(c) < 0x7f);
}

}  // namespace

// libical allocates and frees much for each input, and AddressSanitizer keeps freed
// memory aside (256 MB by default) to catch late uses: that, not the loader, made the
// peak of about 400 MB. A smaller quarantine still catches them and keeps the peak low.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const TempFolder folder("fuzz_calendar_include", {"fuzz.hol", "cal.ics"});
    // The calendar module is built beside davok, not beside the fuzz targets.
    static const bool moduleFound = (calendars::SetCalendarModuleFolder(DAVOK_CALENDAR_MODULE_DIR), true);
    (void)moduleFound;
    std::size_t split = 0;
    while (split < size && data[split] != 0) ++split;
    const std::string holidayFile = folder.Path() + "/fuzz.hol";
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    WriteFile(holidayFile, bytes.substr(0, split));
    // A new name for each calendar would fill the folder; the cache tells a changed file
    // by its size and time, which may both stay, so the calendar goes first.
    std::remove((folder.Path() + "/cal.ics").c_str());
    if (split < size) WriteFile(folder.Path() + "/cal.ics", bytes.substr(split + 1));

    const std::string calendar = folder.Path() + "/cal.ics";
    for (const std::string& url : holidays::IncludedCalendarUrls(holidayFile, "Fuzz")) CheckFetchedUrl(url);
    for (const Page& page : kPages) {
        holidays::HolidayRequest request;
        request.KeptCopy = [&](const std::string& url) {
            CheckFetchedUrl(url);
            return calendar;
        };
        request.FilePath = holidayFile;
        request.SetName = "Fuzz";
        request.JobYear = page.JobYear;
        request.Start = page.Start;
        request.End = page.End;
        request.Clock = {1, Summer};
        holidays::HolidayTable table;
        try {
            holidays::LoadHolidays(request, table);
        } catch (const calc::EUserError&) {
        }
        for (const holidays::HolidayEntry& e : table) {
            Check(InPeriod(e.Year, e.Month, e.Day, page));
            Check(e.TextCount >= 0 && e.TextCount <= 2 && e.AllDayTextCount >= 0 && e.AllDayTextCount <= e.TextCount);
            // A calendar's text is kept beyond the two only when the two are taken, and
            // every text of a calendar, whatever the bytes of its file, is UTF-8.
            Check(e.MoreTexts.empty() || e.TextCount == 2);
            for (int i = 0; i < e.TextCount; ++i) Check(e.TextIds[i].empty() || IsText(e.Texts[i]));
            for (const holidays::CalendarText& more : e.MoreTexts) Check(IsText(more.Text) && !more.Id.empty());
        }
        for (const holidays::TimedText& t : table.TimedTexts()) {
            Check(InPeriod(t.Year, t.Month, t.Day, page));
            Check(t.Hour >= 0 && t.Hour <= 23 && t.Minute >= 0 && t.Minute <= 59);
        }
    }
    return 0;
}
