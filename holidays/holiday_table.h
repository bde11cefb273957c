// The marked days of one printed page: holidays, days marked like Saturdays and
// text-only days, merged by day.
#pragma once

#include <array>
#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "calc/dates.h"
#include "holidays/text_hashes.h"

namespace holidays {

// How a day is marked; the smaller value is the stronger.
enum HolidayKind : uint8_t {
    KindHoliday = 0,   // painted when holidays are painted
    KindSaturday = 1,  // painted when Saturdays are painted as well
    KindText = 2,      // never painted
};

// A text of an included calendar, with what names its occurrence of its event.
struct CalendarText {
    std::string Text;
    std::string Id;
};

struct HolidayEntry {
    HolidayKind Kind = KindText;
    int16_t Year = 0;
    int16_t Month = 0;
    int16_t Day = 0;
    std::string Texts[2];   // the non-empty texts in the order they were added
    int16_t TextCount = 0;  // 0, 1 or 2
    // The same for the texts added without a time of day: what a page with hour rows
    // prints in the day's text lines. Equal to Texts while no timed text was added.
    std::string AllDayTexts[2];
    int16_t AllDayTextCount = 0;
    // For a text of an included calendar, what names its occurrence; empty for the
    // holiday file's own texts.
    std::string TextIds[2];
    // The texts of included calendars that found no place in Texts, in the order added:
    // the pages mark how many there are, the listing and the export give them all.
    std::vector<CalendarText> MoreTexts;
    // The all-day texts of included calendars that found no place in AllDayTexts.
    int16_t MoreAllDayTexts = 0;
};

// A text that starts at a time of day ("09:30 Dentist"), for a page with hour rows.
struct TimedText {
    int16_t Year = 0;
    int16_t Month = 0;
    int16_t Day = 0;
    int16_t Hour = 0;    // 0 ... 23, local time
    int16_t Minute = 0;  // 0 ... 59
    std::string Text;    // the whole text, the time in front
};

class HolidayTable {
public:
    using const_iterator = std::list<HolidayEntry>::const_iterator;

    // Records the day: a day already in the table (matched by month and day) keeps the
    // stronger kind and gains the text, unless it has it already, while it has fewer
    // than two; a new day is
    // appended. Raises calc::EUserError "Out of memory while processing holidays" when
    // memory for it cannot be had; the entries added before stay.
    void AddHoliday(calc::Date date, HolidayKind kind, std::string_view text);

    // Records the day as AddHoliday does, with `text` among the day's texts, and keeps
    // the text with its time for the hour rows: it is not one of the all-day texts.
    // Every timed text is kept, in the order added. Raises as AddHoliday does.
    void AddTimedText(calc::Date date, HolidayKind kind, int16_t hour, int16_t minute, std::string_view text);

    // Records a text of an included calendar as AddHoliday or AddTimedText does, and keeps
    // it, with `id`, among MoreTexts when the day's texts are full: nothing of a calendar
    // is dropped, and an occurrence (the same id and text) given again adds nothing.
    // Raises as AddHoliday does.
    void AddCalendarText(calc::Date date, HolidayKind kind, CalendarText text, bool timed, int16_t hour,
                         int16_t minute);

    // The entries in the order in which their days were first added.
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    const std::vector<TimedText>& TimedTexts() const { return timed_; }

private:
    void Add(calc::Date date, HolidayKind kind, std::string_view text, bool allDay);
    // Whether the text was added: the same occurrence of an event is kept once.
    // The text is moved into the table when it is added.
    bool AddFromCalendar(calc::Date date, HolidayKind kind, CalendarText& text, bool allDay);

    // One allocation per entry, so that running out of memory shows at the entry that
    // needed it; std::list also frees a long list without deep recursion.
    std::list<HolidayEntry> entries_;
    std::vector<TimedText> timed_;
    // The entries by month and day, for the calendars' many texts: filled up to
    // indexed_ entries, as entries are only ever appended.
    std::array<HolidayEntry*, 13 * 32> byDay_{};
    std::size_t indexed_ = 0;
    HolidayEntry* Find(calc::Date date);
    // A hash of the day, id and text of every calendar text the table holds: a day with
    // hundreds of texts compares them only when the hash has been seen.
    TextHashes calendarTextHashes_;
};

}  // namespace holidays
