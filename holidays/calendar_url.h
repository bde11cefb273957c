// The URL of a calendar on a server, as an include line names it: https://, http://,
// webcal:// or webcals:// (the last two are fetched over https). Only the form is
// checked here; nothing is fetched.
#pragma once

#include <string>
#include <string_view>

namespace holidays {

struct CalendarUrl {
    std::string Url;       // as fetched: the scheme in lower case, webcal(s) turned into https
    std::string Scheme;    // "https" or "http"
    std::string User;      // the user named before "@", or empty
    std::string Host;      // in lower case, without brackets for an IPv6 address
    int Port = 0;          // as written, or 0 for the scheme's own
    bool Collection = false;  // the path ends in "/": a CalDAV calendar collection
};

// Whether `target` is written as a URL at all: a scheme of letters, digits, "+", "-" or
// "." and then "://". Such a target is never a file or set name.
bool LooksLikeUrl(std::string_view target);

// Reads `text` as a calendar URL. False, with the reason in `reason`, for an unknown
// scheme, a blank or control character anywhere, an empty or malformed host, a bad port,
// or a password written into the URL (passwords never stand in the holiday file).
bool ParseCalendarUrl(std::string_view text, CalendarUrl& url, std::string& reason);

}  // namespace holidays
