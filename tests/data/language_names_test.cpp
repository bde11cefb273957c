// The names of the shipped language file as each language writes them.
//
// Against an independent source, the locale data of the GNU C library (Debian's
// locales-all). Each month name is glibc's standalone form
// (alt_mon, the nominative where a language declines month names), each weekday glibc's
// day, each three-letter weekday glibc's abday, all with the file's capital first letter.
// Where the file differs on purpose, kDifferences says why; any other difference fails,
// and so does a listed one that no longer occurs.
#include <gtest/gtest.h>

#include <langinfo.h>
#include <locale.h>
#include <wctype.h>

#include <algorithm>
#include <iterator>
#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "shell/language.h"

namespace {

const std::string kLanguageFile = std::string(DAVOK_SHIPPED_DATA) + "/DAVOK.LNG";
const std::string kMisspeltFile = std::string(DAVOK_TEST_DATA) + "/misspelt.lng";

// The locale whose names each shipped language is checked against.
const std::map<std::string, std::string> kLocales = {
    {"English", "en_GB.UTF-8"},     {u8"Čeština", "cs_CZ.UTF-8"},    {"Dansk", "da_DK.UTF-8"},
    {"Deutsch", "de_DE.UTF-8"},     {"Eesti", "et_EE.UTF-8"},        {u8"Español", "es_ES.UTF-8"},
    {u8"Français", "fr_FR.UTF-8"},  {"Hrvatski", "hr_HR.UTF-8"},     {u8"Íslenska", "is_IS.UTF-8"},
    {"Italiano", "it_IT.UTF-8"},    {u8"Latviešu", "lv_LV.UTF-8"},   {u8"Lietuvių", "lt_LT.UTF-8"},
    {"Magyar", "hu_HU.UTF-8"},      {"Malti", "mt_MT.UTF-8"},        {"Nederlands", "nl_NL.UTF-8"},
    {"Norsk", "nb_NO.UTF-8"},       {"Polski", "pl_PL.UTF-8"},       {u8"Português", "pt_PT.UTF-8"},
    {u8"Română", "ro_RO.UTF-8"},    {u8"Slovenčina", "sk_SK.UTF-8"}, {u8"Slovenščina", "sl_SI.UTF-8"},
    {"Suomi", "fi_FI.UTF-8"},       {"Svenska", "sv_SE.UTF-8"},      {u8"Ελληνικά", "el_GR.UTF-8"},
    {u8"Български", "bg_BG.UTF-8"},
};

// A deliberate difference: glibc's text as glibc writes it, the file's text, and why.
struct Difference {
    const char* Language;
    const char* Key;
    const char* Glibc;
    const char* File;
    const char* Reason;
};

#define PORTUGUESE_FULL_NAME \
    "glibc gives the everyday short name; a calendar heading writes the whole name with -feira"
#define NORWEGIAN_THREE_LETTERS \
    "glibc's abbreviations are two letters with a dot; Norwegian calendars print man tir ons " \
    "tor fre lør søn (CLDR nb's abbreviated forms)"
#define GREEK_ACCENT \
    "glibc drops the accent; an abbreviation that keeps the stressed syllable keeps its accent " \
    "(CLDR el's abbreviated forms)"
#define ROMANIAN_THREE_LETTERS \
    "glibc's abbreviations are two letters, which the half-year page prints; the month page " \
    "prints the three-letter forms of Romanian calendars (CLDR ro's abbreviated forms)"

const Difference kDifferences[] = {
    {u8"Português", "Mon", "segunda", "Segunda-feira", PORTUGUESE_FULL_NAME},
    {u8"Português", "Tue", u8"terça", u8"Terça-feira", PORTUGUESE_FULL_NAME},
    {u8"Português", "Wed", "quarta", "Quarta-feira", PORTUGUESE_FULL_NAME},
    {u8"Português", "Thu", "quinta", "Quinta-feira", PORTUGUESE_FULL_NAME},
    {u8"Português", "Fri", "sexta", "Sexta-feira", PORTUGUESE_FULL_NAME},
    {"Norsk", "Mon3", "ma.", "Man", NORWEGIAN_THREE_LETTERS},
    {"Norsk", "Tue3", "ti.", "Tir", NORWEGIAN_THREE_LETTERS},
    {"Norsk", "Wed3", "on.", "Ons", NORWEGIAN_THREE_LETTERS},
    {"Norsk", "Thu3", "to.", "Tor", NORWEGIAN_THREE_LETTERS},
    {"Norsk", "Fri3", "fr.", "Fre", NORWEGIAN_THREE_LETTERS},
    {"Norsk", "Sat3", u8"lø.", u8"Lør", NORWEGIAN_THREE_LETTERS},
    {"Norsk", "Sun3", u8"sø.", u8"Søn", NORWEGIAN_THREE_LETTERS},
    {u8"Ελληνικά", "Tue3", u8"Τρι", u8"Τρί", GREEK_ACCENT},
    {u8"Ελληνικά", "Thu3", u8"Πεμ", u8"Πέμ", GREEK_ACCENT},
    {u8"Ελληνικά", "Sat3", u8"Σαβ", u8"Σάβ", GREEK_ACCENT},
    {u8"Română", "Mon3", "Lu", "Lun", ROMANIAN_THREE_LETTERS},
    {u8"Română", "Tue3", "Ma", "Mar", ROMANIAN_THREE_LETTERS},
    {u8"Română", "Wed3", "Mi", "Mie", ROMANIAN_THREE_LETTERS},
    {u8"Română", "Thu3", "Jo", "Joi", ROMANIAN_THREE_LETTERS},
    {u8"Română", "Fri3", "Vi", "Vin", ROMANIAN_THREE_LETTERS},
    {u8"Română", "Sat3", "Sb", u8"Sâm", ROMANIAN_THREE_LETTERS},
    {u8"Română", "Sun3", "Du", "Dum", ROMANIAN_THREE_LETTERS},
};

const char* const kMonthKeys[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
const char* const kDayKeys[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};

// ---- UTF-8 as code points, so that case can be changed beyond A to Z

std::u32string Decode(const std::string& text)
{
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t size = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t c = size == 1 ? lead : lead & (0x7F >> size);
        for (std::size_t k = 1; k < size && i + k < text.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        out.push_back(c);
        i += size;
    }
    return out;
}

std::string Encode(const std::u32string& text)
{
    std::string out;
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

// The C.UTF-8 locale of glibc knows the case of every letter.
locale_t CaseLocale()
{
    static const locale_t locale = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

std::string Capitalised(const std::string& text)
{
    std::u32string chars = Decode(text);
    if (!chars.empty()) chars[0] = static_cast<char32_t>(towupper_l(static_cast<wint_t>(chars[0]), CaseLocale()));
    return Encode(chars);
}

std::u32string Lower(const std::string& text)
{
    std::u32string chars = Decode(text);
    for (char32_t& c : chars) c = static_cast<char32_t>(towlower_l(static_cast<wint_t>(c), CaseLocale()));
    return chars;
}

// Without the blanks at its ends: glibc pads some abbreviations with no-break spaces.
std::string Trimmed(const std::string& text)
{
    const auto blank = [](char32_t c) { return c == U' ' || c == U'\u00A0'; };
    std::u32string chars = Decode(text);
    while (!chars.empty() && blank(chars.back())) chars.pop_back();
    const auto first = std::find_if_not(chars.begin(), chars.end(), blank);
    return Encode(std::u32string(first, chars.end()));
}

// ---- the comparison

struct Name {
    std::string Key;
    std::string Glibc;  // as glibc writes it, without blanks at its ends
    bool IgnoreCase;    // a short form may be in lower case, as Finnish calendars print it
};

// glibc's names for the keys of one language.
std::vector<Name> GlibcNames(locale_t locale)
{
    std::vector<Name> names;
    for (int m = 0; m < 12; ++m)
        names.push_back({kMonthKeys[m], Trimmed(nl_langinfo_l(ALTMON_1 + m, locale)), false});
    for (int d = 0; d < 7; ++d) {
        // glibc counts the days from Sunday, the file from Monday.
        const int glibcDay = (d + 1) % 7;
        names.push_back({kDayKeys[d], Trimmed(nl_langinfo_l(DAY_1 + glibcDay, locale)), false});
        names.push_back({std::string(kDayKeys[d]) + "3", Trimmed(nl_langinfo_l(ABDAY_1 + glibcDay, locale)), true});
    }
    return names;
}

bool SameName(const Name& name, const std::string& text)
{
    if (!name.IgnoreCase) return text == Capitalised(name.Glibc);
    std::string abbreviation = name.Glibc;
    if (!abbreviation.empty() && abbreviation.back() == '.') abbreviation.pop_back();
    return Lower(text) == Lower(abbreviation);
}

const Difference* ListedDifference(const std::string& language, const std::string& key)
{
    for (const Difference& d : kDifferences)
        if (language == d.Language && key == d.Key) return &d;
    return nullptr;
}

// Every name of the language file that differs from glibc's and is not listed as it differs,
// and every listed difference of the file's languages that does not occur, one line each.
std::vector<std::string> Mismatches(const std::string& path)
{
    std::vector<std::string> found;
    std::set<const Difference*> seen;
    const std::vector<std::string> languages = app::ReadLanguageNames(path);
    for (const std::string& language : languages) {
        const auto entry = kLocales.find(language);
        if (entry == kLocales.end()) {
            found.push_back(language + ": no locale to compare with");
            continue;
        }
        const locale_t locale = newlocale(LC_ALL_MASK, entry->second.c_str(), nullptr);
        if (locale == nullptr) {
            found.push_back(language + ": the locale " + entry->second +
                            " is not installed (Debian's locales-all, see scripts/install-deps)");
            continue;
        }
        const std::vector<Name> names = GlibcNames(locale);
        std::vector<std::string> keys;
        for (const Name& name : names) keys.push_back(name.Key);
        const std::vector<std::optional<std::string>> texts = platform::ReadIniStrings(path, language, keys);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string text = texts[i].value_or("");
            const Difference* listed = ListedDifference(language, names[i].Key);
            const std::string where = language + " " + names[i].Key + ": ";
            if (SameName(names[i], text)) {
                if (listed) found.push_back(where + "listed as a difference but matches glibc's '" + names[i].Glibc + "'");
            } else if (!listed || names[i].Glibc != listed->Glibc || text != listed->File) {
                found.push_back(where + "'" + text + "' where glibc has '" + names[i].Glibc + "'");
            } else {
                seen.insert(listed);
            }
        }
        freelocale(locale);
    }
    for (const Difference& d : kDifferences)
        if (std::count(languages.begin(), languages.end(), d.Language) && !seen.count(&d))
            found.push_back(std::string(d.Language) + " " + d.Key + ": the listed difference '" + d.Glibc + "' / '" +
                            d.File + "' does not occur");
    return found;
}

TEST(LanguageNamesTest, ShippedNamesAreGlibcsButTheListedDifferences)
{
    EXPECT_EQ(Mismatches(kLanguageFile), std::vector<std::string>{});
}

// A misspelt month, a genitive month, a wrong weekday and a short form of another day are
// each found, and a language's listed differences are not demanded of another language.
TEST(LanguageNamesTest, AWrongNameFails)
{
    EXPECT_EQ(Mismatches(kMisspeltFile),
              (std::vector<std::string>{
                  u8"Deutsch Mar: 'Marz' where glibc has 'März'",
                  "Deutsch Thu3: 'Mi' where glibc has 'Do'",
                  u8"Ελληνικά Jan: 'Ιανουαρίου' where glibc has 'Ιανουάριος'",
                  u8"Ελληνικά Sun: 'Κυριακη' where glibc has 'Κυριακή'",
              }));
}

// ---- the short weekday names

// Two-letter forms that keep a third letter, as the language's own abbreviation does.
struct LongShortForm {
    const char* Language;
    const char* Key;
    const char* Reason;
};
const LongShortForm kLongTwoLetterForms[] = {
    {"Magyar", "Wed2", "Sze: Sz would also be Saturday's"},
    {"Magyar", "Sat2", "Szo: Sz would also be Wednesday's"},
};

bool IsLongTwoLetterForm(const std::string& language, const std::string& key)
{
    for (const LongShortForm& form : kLongTwoLetterForms)
        if (language == form.Language && key == form.Key) return true;
    return false;
}

// Lower case without the Greek tonos, whose abbreviations keep it only on a kept stressed
// syllable ("Πε" of "Πέμπτη").
std::u32string Folded(const std::string& text)
{
    static const std::map<char32_t, char32_t> kTonos = {{U'ά', U'α'}, {U'έ', U'ε'}, {U'ή', U'η'}, {U'ί', U'ι'},
                                                        {U'ό', U'ο'}, {U'ύ', U'υ'}, {U'ώ', U'ω'}};
    std::u32string chars = Lower(text);
    for (char32_t& c : chars)
        if (const auto plain = kTonos.find(c); plain != kTonos.end()) c = plain->second;
    return chars;
}

// Whether `shortForm` is made of letters of `name` in their order: "Ħd" of "Il-Ħadd", "Pk"
// of "Piektdiena". Portuguese writes its weekdays as ordinals, "2ª" for segunda-feira
// (Monday, day 1).
bool IsAbbreviationOf(const std::string& shortForm, const std::string& name, int day)
{
    const std::u32string letters = Decode(shortForm);
    if (letters.size() == 2 && letters[1] == U'ª') return letters[0] == static_cast<char32_t>(U'1' + day);
    const std::u32string folded = Folded(shortForm);
    const std::u32string whole = Folded(name);
    std::size_t at = 0;
    for (const char32_t c : folded) {
        at = whole.find(c, at);
        if (at == std::u32string::npos) return false;
        ++at;
    }
    return true;
}

// Every language has both sets of short forms: seven names that tell the days apart, each
// no longer than the page has room for and each an abbreviation of its own day's name, so
// that a form given to the wrong day is found.
TEST(ShortWeekdayNamesTest, EveryLanguageHasDistinctShortFormsOfItsDays)
{
    for (const std::string& language : app::ReadLanguageNames(kLanguageFile)) {
        SCOPED_TRACE(language);
        std::vector<std::string> keys(std::begin(kDayKeys), std::end(kDayKeys));
        for (const char* suffix : {"2", "3"})
            for (const char* day : kDayKeys) keys.push_back(std::string(day) + suffix);
        const std::vector<std::optional<std::string>> texts = platform::ReadIniStrings(kLanguageFile, language, keys);
        for (std::size_t set = 1; set <= 2; ++set) {
            std::set<std::u32string> distinct;
            for (int day = 1; day <= 7; ++day) {
                const std::string& key = keys[set * 7 + day - 1];
                const std::string name = texts[day - 1].value_or("");
                const std::string shortForm = texts[set * 7 + day - 1].value_or("");
                const std::size_t length = Decode(shortForm).size();
                const std::size_t longest = set == 1 && !IsLongTwoLetterForm(language, key) ? 2 : 3;
                EXPECT_TRUE(length >= 1 && length <= longest) << key << "='" << shortForm << "'";
                EXPECT_TRUE(IsAbbreviationOf(shortForm, name, day)) << key << "='" << shortForm << "' of " << name;
                distinct.insert(Lower(shortForm));
            }
            EXPECT_EQ(distinct.size(), 7u) << "the " << set + 1 << "-letter forms";
        }
    }
}

// The abbreviation check itself: a short form of another day, or letters out of order, fail.
TEST(ShortWeekdayNamesTest, AFormOfAnotherDayIsNoAbbreviation)
{
    EXPECT_TRUE(IsAbbreviationOf("Mi", "Mittwoch", 3));
    EXPECT_FALSE(IsAbbreviationOf("Mi", "Dienstag", 2));
    EXPECT_FALSE(IsAbbreviationOf("Dm", "Montag", 1));
    EXPECT_TRUE(IsAbbreviationOf(u8"Σα", u8"Σάββατο", 6));
    EXPECT_TRUE(IsAbbreviationOf(u8"3ª", u8"Terça-feira", 2));
    EXPECT_FALSE(IsAbbreviationOf(u8"3ª", "Quarta-feira", 3));
}

}  // namespace
