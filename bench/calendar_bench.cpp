// Loading an included iCalendar file for the pages of a job: a generated calendar of
// 10,000 events, 500 of them repeating (yearly birthdays, monthly and weekly meetings,
// daily runs with an end), in UTC, in Berlin time and as dates, over ten years. Targets:
// one page (a month, the file read and parsed afresh) within 30 ms, a job of 12 month pages
// within 100 ms.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "calc/dates.h"
#include "calendars/calendar_module.h"
#include "holidays/holiday_file.h"

namespace {

// The calendar module is built beside davok, not beside the benchmarks.
const bool kModuleFound = (calendars::SetCalendarModuleFolder(DAVOK_CALENDAR_MODULE_DIR), true);

constexpr int kEvents = 10000;
constexpr int kRepeating = 500;
constexpr int kLargeEvents = 50000;
constexpr int kLargeRepeating = 1000;

std::string Two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string Date(int y, int m, int d) { return std::to_string(y) + Two(m) + Two(d); }

// `events` events, the first `repeating` of them with rules; `name` keeps UIDs apart. A
// lean calendar keeps of the other lines that exports write only the stamp, the sequence
// and the status: 50,000 events are then a file of 10.3 MB.
std::string GenerateCalendar(int events = kEvents, int repeating = kRepeating, unsigned seed = 2024,
                             const std::string& name = "event", bool lean = false)
{
    std::mt19937 random(seed);
    const auto pick = [&random](int from, int to) { return std::uniform_int_distribution<int>(from, to)(random); };
    std::string ics = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//DAVOK bench//EN\r\n"
                      "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\n"
                      "TZOFFSETTO:+0200\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
                      "END:DAYLIGHT\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
                      "DTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
                      "END:VTIMEZONE\r\n";
    for (int i = 0; i < events; ++i) {
        const int y = pick(2015, 2025);
        const int m = pick(1, 12);
        const int d = pick(1, 28);
        const int h = pick(7, 20);
        ics += "BEGIN:VEVENT\r\nUID:" + name + "-" + std::to_string(i) + "\r\n";
        ics += lean ? "DTSTAMP:20240101T120000Z\r\nSEQUENCE:1\r\n"
                    : "DTSTAMP:20240101T120000Z\r\nCREATED:20231201T080000Z\r\nLAST-MODIFIED:20231215T093000Z\r\n"
                      "SEQUENCE:1\r\n";
        const int kind = i % 3;
        if (kind == 0) {
            ics += "DTSTART;VALUE=DATE:" + Date(y, m, d) + "\r\nDTEND;VALUE=DATE:" + Date(y, m, d + pick(1, 3)) + "\r\n";
        } else if (kind == 1) {
            ics += "DTSTART:" + Date(y, m, d) + "T" + Two(h) + "0000Z\r\nDTEND:" + Date(y, m, d) + "T" + Two(h + 1) +
                   "3000Z\r\n";
        } else {
            ics += "DTSTART;TZID=Europe/Berlin:" + Date(y, m, d) + "T" + Two(h) + "1500\r\nDTEND;TZID=Europe/Berlin:" +
                   Date(y, m, d) + "T" + Two(h + 1) + "0000\r\n";
        }
        if (i < repeating) {
            if (i < 200) {
                ics += "RRULE:FREQ=YEARLY\r\n";
            } else if (i < 350) {
                ics += i % 2 == 0 ? "RRULE:FREQ=MONTHLY;BYDAY=-1FR\r\n" : "RRULE:FREQ=MONTHLY;BYMONTHDAY=15\r\n";
            } else if (i < 450) {
                ics += "RRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\nEXDATE:" + Date(y, m, d) + "T" + Two(h) + "0000Z\r\n";
            } else {
                ics += "RRULE:FREQ=DAILY;UNTIL=" + Date(y + 1, m, d) + "T235959Z\r\n";
            }
        }
        ics += "SUMMARY:Event " + std::to_string(i) + " of the generated calendar\r\n";
        if (!lean)
            ics += "DESCRIPTION:A description that runs on for a while\\, as exported descriptions do\\, with\r\n"
                   " a folded second line.\r\nLOCATION:Room " + std::to_string(i % 40) + "\r\n"
                   "TRANSP:OPAQUE\r\n";
        ics += "STATUS:CONFIRMED\r\n";
        ics += "END:VEVENT\r\n";
    }
    return ics + "END:VCALENDAR\r\n";
}

// The holiday file and the calendar beside it, written once.
struct Files {
    std::string Folder;
    std::string HolidayFile;
    std::string Calendar;

