#include "shell/settings.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/ini_file.h"

namespace app {
namespace {

constexpr std::string_view kSection = "DAVOK";

// A number with the range of the control that shows it; the control clamps what it is given.
struct IntegerField {
    int Settings::*Member;
    int Min;
    int Max;
};

using Field = std::variant<bool Settings::*, IntegerField, std::string Settings::*>;

struct SettingsKey {
    std::string_view Name;
    Field Member;
};

// Every key, in the order in which the keys are read and written.
constexpr std::array<SettingsKey, 18> kSettingsKeys = {{
    {"PaintSundays", &Settings::PaintSundays},
    {"PaintSaturdays", &Settings::PaintSaturdays},
    {"PaintHolidays", &Settings::PaintHolidays},
    {"PrintQuotes", &Settings::PrintQuotes},
    {"PrintWeekNumbers", &Settings::PrintWeekNumbers},
    {"PrintMoons", &Settings::PrintMoons},
    {"PrintTimes", &Settings::PrintTimes},
    {"UseDST", &Settings::UseDST},
    {"TimeZone", IntegerField{&Settings::TimeZone, kMinTimeZone, kMaxTimeZone}},
    {"DSTOn", &Settings::DSTOn},
    {"DSTOff", &Settings::DSTOff},
    {"SundaysFirst", &Settings::SundaysFirst},
    {"Language", &Settings::Language},
    {"Holidays", &Settings::Holidays},
    {"CalendarTitle", &Settings::CalendarTitle},
    // Above 3 the group selects its last entry; -1 selects none, and so does anything lower.
    {"CalendarType", IntegerField{&Settings::CalendarType, -1, 3}},
    {"Editor", &Settings::Editor},
    {"Viewer", &Settings::Viewer},
}};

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
    const std::vector<std::optional<std::string>> values = platform::ReadIniStrings(path, kSection, names);

    // Each member starts at its default, which a missing or malformed value leaves in place.
    Settings settings;
    for (std::size_t i = 0; i < kSettingsKeys.size(); ++i) {
        const std::optional<std::string>& value = values[i];
        std::visit(Overloaded{
                       [&](bool Settings::*member) {
                           settings.*member = ReadInteger(value, settings.*member ? 1 : 0) != 0;
                       },
                       [&](const IntegerField& field) {
                           const int number = ReadInteger(value, settings.*field.Member);
                           settings.*field.Member = std::clamp(number, field.Min, field.Max);
                       },
                       [&](std::string Settings::*member) {
                           if (value) settings.*member = *value;
                       },
                   },
                   kSettingsKeys[i].Member);
    }
    return settings;
}

void SaveSettings(const std::string& path, const Settings& settings)
{
    for (const SettingsKey& key : kSettingsKeys) {
        const std::string text =
            std::visit(Overloaded{
                           [&](bool Settings::*member) { return std::string(settings.*member ? "1" : "0"); },
                           [&](const IntegerField& field) { return std::to_string(settings.*field.Member); },
                           [&](std::string Settings::*member) { return settings.*member; },
                       },
                       key.Member);
        platform::WriteIniString(path, kSection, key.Name, text);
    }
}

}  // namespace app
