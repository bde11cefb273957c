// Every size limit of the system, in one place.
//
// Dates: year, month and day are signed 16-bit integers throughout (calc/dates.h).
//   DaysBetween saturates at -32768 and 32767; AddDays clamps its result to
//   1 January -32768 ... 31 December 32767. Pages and holiday periods stay within a year.
// Moon phases: the astronomy is trusted to the minute from 1800 to 3300; outside that
//   range the phases are still found in order, with a growing error of the
//   dynamical-time correction.
#pragma once

#include <cstddef>
#include <cstdint>

namespace calc {

// A text: holiday file line, entry text, rule text, settings value.
constexpr std::size_t kMaxTextLength = 255;
// A page title.
constexpr std::size_t kMaxTitleLength = 80;
// A month name, weekday name or caption of the language file, in characters.
constexpr std::size_t kMaxLanguageTextLength = 16;
// An INI file line is examined in its first bytes only: room for a key and a value of
// kMaxTextLength four-byte characters each, with blanks and quotes. Reading ignores the
// rest of a longer line; a rewrite of the file keeps it.
constexpr std::size_t kMaxIniLineBytes = 4096;
// The key names of an INI section are fetched in one block of this many bytes, each name
// followed by a zero byte; the names that do not fit are lost.
constexpr std::size_t kIniKeyNamesBlockBytes = 8192;
// The largest page width or height, in device pixels, that a page is laid out for: far
// beyond any printer (a 4-metre roll at 1200 dpi is 189,000 pixels), and small enough
// that every coordinate of every layout stays inside 32 bits. A larger page, or one
// that reports a negative size, is laid out at the nearest size in 0 ... kMaxPageExtent.
constexpr int kMaxPageExtent = 1 << 22;
// The pages of one print job: ten years of months, two and a half years of weeks. The
// next page's period must begin in a year of four digits.
constexpr int kMaxJobPages = 120;
constexpr int16_t kLastJobYear = 9999;
// Orthodox Easter is given from the first full year of the Gregorian calendar to the
// last year of four digits; for other years "orthodox easter" names no date.
constexpr int16_t kFirstOrthodoxEasterYear = 1583;
constexpr int16_t kLastOrthodoxEasterYear = 9999;
// Nested phrases after "after", "before" and "nearest". The shortest nesting step is a
// one-letter weekday word and "after", so a text of kMaxTextLength characters nests at
// most 32 deep; deeper nesting is a syntax error.
constexpr int kMaxExpressionNesting = 64;
// An iCalendar file included in a holiday set: larger files are refused with a message.
// A calendar of 10,000 events is about 3 MB.
constexpr std::size_t kMaxCalendarFileBytes = 16u * 1024 * 1024;
// The holiday file has the same limit: a larger one is refused with a message rather than
// held in memory (ten million entries would take about 800 MB).
constexpr std::size_t kMaxHolidayFileBytes = kMaxCalendarFileBytes;
// The occurrences that one recurrence rule may give for a page (with COUNT: from its
// start to the page's end); a rule that gives more is skipped with a message. So are
// the remaining repeating events of a calendar once its rules gave kMaxPageRecurrences
// for the page. Both are counts, so the page is the same however fast the machine is.
constexpr int kMaxRecurrenceSteps = 10000;
constexpr int kMaxPageRecurrences = 100000;
// The skipped events that one calendar reports for a page; the rest are counted.
constexpr int kMaxSkippedEventReports = 100;
// Include lines followed from set to set: deeper nesting is an error, as is a set that
// includes itself. So is a job that follows more include lines than kMaxIncludes in all
// (sets that include one set twice, and so on, would otherwise multiply).
constexpr int kMaxIncludeDepth = 16;
constexpr int kMaxIncludes = 64;

}  // namespace calc