    Files()
    {
        char name[] = "/tmp/davok_calendar_bench_XXXXXX";
        Folder = mkdtemp(name);
        HolidayFile = Folder + "/DAVOK.HOL";
        Calendar = Folder + "/own.ics";
        std::ofstream(HolidayFile) << "[Own]\nNew Year=jan 1, H\n@include own.ics\n";
        std::ofstream(Calendar, std::ios::binary) << GenerateCalendar();
    }
    ~Files()
    {
        std::remove(HolidayFile.c_str());
        std::remove(Calendar.c_str());
        rmdir(Folder.c_str());
    }
};

const Files& BenchFiles()
{
    static const Files files;
    return files;
}

// A new modification time, so that the next load reads and parses the file afresh.
void Touch(const std::string& path)
{
    static long nanoseconds = 0;
    const timespec times[2] = {{0, UTIME_OMIT}, {1700000000, ++nanoseconds % 1000000000}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
}

// The entries and timed texts of the set for a period of 2024, in UTC+1.
std::size_t Load(const std::string& holidayFile, const std::string& set, calc::Date start, calc::Date end)
{
    holidays::HolidayRequest request;
    request.FilePath = holidayFile;
    request.SetName = set;
    request.JobYear = 2024;
    request.Start = start;
    request.End = end;
    request.Clock = {1, nullptr};
    holidays::HolidayTable table;
    holidays::LoadHolidays(request, table);
    return table.size() + table.TimedTexts().size();
}

std::size_t LoadMonth(int month)
{
    const calc::Date start{2024, static_cast<int16_t>(month), 1};
    const calc::Date end{2024, static_cast<int16_t>(month), calc::DaysInMonth(2024, static_cast<int16_t>(month))};
    return Load(BenchFiles().HolidayFile, "Own", start, end);
}

// One month page, the calendar read and parsed afresh.
void OnePage(benchmark::State& state)
{
    std::size_t days = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Touch(BenchFiles().Calendar);
        state.ResumeTiming();
        days = LoadMonth(6);
        benchmark::DoNotOptimize(days);
    }
    state.counters["table_entries"] = static_cast<double>(days);
}
BENCHMARK(OnePage)->Unit(benchmark::kMillisecond);

// The twelve month pages of 2024, the calendar parsed once for them.
void TwelvePages(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        Touch(BenchFiles().Calendar);
        state.ResumeTiming();
        for (int month = 1; month <= 12; ++month) benchmark::DoNotOptimize(LoadMonth(month));
    }
}
BENCHMARK(TwelvePages)->Unit(benchmark::kMillisecond);

// A page again, as the next preview of the same month, the calendar already parsed.
void PageAgain(benchmark::State& state)
{
    LoadMonth(6);
    for (auto _ : state) benchmark::DoNotOptimize(LoadMonth(6));
}
BENCHMARK(PageAgain)->Unit(benchmark::kMillisecond);

// Two calendars of 50,000 events each (1,000 of them repeating, 10.3 MB a file), listed for a year as
// `davok holidays` lists it, both read and parsed afresh; first_listing_peak_rss_mb is the
// process's largest resident size after the first listing, peak_rss_mb after the last.
struct LargeFiles {
    std::string Folder;
    std::string HolidayFile;
    std::string Calendars[2];

    LargeFiles()
    {
        char name[] = "/tmp/davok_calendar_bench_XXXXXX";
        Folder = mkdtemp(name);
        HolidayFile = Folder + "/DAVOK.HOL";
        std::ofstream(HolidayFile) << "[Large]\n@include a.ics\n@include b.ics\n";
        for (int i = 0; i < 2; ++i) {
            Calendars[i] = Folder + (i == 0 ? "/a.ics" : "/b.ics");
            std::ofstream(Calendars[i], std::ios::binary)
                << GenerateCalendar(kLargeEvents, kLargeRepeating, 7 + i, i == 0 ? "a" : "b", true);
        }
    }
    ~LargeFiles()
    {
        std::remove(HolidayFile.c_str());
        for (const std::string& path : Calendars) std::remove(path.c_str());
        rmdir(Folder.c_str());
    }
};

double PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void HundredThousandEventsYear(benchmark::State& state)
{
    static const LargeFiles files;
    static double firstListing = 0;  // of the process, whatever the repetitions
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& path : files.Calendars) Touch(path);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Load(files.HolidayFile, "Large", {2024, 1, 1}, {2024, 12, 31}));
        if (firstListing == 0) firstListing = PeakResidentMegabytes();
    }
    // A listing as `davok holidays` makes it, once; every reading after it also leaves
    // the allocator's free memory scattered, and the peak creeps up over many.
    state.counters["first_listing_peak_rss_mb"] = firstListing;
    state.counters["peak_rss_mb"] = PeakResidentMegabytes();
}
BENCHMARK(HundredThousandEventsYear)->Unit(benchmark::kMillisecond);

// One event with a DESCRIPTION of 15 MB on a single unfolded line, read afresh: the time
// grows with the length, as for the same text folded.
void LongUnfoldedLine(benchmark::State& state)
{
    const Files& files = BenchFiles();  // for its folder
    const std::string calendar = files.Folder + "/long.ics";
    const std::string holidayFile = files.Folder + "/LONG.HOL";
    std::ofstream(holidayFile) << "[Long]\n@include long.ics\n";
    std::ofstream(calendar, std::ios::binary)
        << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//DAVOK bench//EN\r\nBEGIN:VEVENT\r\nUID:long\r\n"
           "DTSTART;VALUE=DATE:20240601\r\nSUMMARY:Long\r\nDESCRIPTION:"
        << std::string(15u * 1024 * 1024, 'x') << "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    for (auto _ : state) {
        state.PauseTiming();
        Touch(calendar);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Load(holidayFile, "Long", {2024, 6, 1}, {2024, 6, 30}));
    }
    std::remove(calendar.c_str());
    std::remove(holidayFile.c_str());
}
BENCHMARK(LongUnfoldedLine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
