// The settings file: the state of the options and of the main window's title and calendar
// type, read once at start and written only when the user saves.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shell/print_options.h"

namespace app {

// The controls whose state the file keeps, each under the key of its name, with the
// default that a missing key gives. Texts are single lines, as their edit boxes hold them.
struct Settings {
    // The options as the controls hold them. Language and Holidays are the names last
    // picked, kept even when the option lists no longer hold them; CalendarType is the
    // selection of the calendar-type group counted from 1, 0 when none is selected.
    PrintOptions Options;
    std::string DSTOn = "Last Sunday in March at 0200";
    std::string DSTOff = "Last Sunday in September at 0200";
    std::string CalendarTitle;
    std::string Editor = "xdg-open";  // the desktop's own opener for each kind of file
    std::string Viewer = "xdg-open";
};

// Reads the section [DAVOK] of the settings file at `path`. A missing file or key gives the
// key's default, and so does a number that does not parse: decimal, or hexadecimal after
// "0x", within the 32-bit range. A boolean is a number, true when it is not 0. Texts are
// cut to 255 characters. TimeZone and CalendarType are clamped to the ranges of their
// controls, as the spin box and the group clamp the values they are given. The file keeps
// the group's selection index, one less than Options.CalendarType. FirstMonth outside
// 1 ... 12 gives its default, 1.
Settings LoadSettings(const std::string& path);

// Writes every key, each in a write of its own, keeping the rest of the file; FirstMonth
// only when it is not 1 or the file holds it already. Raises
// platform::IoError "Unable to write to <path>" at the first key that cannot be written;
// the keys before it stay written. A text holding a line break is refused with
// std::invalid_argument at its key.
void SaveSettings(const std::string& path, const Settings& settings);

// Every key with its value as a save writes it, in the order of the file. FirstMonth,
// which the file holds only once it is set, comes last, and only when it is not 1 or
// `everyKey` is set.
std::vector<std::pair<std::string, std::string>> SettingsEntries(const Settings& settings, bool everyKey = false);

// The key of the settings file called `name` without regard to case, spelt as the file
// spells it; nothing for any other name.
std::optional<std::string> SettingsKeyName(std::string_view name);

// Writes one key as a save writes it, with the same failures; std::invalid_argument for a
// name that is no key of the settings file.
void SaveSetting(const std::string& path, std::string_view key, std::string_view value);

}  // namespace app
