// Include lines of a holiday set: "@include family.ics", "@include school.ics, H",
// "@include Sweden", "@include https://example.org/dav/family/"; and "@omit Fronleichnam",
// which leaves out again what was included. A line with "=" is always an entry, so that a reader that knows no
// includes reads a file with them as it reads it without them.
#pragma once

#include <string>
#include <string_view>

namespace holidays {

struct IncludeLine {
    std::string Target;    // a file name or a set name, trimmed
    bool Calendar = false; // the target is an iCalendar file: its name ends in ".ics"
    bool Url = false;      // the target is written as a URL (calendar_url.h): a calendar on a server
    char TypeLetter = 0;   // the letter after the last comma, as written; 0 when none
};

// Whether the trimmed set line `line` is an include line: "@include" (any letter case),
// a blank, and the target, optionally followed by a comma and a type letter.
bool ParseIncludeLine(std::string_view line, IncludeLine& include);

// Whether the trimmed set line `line` is "@omit" (any letter case), a blank and the
// text of the entries to leave out, which goes to `name`. A line with "=" is never one.
bool ParseOmitLine(std::string_view line, std::string& name);

// The path of an included file: as written when absolute, else relative to the folder
// of the holiday file.
std::string IncludedPath(const std::string& holidayFilePath, const std::string& target);

}  // namespace holidays
