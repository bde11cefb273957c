// The entry of the davok-calendars module: ReadCalendarFile behind a plain function that
// hands its error back as a message, so that no exception crosses the module's edge.
#include "calendars/calendar_reader.h"

extern "C" __attribute__((visibility("default"))) bool DavokReadCalendarDays(
    const std::string& path, calc::Date start, calc::Date end, const calendars::LocalClock& clock,
    calendars::CalendarDays& days, std::string& error)
{
    static_assert(std::is_same_v<decltype(&DavokReadCalendarDays), calendars::CalendarModuleEntry>);
    try {
        days = calendars::ReadCalendarFile(path, start, end, clock);
        return true;
    } catch (const calendars::CalendarError& e) {
        error = e.what();
        return false;
    }
}
