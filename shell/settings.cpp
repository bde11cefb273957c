#include "shell/settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <utility>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ini_file.h"
#include "platform/text.h"

namespace app {
namespace {

constexpr std::string_view kSection = "DAVOK";

// A number of the options with the range of the control that shows it; the control clamps
// what it is given. The file holds the member's value less `FileOffset`.
struct IntegerField {
    int16_t PrintOptions::*Member;
    int Min;  // the range in the file's terms
    int Max;
    int FileOffset;
};

using Field = std::variant<bool PrintOptions::*, IntegerField, std::string PrintOptions::*, std::string Settings::*>;

struct SettingsKey {
    std::string_view Name;
    Field Member;
};

// Every key, in the order in which the keys are read and written.
constexpr std::array<SettingsKey, 18> kSettingsKeys = {{
    {"PaintSundays", &PrintOptions::PaintSundays},
    {"PaintSaturdays", &PrintOptions::PaintSaturdays},
    {"PaintHolidays", &PrintOptions::PaintHolidays},
    {"PrintQuotes", &PrintOptions::PrintQuotes},
    {"PrintWeekNumbers", &PrintOptions::PrintWeekNumbers},
    {"PrintMoons", &PrintOptions::PrintMoons},
    {"PrintTimes", &PrintOptions::PrintTimes},
    {"UseDST", &PrintOptions::UseDST},
    {"TimeZone", IntegerField{&PrintOptions::TimeZone, kMinTimeZone, kMaxTimeZone, 0}},
    {"DSTOn", &Settings::DSTOn},
    {"DSTOff", &Settings::DSTOff},
    {"SundaysFirst", &PrintOptions::SundaysFirst},
    {"Language", &PrintOptions::Language},
    {"Holidays", &PrintOptions::Holidays},
    {"CalendarTitle", &Settings::CalendarTitle},
    // The group's selection index, from 0: above 3 the group selects its last entry; -1
    // selects none, and so does anything lower.
    {"CalendarType", IntegerField{&PrintOptions::CalendarType, -1, 3, 1}},
    {"Editor", &Settings::Editor},
    {"Viewer", &Settings::Viewer},
}};

// A key that the file holds only once it is set, so that a file without it reads, and a
// save of the defaults writes, as before the key existed. Outside 1 ... 12, or not a
// number, it reads as its default.
constexpr std::string_view kFirstMonthKey = "FirstMonth";
constexpr int kMinFirstMonth = 1;
constexpr int kMaxFirstMonth = 12;

template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

int DigitValue(char c, int base)
{
    int digit = base;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    return digit < base ? digit : -1;
}

// A decimal number with an optional sign, or "0x" and hexadecimal digits. Anything else,
// and a number outside the range of int, is malformed.
std::optional<int> ParseInteger(std::string_view text)
{
    int base = 10;
    bool negative = false;
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        base = 16;
        text.remove_prefix(2);
    } else if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return std::nullopt;
    // The magnitude stays below 2^32 before each step, so the wide type cannot overflow.
    constexpr std::int64_t kLimit = -static_cast<std::int64_t>(std::numeric_limits<int>::min());
    std::int64_t magnitude = 0;
    for (const char c : text) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return std::nullopt;
        magnitude = magnitude * base + digit;
        if (magnitude > kLimit) return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

int ReadInteger(const std::optional<std::string>& text, int fallback)
{
    const std::optional<int> value = text ? ParseInteger(*text) : std::nullopt;
    return value.value_or(fallback);
}

}  // namespace

Settings LoadSettings(const std::string& path)
{
    std::vector<std::string> names;
    for (const SettingsKey& key : kSettingsKeys) names.emplace_back(key.Name);
    names.emplace_back(kFirstMonthKey);
    const std::vector<std::optional<std::string>> values = platform::ReadIniStrings(path, kSection, names);

    // Each member starts at its default, which a missing or malformed value leaves in place.
    Settings settings;
    PrintOptions& options = settings.Options;
    for (std::size_t i = 0; i < kSettingsKeys.size(); ++i) {
        const std::optional<std::string>& value = values[i];
        std::visit(Overloaded{
                       [&](bool PrintOptions::*member) {
                           options.*member = ReadInteger(value, options.*member ? 1 : 0) != 0;
                       },
                       [&](const IntegerField& field) {
                           const int number = ReadInteger(value, options.*field.Member - field.FileOffset);
                           options.*field.Member =
                               static_cast<int16_t>(std::clamp(number, field.Min, field.Max) + field.FileOffset);
                       },
                       [&](std::string PrintOptions::*member) {
                           if (value) options.*member = *value;
                       },
                       [&](std::string Settings::*member) {
                           if (value) settings.*member = *value;
                       },
                   },
                   kSettingsKeys[i].Member);
    }
    const int firstMonth = ReadInteger(values.back(), options.FirstMonth);
    if (firstMonth >= kMinFirstMonth && firstMonth <= kMaxFirstMonth) options.FirstMonth = static_cast<int16_t>(firstMonth);
    return settings;
}

std::vector<std::pair<std::string, std::string>> SettingsEntries(const Settings& settings, bool everyKey)
{
    std::vector<std::pair<std::string, std::string>> entries;
    for (const SettingsKey& key : kSettingsKeys) {
        std::string text =
            std::visit(Overloaded{
                           [&](bool PrintOptions::*member) { return std::string(settings.Options.*member ? "1" : "0"); },
                           [&](const IntegerField& field) {
                               return std::to_string(settings.Options.*field.Member - field.FileOffset);
                           },
                           [&](std::string PrintOptions::*member) { return settings.Options.*member; },
                           [&](std::string Settings::*member) { return settings.*member; },
                       },
                       key.Member);
        entries.emplace_back(std::string(key.Name), std::move(text));
    }
    if (everyKey || settings.Options.FirstMonth != PrintOptions().FirstMonth)
        entries.emplace_back(std::string(kFirstMonthKey), std::to_string(settings.Options.FirstMonth));
    return entries;
}

std::optional<std::string> SettingsKeyName(std::string_view name)
{
    for (const SettingsKey& key : kSettingsKeys)
        if (platform::EqualIgnoringCase(key.Name, name)) return std::string(key.Name);
    if (platform::EqualIgnoringCase(kFirstMonthKey, name)) return std::string(kFirstMonthKey);
    return std::nullopt;
}

void SaveSettings(const std::string& path, const Settings& settings)
{
    // A first month set back to its default is written too where the file holds one.
    const bool holdsFirstMonth =
        platform::ReadIniStrings(path, kSection, {std::string(kFirstMonthKey)}).front().has_value();
    for (const auto& [key, text] : SettingsEntries(settings, holdsFirstMonth))
        platform::WriteIniString(path, kSection, key, text);
}

void SaveSetting(const std::string& path, std::string_view key, std::string_view value)
{
    const std::optional<std::string> name = SettingsKeyName(key);
    if (!name) throw std::invalid_argument("'" + std::string(key) + "' is not a key of the settings file");
    platform::WriteIniString(path, kSection, *name, value);
}

}  // namespace app
