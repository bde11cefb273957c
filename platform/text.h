// Comparing, trimming and cutting texts as the files and the option lists need it: names
// match without regard to the case of A to Z only, words are separated by blanks and tabs,
// and texts are UTF-8, so a length limit counts characters, not bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

namespace platform {

// The blanks of every file and phrase: the space and the tab.
inline bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// `text` without the blanks at either end.
inline std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
    return text;
}

inline unsigned char FoldAsciiCase(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? static_cast<unsigned char>(byte - 'A' + 'a') : byte;
}

inline bool EqualIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return FoldAsciiCase(x) == FoldAsciiCase(y);
           });
}

// Byte order after folding A to Z, so that non-ASCII letters sort after the ASCII ones.
inline bool LessIgnoringCase(std::string_view a, std::string_view b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return FoldAsciiCase(x) < FoldAsciiCase(y); });
}

// A character is a byte that is not a UTF-8 continuation byte (10xxxxxx) together with the
// continuation bytes after it, so that a malformed sequence still counts somewhere defined.
inline bool IsUtf8Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The first `maxChars` characters of `text`; a cut never splits a character.
inline std::string_view Utf8Prefix(std::string_view text, std::size_t maxChars)
{
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!IsUtf8Continuation(text[i]) && chars++ == maxChars) return text.substr(0, i);
    }
    return text;
}

}  // namespace platform
