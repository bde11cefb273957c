#include "holidays/calendar_export.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <tuple>
#include <vector>

#include "calc/day_number.h"
#include "platform/text.h"

namespace holidays {
namespace {

constexpr std::size_t kMaxLineOctets = 75;
constexpr int64_t kSecondsPerDay = 86400;

// A content line, folded: a line longer than 75 octets goes on after CR LF and a blank.
void AppendLine(std::string& out, std::string_view line)
{
    std::size_t room = kMaxLineOctets;
    while (line.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && platform::IsUtf8Continuation(line[cut])) --cut;
        out.append(line.substr(0, cut));
        out.append("\r\n ");
        line.remove_prefix(cut);
        room = kMaxLineOctets - 1;  // the blank that opens a continuation counts
    }
    out.append(line);
    out.append("\r\n");
}

// A TEXT value: backslash, comma and semicolon escaped; line breaks cannot occur in a
// holiday text, control characters become blanks.
std::string EscapeText(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        if (c == '\\' || c == ',' || c == ';') escaped += '\\';
        escaped += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return escaped;
}

std::string DateValue(int64_t dayNumber)
{
    int64_t year = 0, month = 0, day = 0;
    calc::CivilFromDayNumber(dayNumber, year, month, day);
    char text[16];
    std::snprintf(text, sizeof text, "%04d%02d%02d", static_cast<int>(year), static_cast<int>(month),
                  static_cast<int>(day));
    return text;
}

std::string StampValue(int64_t seconds)
{
    int64_t days = seconds / kSecondsPerDay;
    int64_t rest = seconds % kSecondsPerDay;
    if (rest < 0) {
        rest += kSecondsPerDay;
        --days;
    }
    char time[16];
    std::snprintf(time, sizeof time, "T%02d%02d%02dZ", static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                  static_cast<int>(rest % 60));
    return DateValue(days) + time;
}

// FNV-1a, 64 bits: a short, stable name for the set, the date and the text together.
uint64_t Fingerprint(std::string_view text)
{
    uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

}  // namespace

std::string HolidaysAsICalendar(const HolidayTable& table, const std::string& setName, int64_t stampSeconds)
{
    std::vector<const HolidayEntry*> entries;
    for (const HolidayEntry& entry : table) entries.push_back(&entry);
    std::stable_sort(entries.begin(), entries.end(), [](const HolidayEntry* a, const HolidayEntry* b) {
        return std::tie(a->Year, a->Month, a->Day) < std::tie(b->Year, b->Month, b->Day);
    });

    std::string out;
    AppendLine(out, "BEGIN:VCALENDAR");
    AppendLine(out, "VERSION:2.0");
    AppendLine(out, "PRODID:-//DAVOK 2.0//Holiday sets//EN");
    AppendLine(out, "CALSCALE:GREGORIAN");
    AppendLine(out, "X-WR-CALNAME:" + EscapeText(setName));
    const std::string stamp = StampValue(stampSeconds);
    std::set<std::string> exported;  // the UIDs of the calendars' occurrences
    for (const HolidayEntry* entry : entries) {
        const int64_t day = calc::DayNumber(entry->Year, entry->Month, entry->Day);
        const std::string date = DateValue(day);
        std::vector<CalendarText> texts;
        for (int i = 0; i < entry->TextCount && i < 2; ++i) texts.push_back({entry->Texts[i], entry->TextIds[i]});
        texts.insert(texts.end(), entry->MoreTexts.begin(), entry->MoreTexts.end());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const std::string& text = texts[i].Text;
            const std::string& id = texts[i].Id;
            // The same text twice on a day, or an occurrence of a calendar included twice,
            // would give two events of one UID.
            if (id.empty() && i == 1 && text == texts[0].Text && texts[0].Id.empty()) continue;
            // A holiday-file entry is named by its set, day and text; an occurrence of an
            // included calendar by its own UID and occurrence, so that it keeps its UID
            // when its time or text changes.
            char uid[40];
            std::snprintf(uid, sizeof uid, "%016llx",
                          static_cast<unsigned long long>(
                              Fingerprint(id.empty() ? setName + '\n' + date + '\n' + text : "calendar\n" + id)));
            const std::string name = (id.empty() ? date + "-" : std::string()) + uid + "@davok";
            if (!id.empty() && !exported.insert(name).second) continue;
            AppendLine(out, "BEGIN:VEVENT");
            AppendLine(out, "UID:" + name);
            AppendLine(out, "DTSTAMP:" + stamp);
            AppendLine(out, "DTSTART;VALUE=DATE:" + date);
            AppendLine(out, "DTEND;VALUE=DATE:" + DateValue(day + 1));
            AppendLine(out, "SUMMARY:" + EscapeText(text));
            AppendLine(out, "TRANSP:TRANSPARENT");
            AppendLine(out, "END:VEVENT");
        }
    }
    AppendLine(out, "END:VCALENDAR");
    return out;
}

}  // namespace holidays
