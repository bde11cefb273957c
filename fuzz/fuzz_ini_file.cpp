// Arbitrary bytes as the settings file and as the language file, read as the program reads
// them, then one key written into them and read back. Besides the sanitizers:
// - every setting is within its control's range and every text within its length;
// - a written value reads back as given, and no other key of the section changes;
// - a file that the writer refuses is left byte for byte as it was.
// The input's first line chooses the key and the value; the rest is the file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "calc/limits.h"
#include "platform/ini_file.h"
#include "platform/text.h"
#include "shell/language.h"
#include "shell/settings.h"

namespace {

void Check(bool condition)
{
    if (!condition) std::abort();
}

std::size_t Characters(std::string_view text)
{
    std::size_t count = 0;
    for (const char c : text) count += platform::IsUtf8Continuation(c) ? 0 : 1;
    return count;
}

const std::string& FilePath()
{
    // In memory where there is a tmpfs: every write is flushed to the disk.
    static const std::string path = [] {
        std::string pattern = (::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") + std::string("/fuzz_ini_file.XXXXXX");
        Check(::mkdtemp(pattern.data()) != nullptr);
        return pattern + "/DAVOK.INI";
    }();
    static const bool removedAtExit = std::atexit([] {
        ::unlink(FilePath().c_str());
        ::rmdir(FilePath().substr(0, FilePath().rfind('/')).c_str());
    }) == 0;
    (void)removedAtExit;
    return path;
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

void CheckSettings(const std::string& path)
{
    const app::Settings settings = app::LoadSettings(path);
    Check(settings.Options.TimeZone >= -12 && settings.Options.TimeZone <= 12);
    Check(settings.Options.CalendarType >= 0 && settings.Options.CalendarType <= 4);  // 0: none selected
    Check(settings.Options.FirstMonth >= 1 && settings.Options.FirstMonth <= 12);
    for (const std::string* text : {&settings.DSTOn, &settings.DSTOff, &settings.Options.Language, &settings.Options.Holidays,
                                    &settings.CalendarTitle, &settings.Editor, &settings.Viewer})
        Check(Characters(*text) <= calc::kMaxTextLength);
}

void CheckLanguages(const std::string& path)
{
    for (const std::string& name : app::ReadLanguageNames(path)) {
        Check(Characters(name) <= calc::kMaxTextLength);
        const app::LanguageTexts texts = app::LoadLanguageTexts(path, name);
        for (const std::string& text : texts.MonthNames) Check(Characters(text) <= calc::kMaxLanguageTextLength);
        for (const std::string& text : texts.DayNames) Check(Characters(text) <= calc::kMaxLanguageTextLength);
        Check(Characters(texts.WeekText) <= calc::kMaxLanguageTextLength);
        Check(Characters(texts.NoteText) <= calc::kMaxLanguageTextLength);
    }
    app::ReadHolidaySetNames(path);
}

// Writes `key` = `value` into `section` and checks what the file then reads.
void CheckWrite(const std::string& path, const std::string& section, const std::string& key, const std::string& value)
{
    const std::vector<std::string> names = platform::ReadIniKeyNames(path, section);
    const auto before = platform::ReadIniStrings(path, section, names);
    const std::string bytes = ReadFile(path);
    try {
        platform::WriteIniString(path, section, key, value);
    } catch (const std::invalid_argument&) {
        Check(ReadFile(path) == bytes);
        return;
    } catch (const platform::IoError&) {
        Check(ReadFile(path) == bytes);
        return;
    }
    Check(platform::ReadIniStrings(path, section, {key}).at(0) == std::string(platform::Utf8Prefix(value, calc::kMaxTextLength)));
    const auto after = platform::ReadIniStrings(path, section, names);
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!platform::EqualIgnoringCase(names[i], key)) Check(after[i] == before[i]);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.find('\n');
    const std::string_view head = newline == std::string_view::npos ? std::string_view() : input.substr(0, newline);
    const std::string_view file = newline == std::string_view::npos ? input : input.substr(newline + 1);

    const std::string& path = FilePath();
    WriteFile(path, file);
    CheckSettings(path);
    CheckLanguages(path);

    // "section|key|value" on the first line; without it, a settings key and a plain value.
    std::string section = "DAVOK", key = "TimeZone", value = "5";
    const std::size_t bar = head.find('|');
    const std::size_t second = bar == std::string_view::npos ? bar : head.find('|', bar + 1);
    if (second != std::string_view::npos) {
        section = platform::Utf8Prefix(head.substr(0, bar), calc::kMaxTextLength);
        key = head.substr(bar + 1, second - bar - 1);
        value = head.substr(second + 1);
    }
    // Names and values as long as the program's own: a line is read in its first 4096 bytes.
    key = platform::Utf8Prefix(key, calc::kMaxTextLength);
    value = platform::Utf8Prefix(value, calc::kMaxTextLength);
    CheckWrite(path, section, key, value);
    CheckSettings(path);
    return 0;
}
