// The content lines of an iCalendar text as the scan and the plain-event reader see
// them: unfolded, without carriage returns, each with its name, its value and whether it
// begins or ends a component.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text.h"

namespace calendars {

// The logical lines of a text: physical lines with their continuations (a line break
// followed by a blank) joined, each read once.
class LineReader {
public:
    explicit LineReader(std::string_view text) : text_(text) {}

    // False at the end of the text.
    bool Next();

    std::size_t Begin = 0;      // where the line begins in the text
    std::size_t End = 0;        // where the next begins
    std::size_t FirstLine = 0;  // its number, from 1
    std::string_view Line;

private:
    std::string_view Physical();

    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t lineNumber_ = 0;
    std::string unfolded_;
};

// Inline: the scan reads every line of a large file through it.
inline bool LineReader::Next()
{
    if (pos_ >= text_.size()) return false;
    Begin = pos_;
    FirstLine = ++lineNumber_;
    Line = Physical();
    bool folded = false;
    while (pos_ < text_.size() && platform::IsBlank(text_[pos_])) {
        const std::string_view continuation = Physical();
        if (!folded) unfolded_.assign(Line);
        folded = true;
        unfolded_.append(continuation.substr(1));
        ++lineNumber_;
    }
    if (folded) Line = unfolded_;
    // libical drops a carriage return within a line: so do its readers here.
    if (Line.find('\r') != std::string_view::npos) {
        std::string kept;
        for (const char c : Line)
            if (c != '\r') kept += c;
        unfolded_ = std::move(kept);
        Line = unfolded_;
    }
    End = pos_;
    return true;
}

inline std::string_view LineReader::Physical()
{
    const char* begin = text_.data() + pos_;
    const std::size_t left = text_.size() - pos_;
    const void* newline = std::memchr(begin, '\n', left);
    std::size_t length = newline != nullptr ? static_cast<std::size_t>(static_cast<const char*>(newline) - begin) : left;
    pos_ += length + (newline != nullptr ? 1 : 0);
    if (length > 0 && begin[length - 1] == '\r') --length;
    return {begin, length};
}

namespace detail {

// A table, as every character of every line's name is looked up.
struct NameCharacters {
    bool Is[256] = {};
    constexpr NameCharacters()
    {
        for (int c = 0; c < 256; ++c)
            Is[c] = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-';
    }
};
constexpr NameCharacters kNameCharacters;

}  // namespace detail

inline bool IsNameCharacter(char c) { return detail::kNameCharacters.Is[static_cast<unsigned char>(c)]; }

// The property name of a content line: up to the first ";" or ":". Plain when it is
// written with name characters only.
struct LineName {
    std::string_view Text;
    bool Plain = false;
};

inline LineName NameOf(std::string_view line)
{
    std::size_t end = 0;
    while (end < line.size() && IsNameCharacter(line[end])) ++end;
    if (end == line.size() || line[end] == ';' || line[end] == ':') return {line.substr(0, end), end > 0};
    while (end < line.size() && line[end] != ';' && line[end] != ':') ++end;
    return {line.substr(0, end), false};
}

// Where the value of a content line begins: after the first ":" outside a quoted
// parameter value; npos when there is none.
std::size_t ValueStart(std::string_view line);

// BEGIN:NAME or END:NAME; Marker is false for other lines. Broken is true for a BEGIN or
// END line that names no component: it is left out, as libical would guess at it.
struct ComponentLine {
    bool Marker = false;
    bool Begin = false;
    bool Broken = false;
    std::string_view Name;
};

ComponentLine ComponentLineOf(std::string_view line);

}  // namespace calendars
