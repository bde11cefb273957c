// Reads an iCalendar file with libical and prints one line per event, "UID DTSTART DTEND
// SUMMARY", in file order. Fails (status 1) when libical reports a broken line or the
// calendar lacks VERSION or PRODID, or an event its UID, DTSTAMP, dates or SUMMARY.
#include <libical/ical.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    icalcomponent* calendar = icalparser_parse_string(text.str().c_str());
    if (calendar == nullptr || icalcomponent_isa(calendar) != ICAL_VCALENDAR_COMPONENT) {
        std::cerr << "not a calendar\n";
        return 1;
    }
    int status = 0;
    const auto fail = [&status](const std::string& why) {
        std::cerr << why << '\n';
        status = 1;
    };
    if (icalcomponent_count_errors(calendar) != 0) fail("libical reports errors");
    if (icalcomponent_get_first_property(calendar, ICAL_VERSION_PROPERTY) == nullptr) fail("no VERSION");
    if (icalcomponent_get_first_property(calendar, ICAL_PRODID_PROPERTY) == nullptr) fail("no PRODID");
    for (icalcomponent* event = icalcomponent_get_first_component(calendar, ICAL_VEVENT_COMPONENT); event != nullptr;
         event = icalcomponent_get_next_component(calendar, ICAL_VEVENT_COMPONENT)) {
        const char* uid = icalcomponent_get_uid(event);
        const char* summary = icalcomponent_get_summary(event);
        const icaltimetype start = icalcomponent_get_dtstart(event);
        const icaltimetype end = icalcomponent_get_dtend(event);
        if (uid == nullptr || summary == nullptr || !start.is_date || !end.is_date) fail("incomplete event");
        if (icaltime_is_null_time(icalcomponent_get_dtstamp(event))) fail("no DTSTAMP");
        if (uid == nullptr || summary == nullptr) continue;
        std::printf("%s %s %s %s\n", uid, icaltime_as_ical_string(start), icaltime_as_ical_string(end), summary);
    }
    icalcomponent_free(calendar);
    return status;
}
