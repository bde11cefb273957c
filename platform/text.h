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

// Checks, piece by piece, that bytes are UTF-8 text: well-formed UTF-8 (no overlong form,
// no surrogate, nothing above U+10FFFF) without a zero byte, which a UTF-16 file is full of.
class Utf8TextCheck {
public:
    // False from the first byte that breaks the rule on.
    bool Feed(std::string_view bytes)
    {
        for (std::size_t i = 0; i < bytes.size() && valid_; ++i) Step(static_cast<unsigned char>(bytes[i]));
        return valid_;
    }
    // True when every byte fed was text and no character is left unfinished.
    bool Complete() const { return valid_ && pending_ == 0; }

private:
    void Step(unsigned char byte)
    {
        if (pending_ > 0) {
            valid_ = byte >= low_ && byte <= high_;
            low_ = 0x80;
            high_ = 0xBF;
            --pending_;
            return;
        }
        // The ranges of the second byte that rule out overlong forms, surrogates and values
        // above U+10FFFF (the Unicode Standard, table 3-7).
        low_ = 0x80;
        high_ = 0xBF;
        if (byte < 0x80) {
            valid_ = byte != 0;
        } else if (byte >= 0xC2 && byte <= 0xDF) {
            pending_ = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            pending_ = 2;
            if (byte == 0xE0) low_ = 0xA0;
            if (byte == 0xED) high_ = 0x9F;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            pending_ = 3;
            if (byte == 0xF0) low_ = 0x90;
            if (byte == 0xF4) high_ = 0x8F;
        } else {
            valid_ = false;
        }
    }

    bool valid_ = true;
    int pending_ = 0;  // continuation bytes still to come
    unsigned char low_ = 0x80;
    unsigned char high_ = 0xBF;
};

}  // namespace platform
