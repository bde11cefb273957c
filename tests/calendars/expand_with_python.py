#!/usr/bin/python3
"""expand_with_python.py FILE FROM TO TZ [DST_ON DST_OFF]: the days of the calendar FILE
from FROM to TO (YYYY-MM-DD) as 'davok holidays' lists them, one "date text" line per day
and text, expanded independently by python3-recurring-ical-events: times in the local
time of a page of time zone TZ hours, with daylight saving between the last Sunday of
the months DST_ON and DST_OFF at 02:00 standard time when they are given."""
import datetime as dt
import sys

import icalendar
import recurring_ical_events

path, first, last, zone = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
dst_months = (int(sys.argv[5]), int(sys.argv[6])) if len(sys.argv) > 6 else None
first = dt.date.fromisoformat(first)
last = dt.date.fromisoformat(last)


def last_sunday(year, month):
    day = dt.date(year, month + 1, 1) - dt.timedelta(days=1) if month < 12 else dt.date(year, 12, 31)
    return day - dt.timedelta(days=(day.weekday() + 1) % 7)


def page_local(moment):
    """A datetime with a zone as the page's wall clock; a floating one as written."""
    if moment.tzinfo is None:
        return moment
    standard = moment.astimezone(dt.timezone.utc).replace(tzinfo=None) + dt.timedelta(hours=zone)
    if dst_months:
        year = standard.year
        on = dt.datetime.combine(last_sunday(year, dst_months[0]), dt.time(2))
        off = dt.datetime.combine(last_sunday(year, dst_months[1]), dt.time(2))
        minute = standard.replace(second=0, microsecond=0)
        if on <= minute < off:
            return standard + dt.timedelta(hours=1)
    return standard


calendar = icalendar.Calendar.from_ical(open(path, "rb").read())
begin = dt.datetime.combine(first, dt.time()) - dt.timedelta(days=3)
end = dt.datetime.combine(last, dt.time()) + dt.timedelta(days=4)
lines = []
for event in recurring_ical_events.of(calendar).between(begin, end):
    if str(event.get("STATUS", "")).upper() == "CANCELLED":
        continue
    summary = str(event.get("SUMMARY"))
    start = event["DTSTART"].dt
    stop = event["DTEND"].dt if "DTEND" in event else None
    if stop is None and "DURATION" in event:
        stop = start + event["DURATION"].dt
    if not isinstance(start, dt.datetime):
        # A date without an end is one day long (the library gives it an end equal to its start).
        if stop is None or stop <= start:
            stop = start + dt.timedelta(days=1)
        day = start
        while day < stop:
            lines.append((day, None, summary))
            day += dt.timedelta(days=1)
        continue
    local_start = page_local(start)
    lines.append((local_start.date(), local_start.strftime("%H:%M"), summary))
    if stop is not None:
        # The later days it reaches into; an end at midnight does not reach the next.
        local_end = page_local(stop) - dt.timedelta(seconds=1)
        day = local_start.date() + dt.timedelta(days=1)
        while day <= local_end.date():
            lines.append((day, None, summary))
            day += dt.timedelta(days=1)
for day, time, summary in sorted(set(lines), key=lambda l: (l[0], l[1] is not None, l[1] or "", l[2])):
    if first <= day <= last:
        print(day.isoformat(), (time + " " + summary) if time else summary)
