"""Reads an iCalendar file with python3-icalendar, a reader independent of libical, and
prints one line per event, "UID DTSTART DTEND SUMMARY", as ics_reader does."""
import sys

import icalendar

with open(sys.argv[1], "rb") as f:
    calendar = icalendar.Calendar.from_ical(f.read())
assert calendar.get("VERSION") == "2.0" and calendar.get("PRODID"), "no VERSION or PRODID"
for event in calendar.walk("VEVENT"):
    assert event.get("DTSTAMP") is not None, "no DTSTAMP"
    start = event.decoded("DTSTART").strftime("%Y%m%d")
    end = event.decoded("DTEND").strftime("%Y%m%d")
    print(event["UID"], start, end, str(event["SUMMARY"]))
