#include "holidays/calendar_url.h"

#include "platform/text.h"

namespace holidays {
namespace {

constexpr std::string_view kSchemeEnd = "://";
constexpr int kMaxPort = 65535;

struct SchemeRule {
    std::string_view Written;
    std::string_view Fetched;
};
constexpr SchemeRule kSchemes[] = {
    {"https", "https"}, {"http", "http"}, {"webcals", "https"}, {"webcal", "https"}};

bool IsSchemeCharacter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '+' || c == '-' ||
           c == '.';
}

bool IsHostCharacter(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || c == '-' || c == '.' ||
           c == '_';
}

bool IsIpv6Character(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return (u >= '0' && u <= '9') || (u >= 'a' && u <= 'f') || (u >= 'A' && u <= 'F') || c == ':' || c == '.';
}

std::string Lower(std::string_view text)
{
    std::string lower;
    for (const char c : text) lower += static_cast<char>(platform::FoldAsciiCase(c));
    return lower;
}

bool Fail(std::string& reason, std::string text)
{
    reason = std::move(text);
    return false;
}

}  // namespace

bool LooksLikeUrl(std::string_view target)
{
    const std::size_t end = target.find(kSchemeEnd);
    if (end == std::string_view::npos || end == 0) return false;
    for (std::size_t i = 0; i < end; ++i)
        if (!IsSchemeCharacter(target[i])) return false;
    return true;
}

bool ParseCalendarUrl(std::string_view text, CalendarUrl& url, std::string& reason)
{
    url = CalendarUrl{};
    if (!LooksLikeUrl(text)) return Fail(reason, "This is no URL");
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u == ' ' || u == '\t') return Fail(reason, "The URL holds a blank");
        if (u < 0x20 || u == 0x7f) return Fail(reason, "The URL holds a control character");
        if (u >= 0x80) return Fail(reason, "The URL holds a character outside ASCII; write it %-encoded");
    }
    const std::size_t schemeEnd = text.find(kSchemeEnd);
    const std::string written = Lower(text.substr(0, schemeEnd));
    const SchemeRule* rule = nullptr;
    for (const SchemeRule& known : kSchemes)
        if (written == known.Written) rule = &known;
    if (!rule) return Fail(reason, "The URL has an unknown scheme '" + written + "'; DAVOK reads https, http, webcal and webcals");

    const std::string_view rest = text.substr(schemeEnd + kSchemeEnd.size());
    const std::size_t authorityEnd = rest.find_first_of("/?#");
    std::string_view authority = rest.substr(0, authorityEnd);
    std::string_view path = authorityEnd == std::string_view::npos ? std::string_view() : rest.substr(authorityEnd);
    // The fragment is the reader's business and is never sent.
    if (const std::size_t hash = path.find('#'); hash != std::string_view::npos) path = path.substr(0, hash);

    if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) {
        const std::string_view user = authority.substr(0, at);
        if (user.find(':') != std::string_view::npos)
            return Fail(reason, "The URL holds a password; put it in ~/.netrc or the keyring instead");
        if (user.empty()) return Fail(reason, "The URL has an empty user name before '@'");
        url.User = std::string(user);
        authority = authority.substr(at + 1);
    }

    std::string_view port;
    if (!authority.empty() && authority.front() == '[') {
        const std::size_t close = authority.find(']');
        if (close == std::string_view::npos) return Fail(reason, "The URL's host has no closing ']'");
        const std::string_view host = authority.substr(1, close - 1);
        for (const char c : host)
            if (!IsIpv6Character(c)) return Fail(reason, "The URL's host is no IPv6 address");
        if (host.empty()) return Fail(reason, "The URL has no host");
        url.Host = Lower(host);
        const std::string_view after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return Fail(reason, "The URL's host is malformed");
        if (!after.empty()) {
            port = after.substr(1);
            if (port.empty()) return Fail(reason, "The URL has an empty port");
        }
    } else {
        const std::size_t colon = authority.find(':');
        const std::string_view host = authority.substr(0, colon);
        if (host.empty()) return Fail(reason, "The URL has no host");
        for (const char c : host)
            if (!IsHostCharacter(c)) return Fail(reason, "The URL's host holds a character that no host name has");
        url.Host = Lower(host);
        if (colon != std::string_view::npos) {
            port = authority.substr(colon + 1);
            if (port.empty()) return Fail(reason, "The URL has an empty port");
        }
    }
    if (!port.empty()) {
        int value = 0;
        for (const char c : port) {
            if (c < '0' || c > '9') return Fail(reason, "The URL's port is no number");
            value = value * 10 + (c - '0');
            if (value > kMaxPort) return Fail(reason, "The URL's port is larger than 65535");
        }
        if (value == 0) return Fail(reason, "The URL's port is 0");
        url.Port = value;
    }

    const std::string_view pathOnly = path.substr(0, path.find('?'));
    url.Collection = pathOnly.empty() || pathOnly.back() == '/';
    url.Scheme = std::string(rule->Fetched);
    url.Url = url.Scheme + "://";
    if (!url.User.empty()) url.Url += url.User + "@";
    url.Url += std::string(authority);
    url.Url += path.empty() ? std::string_view("/") : path;
    return true;
}

}  // namespace holidays
