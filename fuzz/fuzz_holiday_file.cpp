// Arbitrary bytes as a holiday file, loaded for the set "Fuzz" over a few fixed pages.
// A syntax error or a missing type letter (calc::EUserError) is an expected outcome;
// besides the sanitizers, the table is checked against its invariants.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <string>

#include "calc/user_error.h"
#include "holidays/holiday_file.h"

namespace {

struct Page {
    calc::Date Start;
    calc::Date End;
    int16_t JobYear;
};

constexpr Page kPages[] = {
    {{2024, 12, 30}, {2025, 1, 5}, 2025},  // a week over the new year
    {{2024, 2, 1}, {2024, 2, 29}, 2024},   // a month of a leap year
    {{2025, 7, 1}, {2025, 12, 31}, 2025},  // a half year
};

constexpr int kSaturday = 6;
constexpr int kSunday = 7;

void Check(bool condition)
{
    if (!condition) std::abort();
}

// The holiday file that every input is written to, removed when the fuzzer ends.
class TempFile {
public:
    TempFile()
    {
        char name[] = "/tmp/fuzz_holiday_file_XXXXXX";
        const int fd = mkstemp(name);
        Check(fd >= 0);
        close(fd);
        path_ = name;
    }
    ~TempFile() { std::remove(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

const std::string& HolidayFilePath()
{
    static const TempFile file;
    return file.Path();
}

void WriteFile(const std::string& path, const uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr);
    Check(std::fwrite(data, 1, size, file) == size);
    Check(std::fclose(file) == 0);
}

bool InPeriod(calc::Date date, const Page& page)
{
    return calc::DaysBetween(page.Start, date) >= 0 && calc::DaysBetween(date, page.End) >= 0;
}

const holidays::HolidayEntry* Find(const holidays::HolidayTable& table, calc::Date date)
{
    for (const holidays::HolidayEntry& entry : table)
        if (entry.Year == date.Year && entry.Month == date.Month && entry.Day == date.Day) return &entry;
    return nullptr;
}

void CheckTable(const holidays::HolidayTable& table, const Page& page, bool complete)
{
    for (auto entry = table.begin(); entry != table.end(); ++entry) {
        const calc::Date date{entry->Year, entry->Month, entry->Day};
        Check(calc::IsValidDate(date) && InPeriod(date, page));
        Check(entry->Kind <= holidays::KindText);
        Check(entry->TextCount >= 0 && entry->TextCount <= 2);
        for (int i = 0; i < 2; ++i) Check(entry->Texts[i].empty() == (i >= entry->TextCount));
        for (auto other = std::next(entry); other != table.end(); ++other)
            Check(other->Month != entry->Month || other->Day != entry->Day);
    }
    if (!complete) return;
    // Saturdays and Sundays are both painted: every one of them is in the table.
    for (calc::Date date = page.Start; calc::DaysBetween(date, page.End) >= 0; date = calc::AddDays(date, 1)) {
        const int weekday = calc::DayOfWeek(date);
        if (weekday != kSaturday && weekday != kSunday) continue;
        const holidays::HolidayEntry* entry = Find(table, date);
        Check(entry != nullptr);
        if (weekday == kSunday) Check(entry->Kind == holidays::KindHoliday);
        if (weekday == kSaturday) Check(entry->Kind <= holidays::KindSaturday);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string& path = HolidayFilePath();
    WriteFile(path, data, size);
    for (const Page& page : kPages) {
        holidays::HolidayRequest request;
        request.FilePath = path;
        request.SetName = "Fuzz";
        request.JobYear = page.JobYear;
        request.Start = page.Start;
        request.End = page.End;
        request.PaintSaturdays = true;
        request.PaintSundays = true;
        holidays::HolidayTable table;
        bool complete = true;
        try {
            holidays::LoadHolidays(request, table);
        } catch (const calc::EUserError&) {
            complete = false;
        }
        CheckTable(table, page, complete);
    }
    return 0;
}
