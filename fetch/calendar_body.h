// What a server sends back: an iCalendar file from a GET, or the multistatus answer of a
// CalDAV calendar-query REPORT, turned into one iCalendar file.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "calc/dates.h"

namespace fetch {

// Whether `body` has the shape of an iCalendar file: "BEGIN:VCALENDAR" at its start (a
// byte-order mark and blank lines before it allowed), "END:VCALENDAR" at its end, no
// zero byte. A cut-off body fails this.
bool LooksLikeICalendar(std::string_view body);

// Whether a Content-Type names something an iCalendar file is served as: text/calendar,
// or a generic type (text/plain, application/octet-stream, none at all).
bool IsCalendarContentType(std::string_view contentType);

// The body of a calendar-query REPORT for the events from `start` to `end`; the range is
// widened by a day at either end so that the local times of any time zone are covered.
std::string CalendarQuery(calc::Date start, calc::Date end);

// The body of a PROPFIND (Depth 0) for a collection's tag: the getctag that its server
// changes with every change of an event in it.
extern const std::string_view kCollectionTagQuery;

// The getctag of a PROPFIND's multistatus answer, when a propstat with status 200 holds
// one of printable characters, at most kMaxCollectionTagBytes; empty otherwise.
inline constexpr std::size_t kMaxCollectionTagBytes = 1024;
std::string CollectionTagOf(std::string_view xml);

// One iCalendar file with every event, to-do and time zone of the calendar-data of a
// multistatus answer (each time zone once); nothing when the answer is no multistatus or
// a calendar-data is not an iCalendar file.
std::optional<std::string> CalendarOfMultistatus(std::string_view xml);

}  // namespace fetch
