#include "fetch/calendar_body.h"

#include <cstdio>
#include <set>
#include <vector>

#include "platform/text.h"

namespace fetch {
namespace {

constexpr std::string_view kBegin = "BEGIN:VCALENDAR";
constexpr std::string_view kEnd = "END:VCALENDAR";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kLineEnd = "\r\n";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && platform::EqualIgnoringCase(text.substr(0, prefix.size()), prefix);
}

std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

std::string Stamp(calc::Date date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02dT000000Z", date.Year, date.Month, date.Day);
    return text;
}

// The text of an XML element's content with its entities and CDATA sections resolved;
// nothing when an entity is unknown.
std::optional<std::string> XmlText(std::string_view content)
{
    std::string text;
    for (std::size_t i = 0; i < content.size();) {
        if (content.substr(i, 9) == "<![CDATA[") {
            const std::size_t end = content.find("]]>", i + 9);
            if (end == std::string_view::npos) return std::nullopt;
            text += content.substr(i + 9, end - i - 9);
            i = end + 3;
            continue;
        }
        if (content[i] != '&') {
            text += content[i++];
            continue;
        }
        const std::size_t semicolon = content.find(';', i);
        if (semicolon == std::string_view::npos) return std::nullopt;
        const std::string_view name = content.substr(i + 1, semicolon - i - 1);
        if (name == "lt") text += '<';
        else if (name == "gt") text += '>';
        else if (name == "amp") text += '&';
        else if (name == "quot") text += '"';
        else if (name == "apos") text += '\'';
        else if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            unsigned long code = 0;
            const std::string_view digits = name.substr(hex ? 2 : 1);
            if (digits.empty() || digits.size() > 6) return std::nullopt;
            for (const char c : digits) {
                int digit = -1;
                if (c >= '0' && c <= '9') digit = c - '0';
                else if (hex && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
                else if (hex && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
                if (digit < 0) return std::nullopt;
                code = code * (hex ? 16 : 10) + static_cast<unsigned long>(digit);
            }
            if (code == 0 || code > 0x10FFFF) return std::nullopt;
            // As UTF-8.
            if (code < 0x80) {
                text += static_cast<char>(code);
            } else if (code < 0x800) {
                text += static_cast<char>(0xC0 | (code >> 6));
                text += static_cast<char>(0x80 | (code & 0x3F));
            } else if (code < 0x10000) {
                text += static_cast<char>(0xE0 | (code >> 12));
                text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (code & 0x3F));
            } else {
                text += static_cast<char>(0xF0 | (code >> 18));
                text += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
                text += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
                text += static_cast<char>(0x80 | (code & 0x3F));
            }
        } else {
            return std::nullopt;
        }
        i = semicolon + 1;
    }
    return text;
}

// The contents of every element named `local` in any namespace prefix.
std::optional<std::vector<std::string_view>> ElementContents(std::string_view xml, std::string_view local)
{
    std::vector<std::string_view> contents;
    for (std::size_t i = xml.find('<'); i != std::string_view::npos; i = xml.find('<', i + 1)) {
        std::size_t nameStart = i + 1;
        std::size_t nameEnd = nameStart;
        while (nameEnd < xml.size() && !IsSpace(xml[nameEnd]) && xml[nameEnd] != '>' && xml[nameEnd] != '/') ++nameEnd;
        std::string_view name = xml.substr(nameStart, nameEnd - nameStart);
        const std::size_t colon = name.find(':');
        const std::string_view prefix = colon == std::string_view::npos ? std::string_view() : name.substr(0, colon + 1);
        if (colon != std::string_view::npos) name = name.substr(colon + 1);
        if (name != local) continue;
        const std::size_t close = xml.find('>', nameEnd);
        if (close == std::string_view::npos) return std::nullopt;
        if (xml[close - 1] == '/') continue;  // an empty element
        const std::string closing = "</" + std::string(prefix) + std::string(local);
        const std::size_t end = xml.find(closing, close + 1);
        if (end == std::string_view::npos) return std::nullopt;
        contents.push_back(xml.substr(close + 1, end - close - 1));
        i = end;
    }
    return contents;
}

// Whether `xml` is a multistatus answer: its element there, with content or empty (as
// a server writes an answer without a single response).
bool IsMultistatus(std::string_view xml)
{
    if (!ElementContents(xml, "multistatus").value_or(std::vector<std::string_view>{}).empty()) return true;
    for (std::size_t i = xml.find("multistatus"); i != std::string_view::npos; i = xml.find("multistatus", i + 1)) {
        const std::size_t end = i + std::string_view("multistatus").size();
        const bool named = i > 0 && (xml[i - 1] == '<' || xml[i - 1] == ':');
        if (!named || end >= xml.size() || (!IsSpace(xml[end]) && xml[end] != '/')) continue;
        const std::size_t close = xml.find('>', end);
        if (close != std::string_view::npos && xml[close - 1] == '/') return true;
    }
    return false;
}

// Whether a status line ("HTTP/1.1 200 OK") says 200.
bool IsStatusOk(std::string_view line)
{
    line = Trimmed(line);
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos) return false;
    const std::string_view code = line.substr(blank + 1, 4);
    return code == "200" || code == "200 ";
}

