#include "holidays/holiday_table.h"

#include <new>
#include <utility>

#include "calc/user_error.h"

namespace holidays {
namespace {

// The copies of a text that a day's two lists still have room for, made before anything
// changes, so that the entry stays as it was when memory for them cannot be had. A third
// text is dropped.
struct TextCopies {
    std::string Text;
    std::string AllDayText;
    bool ToTexts = false;
    bool ToAllDayTexts = false;
};

// Whether the first `count` of `texts` hold `text`: a day that is given the same text
// twice (a region's set repeating its country's entry) prints it once.
bool Holds(const std::string* texts, int count, std::string_view text)
{
    for (int i = 0; i < count; ++i)
        if (texts[i] == text) return true;
    return false;
}

TextCopies CopiesFor(const HolidayEntry& entry, std::string_view text, bool allDay)
{
    TextCopies copies;
    if (text.empty()) return copies;
    copies.ToTexts = entry.TextCount < 2 && !Holds(entry.Texts, entry.TextCount, text);
    copies.ToAllDayTexts = allDay && entry.AllDayTextCount < 2 && !Holds(entry.AllDayTexts, entry.AllDayTextCount, text);
    if (copies.ToTexts) copies.Text = std::string(text);
    if (copies.ToAllDayTexts) copies.AllDayText = std::string(text);
    return copies;
}

void Store(HolidayEntry& entry, TextCopies& copies)
{
    if (copies.ToTexts) entry.Texts[entry.TextCount++] = std::move(copies.Text);
    if (copies.ToAllDayTexts) entry.AllDayTexts[entry.AllDayTextCount++] = std::move(copies.AllDayText);
}

}  // namespace

void HolidayTable::AddHoliday(calc::Date date, HolidayKind kind, std::string_view text)
{
    Add(date, kind, text, true);
}

void HolidayTable::AddTimedText(calc::Date date, HolidayKind kind, int16_t hour, int16_t minute,
                                std::string_view text)
{
    try {
        TimedText timed;
        timed.Year = date.Year;
        timed.Month = date.Month;
        timed.Day = date.Day;
        timed.Hour = hour;
        timed.Minute = minute;
        timed.Text = std::string(text);
        // Room first, so that the day's entry and the timed list change together or not at all.
        if (timed_.size() == timed_.capacity()) timed_.reserve(timed_.empty() ? 8 : 2 * timed_.size());
        Add(date, kind, text, false);
        timed_.push_back(std::move(timed));
    } catch (const std::bad_alloc&) {
        calc::RaiseUserError("Out of memory while processing holidays");
    }
}

void HolidayTable::Add(calc::Date date, HolidayKind kind, std::string_view text, bool allDay)
{
    try {
        for (HolidayEntry& entry : entries_) {
            if (entry.Month != date.Month || entry.Day != date.Day) continue;
            TextCopies copies = CopiesFor(entry, text, allDay);
            Store(entry, copies);
            if (kind < entry.Kind) entry.Kind = kind;
            return;
        }
        HolidayEntry entry;
        entry.Kind = kind;
        entry.Year = date.Year;
        entry.Month = date.Month;
        entry.Day = date.Day;
        TextCopies copies = CopiesFor(entry, text, allDay);
        Store(entry, copies);
        entries_.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        calc::RaiseUserError("Out of memory while processing holidays");
    }
}

}  // namespace holidays
