// Arbitrary bytes as an iCalendar file, read twice: as written, when plainly written
// events are read without libical, and with a parameter on those events' DTSTART and
// DTEND lines that only libical reads, so that libical reads every event. The days, their texts and
// ids, and what is skipped must be the same both ways, for a spring page in a zone with
// daylight saving and an autumn page in another.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "calendars/calendar_reader.h"
#include "calendars/calendar_scan.h"
#include "calendars/plain_event.h"
#include "fuzz/fuzz_files.h"
#include "platform/text.h"

namespace {

using fuzz_files::Check;
using fuzz_files::TempFolder;

// ";X-READER=LIBICAL" after every line's DTSTART or DTEND name in `text`.
std::string Marked(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + 64);
    for (std::size_t i = 0; i < text.size();) {
        const bool lineStart = i == 0 || text[i - 1] == '\n';
        bool marked = false;
        for (const std::string_view name : {std::string_view("DTSTART"), std::string_view("DTEND")}) {
            if (!lineStart || text.size() - i <= name.size()) continue;
            const char next = text[i + name.size()];
            if ((next != ':' && next != ';') || !platform::EqualIgnoringCase(text.substr(i, name.size()), name)) continue;
            out.append(text.substr(i, name.size())).append(";X-READER=LIBICAL");
            i += name.size();
            marked = true;
            break;
        }
        if (!marked) out += text[i++];
    }
    return out;
}

// The text with the events that are read without libical marked so that libical reads
// them. Only those: libical may read a damaged line differently with a parameter more,
// and every other event is libical's both ways.
std::string ForLibical(const std::string& text)
{
    const calendars::ScannedCalendar scanned = calendars::ScanCalendar(text);
    std::string out;
    std::size_t done = 0;
    for (const calendars::EventBlock& block : scanned.Events) {
        const std::string_view event = std::string_view(text).substr(block.Begin, block.End - block.Begin);
        calendars::PlainEvent plain;
        if (!block.Damage.empty() || !calendars::ReadPlainEvent(event, plain)) continue;
        out.append(text, done, block.Begin - done).append(Marked(event));
        done = block.End;
    }
    return out.append(text, done, std::string::npos);
}

// The reader keeps a file it has read while its size and time stay: a new file each time.
void Rewrite(const std::string& path, const std::string& text)
{
    std::remove(path.c_str());
    fuzz_files::WriteFile(path, text);
}

bool Summer(calc::Date date, int minuteOfDay) { return date.Month >= 4 && date.Month <= 9 && minuteOfDay >= 0; }

std::vector<std::string> Read(const std::string& path, calc::Date start, calc::Date end,
                              const calendars::LocalClock& clock)
{
    std::vector<std::string> lines;
    try {
        const calendars::CalendarDays days = calendars::ReadCalendarFile(path, start, end, clock);
        for (const calendars::CalendarDay& day : days.Days)
            lines.push_back(std::to_string(day.Date.Year) + "-" + std::to_string(day.Date.Month) + "-" +
                            std::to_string(day.Date.Day) + " " + std::to_string(day.Timed) + " " +
                            std::to_string(day.Hour) + ":" + std::to_string(day.Minute) + " " + day.Text + " | " +
                            day.Id);
        for (const std::string& skipped : days.Skipped)
            lines.push_back(skipped.compare(0, path.size(), path) == 0 ? skipped.substr(path.size()) : skipped);
    } catch (const calendars::CalendarError&) {
        lines.push_back("not read");
    }
    return lines;
}

}  // namespace

extern "C" const char* __asan_default_options() { return "quarantine_size_mb=32"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    static const TempFolder folder("fuzz_plain_event", {"plain.ics", "libical.ics"});
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::string plain = folder.Path() + "/plain.ics";
    const std::string libical = folder.Path() + "/libical.ics";
    Rewrite(plain, text);
    Rewrite(libical, ForLibical(text));
    const struct {
        calc::Date Start;
        calc::Date End;
        calendars::LocalClock Clock;
    } pages[] = {
        {{2024, 3, 1}, {2024, 4, 30}, {1, Summer}},
        {{2024, 10, 1}, {2024, 12, 31}, {-5, nullptr}},
    };
    for (const auto& page : pages)
        Check(Read(plain, page.Start, page.End, page.Clock) == Read(libical, page.Start, page.End, page.Clock));
    return 0;
}
