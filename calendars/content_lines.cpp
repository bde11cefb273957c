#include "calendars/content_lines.h"

#include <algorithm>

#include "platform/text.h"

namespace calendars {
namespace {

bool IsName(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), IsNameCharacter);
}

}  // namespace



std::size_t ValueStart(std::string_view line)
{
    // Most lines quote no parameter value before their first ":", which begins the value.
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return colon;
    if (line.substr(0, colon).find('"') == std::string_view::npos) return colon + 1;
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '"') quoted = !quoted;
        if (line[i] == ':' && !quoted) return i + 1;
    }
    return std::string_view::npos;
}

ComponentLine ComponentLineOf(std::string_view line)
{
    // The lines that most often are markers, as calendar programs write them.
    if (line == "BEGIN:VEVENT") return {true, true, false, line.substr(6)};
    if (line == "END:VEVENT") return {true, false, false, line.substr(4)};
    ComponentLine result;
    // Most other lines begin with another letter: the first after any blanks settles it.
    std::size_t first = 0;
    while (first < line.size() && platform::IsBlank(line[first])) ++first;
    if (first == line.size()) return result;
    const char letter = static_cast<char>(platform::FoldAsciiCase(line[first]));
    if (letter != 'b' && letter != 'e') return result;
    std::size_t end = 0;
    while (end < line.size() && line[end] != ':' && line[end] != ';') ++end;
    const std::string_view word = platform::TrimBlanks(line.substr(0, end));
    if (word.size() != 5 && word.size() != 3) return result;
    const bool begin = platform::EqualIgnoringCase(word, "BEGIN");
    if (!begin && !platform::EqualIgnoringCase(word, "END")) return result;
    const std::string_view name = end < line.size() ? platform::TrimBlanks(line.substr(end + 1)) : std::string_view();
    if (end == line.size() || line[end] != ':' || !IsName(name)) {
        result.Broken = true;
        return result;
    }
    return {true, begin, false, name};
}

}  // namespace calendars
