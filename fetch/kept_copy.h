// The kept copies of the calendars fetched from servers: one iCalendar file per URL in
// the cache folder, beside a small file with what the next request needs (the ETag and
// Last-Modified of the copy, and for a CalDAV collection its tag and the period it
// holds). Both are written through platform::FileReplacement.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "calc/dates.h"

namespace fetch {

// $XDG_CACHE_HOME/davok, or ~/.cache/davok when that variable is unset or not absolute;
// ~ as the user's folder has it (shell/program_files.h).
std::string KeptCopyFolder();

// The user's home: $HOME when absolute, else the password database's, else "/".
std::string HomeFolder();

struct KeptCopy {
    std::string Url;
    // When the server last gave or confirmed it: the time of the record file, which is
    // written with each new copy and touched by each 304.
    int64_t FetchedSeconds = 0;
    std::string ETag;
    std::string LastModified;
    std::string Tag;         // a collection's getctag, asked just before the copy was fetched
    bool HasPeriod = false;  // a collection's copy: the days it holds
    calc::Date From;
    calc::Date To;
};

// The path of the copy of `url` in `folder` (its name is a hash of the URL).
std::string KeptCopyPath(const std::string& folder, const std::string& url);

// The record of the copy of `url`, when both files are there and the calendar file is
// the one that the record was written with; nothing otherwise.
std::optional<KeptCopy> ReadKeptCopy(const std::string& folder, const std::string& url);

// Writes the calendar `body` and its record. Raises platform::IoError.
void WriteKeptCopy(const std::string& folder, const KeptCopy& copy, const std::string& body);

// Marks the copy of `url` as confirmed now, as a 304 does. Raises platform::IoError.
void ConfirmKeptCopy(const std::string& folder, const std::string& url);

// "3 minutes", "5 hours", "2 days": how long ago `seconds` lies before `now`.
std::string AgeText(int64_t seconds, int64_t now);

}  // namespace fetch