std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// The components inside the VCALENDAR of `calendar`, appended to `out`; a VTIMEZONE
// whose TZID is in `zones` already is left out.
void AppendComponents(std::string_view calendar, std::set<std::string>& zones, std::string& out)
{
    int depth = 0;
    std::string component;
    std::string zone;
    bool isZone = false;
    for (const std::string_view line : Lines(calendar)) {
        if (StartsWithIgnoringCase(line, "BEGIN:")) {
            ++depth;
            if (depth == 2) {
                component.clear();
                zone.clear();
                isZone = platform::EqualIgnoringCase(Trimmed(line.substr(6)), "VTIMEZONE");
            }
        }
        if (depth >= 2) {
            component += line;
            component += kLineEnd;
            if (depth == 2 && isZone && StartsWithIgnoringCase(line, "TZID")) zone = std::string(line);
        }
        if (StartsWithIgnoringCase(line, "END:")) {
            if (depth == 2 && (!isZone || zones.insert(zone).second)) out += component;
            if (depth > 0) --depth;
        }
    }
}

}  // namespace

bool LooksLikeICalendar(std::string_view body)
{
    if (body.find('\0') != std::string_view::npos) return false;
    if (body.substr(0, kByteOrderMark.size()) == kByteOrderMark) body.remove_prefix(kByteOrderMark.size());
    body = Trimmed(body);
    if (!StartsWithIgnoringCase(body, kBegin)) return false;
    if (body.size() < kBegin.size() + kEnd.size()) return false;
    return platform::EqualIgnoringCase(body.substr(body.size() - kEnd.size()), kEnd);
}

bool IsCalendarContentType(std::string_view contentType)
{
    std::string_view type = Trimmed(contentType.substr(0, contentType.find(';')));
    if (type.empty()) return true;
    for (const std::string_view accepted : {"text/calendar", "text/plain", "application/octet-stream",
                                            "application/ics", "text/x-vcalendar", "application/x-ical"})
        if (platform::EqualIgnoringCase(type, accepted)) return true;
    return false;
}

std::string CalendarQuery(calc::Date start, calc::Date end)
{
    const calc::Date from = calc::AddDays(start, -1);
    const calc::Date to = calc::AddDays(end, 2);
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<C:calendar-query xmlns:D=\"DAV:\" xmlns:C=\"urn:ietf:params:xml:ns:caldav\">\n"
           " <D:prop><D:getetag/><C:calendar-data/></D:prop>\n"
           " <C:filter><C:comp-filter name=\"VCALENDAR\"><C:comp-filter name=\"VEVENT\">\n"
           "  <C:time-range start=\"" + Stamp(from) + "\" end=\"" + Stamp(to) + "\"/>\n"
           " </C:comp-filter></C:comp-filter></C:filter>\n"
           "</C:calendar-query>\n";
}

const std::string_view kCollectionTagQuery =
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<D:propfind xmlns:D=\"DAV:\" xmlns:CS=\"http://calendarserver.org/ns/\"><D:prop><CS:getctag/></D:prop>"
    "</D:propfind>\n";

std::string CollectionTagOf(std::string_view xml)
{
    if (!IsMultistatus(xml)) return {};
    for (const std::string_view propstat : ElementContents(xml, "propstat").value_or(std::vector<std::string_view>{})) {
        const auto status = ElementContents(propstat, "status");
        if (!status || status->size() != 1 || !IsStatusOk((*status)[0])) continue;
        const auto tags = ElementContents(propstat, "getctag");
        if (!tags || tags->size() != 1) continue;
        const std::optional<std::string> text = XmlText((*tags)[0]);
        if (!text) return {};
        const std::string_view tag = Trimmed(*text);
        if (tag.empty() || tag.size() > kMaxCollectionTagBytes) return {};
        for (const char c : tag)
            if (static_cast<unsigned char>(c) < ' ' || c == '\x7f') return {};
        return std::string(tag);
    }
    return {};
}

std::optional<std::string> CalendarOfMultistatus(std::string_view xml)
{
    if (!IsMultistatus(xml)) return std::nullopt;
    const auto data = ElementContents(xml, "calendar-data");
    if (!data) return std::nullopt;
    std::string out = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//DAVOK//DAVOK 2.0//EN\r\n";
    std::set<std::string> zones;
    for (const std::string_view content : *data) {
        const auto text = XmlText(content);
        if (!text || !LooksLikeICalendar(*text)) return std::nullopt;
        AppendComponents(*text, zones, out);
    }
    out += "END:VCALENDAR\r\n";
    return out;
}

}  // namespace fetch
