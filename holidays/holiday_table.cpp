#include "holidays/holiday_table.h"

#include <algorithm>
#include <iterator>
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

bool HoldsOccurrence(const HolidayEntry& entry, const CalendarText& text)
{
    for (int i = 0; i < entry.TextCount; ++i)
        if (entry.TextIds[i] == text.Id && entry.Texts[i] == text.Text) return true;
    return std::any_of(entry.MoreTexts.begin(), entry.MoreTexts.end(), [&](const CalendarText& more) {
        return more.Id == text.Id && more.Text == text.Text;
    });
}

// FNV-1a, 64 bits, of the day (month and day, as the table matches days), the id and
// the text.
uint64_t OccurrenceHash(calc::Date date, const CalendarText& text)
{
    uint64_t hash = 14695981039346656037ull;
    const auto add = [&hash](unsigned char c) {
        hash ^= c;
        hash *= 1099511628211ull;
    };
    add(static_cast<unsigned char>(date.Month));
    add(static_cast<unsigned char>(date.Day));
    for (const char c : text.Id) add(static_cast<unsigned char>(c));
    add('\n');
    for (const char c : text.Text) add(static_cast<unsigned char>(c));
    return hash;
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

void HolidayTable::AddCalendarText(calc::Date date, HolidayKind kind, CalendarText text, bool timed,
                                   int16_t hour, int16_t minute)
{
    try {
        if (!timed) {
            AddFromCalendar(date, kind, text, true);
            return;
        }
        TimedText entry;
        entry.Year = date.Year;
        entry.Month = date.Month;
        entry.Day = date.Day;
        entry.Hour = hour;
        entry.Minute = minute;
        entry.Text = text.Text;
        if (timed_.size() == timed_.capacity()) timed_.reserve(timed_.empty() ? 8 : 2 * timed_.size());
        if (AddFromCalendar(date, kind, text, false)) timed_.push_back(std::move(entry));
    } catch (const std::bad_alloc&) {
        calc::RaiseUserError("Out of memory while processing holidays");
    }
}

HolidayEntry* HolidayTable::Find(calc::Date date)
{
    const auto slot = [](const HolidayEntry& e) -> std::size_t {
        return e.Month >= 1 && e.Month <= 12 && e.Day >= 1 && e.Day <= 31 ? e.Month * 32 + e.Day : 0;
    };
    // The entries appended since the last look, from the end of the list back.
    auto it = entries_.end();
    std::advance(it, -static_cast<std::ptrdiff_t>(entries_.size() - indexed_));
    for (; it != entries_.end(); ++it, ++indexed_) {
        HolidayEntry*& first = byDay_[slot(*it)];
        if (first == nullptr) first = &*it;
    }
    if (date.Month >= 1 && date.Month <= 12 && date.Day >= 1 && date.Day <= 31) return byDay_[date.Month * 32 + date.Day];
    for (HolidayEntry& e : entries_)
        if (e.Month == date.Month && e.Day == date.Day) return &e;
    return nullptr;
}

bool HolidayTable::AddFromCalendar(calc::Date date, HolidayKind kind, CalendarText& text, bool allDay)
{
    try {
        HolidayEntry* entry = Find(date);
        if (entry == nullptr) {
            HolidayEntry added;
            added.Kind = kind;
            added.Year = date.Year;
            added.Month = date.Month;
            added.Day = date.Day;
            entries_.push_back(std::move(added));
            entry = &entries_.back();
        }
        if (kind < entry->Kind) entry->Kind = kind;
        if (text.Text.empty()) return false;
        // The same occurrence given twice (a calendar included twice, or by two sets)
        // prints once, as a text given twice does.
        // The hash goes in first: a text the entry holds always has its hash in the set.
        if (!calendarTextHashes_.Insert(OccurrenceHash(date, text)) && HoldsOccurrence(*entry, text))
            return false;
        if (entry->TextCount < 2) {
            // The copy first, so that the entry changes in one step or not at all.
            std::string allDayText = allDay && entry->AllDayTextCount < 2 ? text.Text : std::string();
            entry->TextIds[entry->TextCount] = std::move(text.Id);
            entry->Texts[entry->TextCount++] = std::move(text.Text);
            if (allDay && entry->AllDayTextCount < 2) entry->AllDayTexts[entry->AllDayTextCount++] = std::move(allDayText);
            else if (allDay) ++entry->MoreAllDayTexts;
            return true;
        }
        std::string allDayText = allDay && entry->AllDayTextCount < 2 ? text.Text : std::string();
        entry->MoreTexts.push_back(std::move(text));
        if (allDay && entry->AllDayTextCount < 2)
            entry->AllDayTexts[entry->AllDayTextCount++] = std::move(allDayText);
        else if (allDay)
            ++entry->MoreAllDayTexts;
        return true;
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
