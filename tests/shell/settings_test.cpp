#include "shell/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/io_error.h"
#include "tests/file_size_limit.h"

namespace app {
namespace {

namespace fs = std::filesystem;

// The file that the save writes for the defaults, key by key in their order.
const std::string kDefaultFile =
    "[DAVOK]\n"
    "PaintSundays=1\n"
    "PaintSaturdays=0\n"
    "PaintHolidays=1\n"
    "PrintQuotes=1\n"
    "PrintWeekNumbers=1\n"
    "PrintMoons=1\n"
    "PrintTimes=1\n"
    "UseDST=1\n"
    "TimeZone=1\n"
    "DSTOn=Last Sunday in March at 0200\n"
    "DSTOff=Last Sunday in September at 0200\n"
    "SundaysFirst=0\n"
    "Language=\n"
    "Holidays=\n"
    "CalendarTitle=\n"
    "CalendarType=0\n"
    "Editor=xdg-open\n"
    "Viewer=xdg-open\n";

class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "settings_test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/DAVOK.INI";
    }
    void TearDown() override { fs::remove_all(dir_); }

    void Write(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
    static std::string Read(const std::string& path)
    {
        std::ostringstream bytes;
        bytes << std::ifstream(path, std::ios::binary).rdbuf();
        return bytes.str();
    }
    Settings LoadFrom(const std::string& section) const
    {
        Write("[DAVOK]\n" + section);
        return LoadSettings(path_);
    }

    std::string dir_;
    std::string path_;
};

TEST_F(SettingsTest, NoFileGivesTheDefaults)
{
    SaveSettings(path_, LoadSettings(dir_ + "/missing.ini"));
    EXPECT_EQ(Read(path_), kDefaultFile);
}

struct NumberCase {
    const char* value;
    int expected;
};

// The integer rules of the settings file, with the spin box's clamp to -12 ... 12 and a
// default of 1.
const NumberCase kTimeZoneCases[] = {
    {"0x0A", 10},          {"0X0a", 10},        {"20", 12},          {"-13", -12},
    {"12", 12},            {"-12", -12},        {"+5", 5},           {"007", 7},
    {" 7 ", 7},            {"yes", 1},          {"", 1},             {"0x", 1},
    {"0x-1", 1},           {"-0x1", 1},         {"1.5", 1},          {"5 5", 1},
    {"2147483647", 12},    {"-2147483648", -12}, {"2147483648", 1},  {"-2147483649", 1},
    {"99999999999999999999", 1}, {"0x7FFFFFFF", 12}, {"0xFFFFFFFF", 1}, {"0x100000000", 1},
};

TEST_F(SettingsTest, TimeZoneReadsAsANumberClampedToItsSpinBox)
{
    for (const NumberCase& c : kTimeZoneCases) {
        EXPECT_EQ(LoadFrom("TimeZone=" + std::string(c.value) + "\n").Options.TimeZone, c.expected) << c.value;
    }
}

// The calendar-type group: above 3 selects the month box, below -1 becomes -1 (no type);
// the default is 0, the half year.
const NumberCase kCalendarTypeCases[] = {
    {"7", 3}, {"3", 3}, {"2", 2}, {"0x2", 2}, {"-1", -1}, {"-5", -1}, {"month", 0}, {"", 0},
};

TEST_F(SettingsTest, CalendarTypeIsClampedAsItsGroupClampsIt)
{
    for (const NumberCase& c : kCalendarTypeCases) {
        // The options count the group's entries from 1, and 0 is none.
        EXPECT_EQ(LoadFrom("CalendarType=" + std::string(c.value) + "\n").Options.CalendarType, c.expected + 1)
            << c.value;
    }
}

struct BooleanCase {
    const char* value;
    bool saturdays;  // default false
    bool sundays;    // default true
};

// Booleans are numbers that are true when not 0; what is no number gives each key's default.
const BooleanCase kBooleanCases[] = {
    {"1", true, true},    {"2", true, true},   {"-1", true, true},  {"0x10", true, true},
    {"0", false, false},  {"0x0", false, false}, {"yes", false, true}, {"true", false, true},
    {"", false, true},
};

TEST_F(SettingsTest, BooleansReadAsNumbers)
{
    for (const BooleanCase& c : kBooleanCases) {
        const std::string value(c.value);
        const Settings settings = LoadFrom("PaintSaturdays=" + value + "\nPaintSundays=" + value + "\n");
        EXPECT_EQ(settings.Options.PaintSaturdays, c.saturdays) << c.value;
        EXPECT_EQ(settings.Options.PaintSundays, c.sundays) << c.value;
    }
}

TEST_F(SettingsTest, TextsAreTakenAsTheyStandUpTo255Characters)
{
    const Settings settings = LoadFrom("dston=\n"
                                       "CALENDARTITLE=" + std::string(300, 't') + "\n"
                                       "editor=" + std::string(128, 'e') + "\n"
                                       "language=Svenska\n");
    EXPECT_EQ(settings.DSTOn, "") << "an empty value is not a missing key";
    EXPECT_EQ(settings.DSTOff, "Last Sunday in September at 0200");
    EXPECT_EQ(settings.CalendarTitle, std::string(255, 't'));
    EXPECT_EQ(settings.Editor, std::string(128, 'e')) << "the edit box's limit is for typing only";
    EXPECT_EQ(settings.Options.Language, "Svenska");
}

TEST_F(SettingsTest, SaveThenLoadReproducesEveryKey)
{
    Settings changed;
    changed.Options.PaintSundays = false;
    changed.Options.PaintSaturdays = true;
    changed.Options.PaintHolidays = false;
    changed.Options.PrintQuotes = false;
    changed.Options.PrintWeekNumbers = false;
    changed.Options.PrintMoons = false;
    changed.Options.PrintTimes = false;
    changed.Options.UseDST = false;
    changed.Options.TimeZone = -7;
    changed.DSTOn = "First Sunday in April at 0300";
    changed.DSTOff = "Last Sunday in October";
    changed.Options.SundaysFirst = true;
    changed.Options.Language = "Svenska";
    changed.Options.Holidays = "Sverige";
    changed.CalendarTitle = " 2025 \xC3\xA5r ";
    changed.Options.CalendarType = 0;  // none selected
    changed.Editor = "mousepad";
    changed.Viewer = "firefox --new-window";
    SaveSettings(path_, changed);
    EXPECT_EQ(Read(path_),
              "[DAVOK]\n"
              "PaintSundays=0\n"
              "PaintSaturdays=1\n"
              "PaintHolidays=0\n"
              "PrintQuotes=0\n"
              "PrintWeekNumbers=0\n"
              "PrintMoons=0\n"
              "PrintTimes=0\n"
              "UseDST=0\n"
              "TimeZone=-7\n"
              "DSTOn=First Sunday in April at 0300\n"
              "DSTOff=Last Sunday in October\n"
              "SundaysFirst=1\n"
              "Language=Svenska\n"
              "Holidays=Sverige\n"
              "CalendarTitle=\" 2025 \xC3\xA5r \"\n"
              "CalendarType=-1\n"
              "Editor=mousepad\n"
              "Viewer=firefox --new-window\n");

    const std::string again = dir_ + "/again.ini";
    SaveSettings(again, LoadSettings(path_));
    EXPECT_EQ(Read(again), Read(path_));
}

// FirstMonth is absent from the file until a first month other than January is chosen;
// what it holds outside 1 ... 12, or what is no number, reads as January.
TEST_F(SettingsTest, FirstMonthReadsAsAMonthOrItsDefault)
{
    const NumberCase cases[] = {{"9", 9}, {"12", 12}, {"1", 1}, {"0x0A", 10}, {"0", 1}, {"13", 1}, {"-3", 1},
                                {"abc", 1}, {"", 1}, {"99999999999", 1}};
    for (const NumberCase& c : cases)
        EXPECT_EQ(LoadFrom("FirstMonth=" + std::string(c.value) + "\n").Options.FirstMonth, c.expected) << c.value;
    EXPECT_EQ(LoadFrom("firstmonth=4\n").Options.FirstMonth, 4) << "keys match without regard to case";
    EXPECT_EQ(LoadSettings(dir_ + "/missing.ini").Options.FirstMonth, 1);
}

TEST_F(SettingsTest, FirstMonthIsWrittenOnlyOnceItIsSet)
{
    Settings settings;
    settings.Options.FirstMonth = 9;
    SaveSettings(path_, settings);
    EXPECT_EQ(Read(path_), kDefaultFile + "FirstMonth=9\n");
    EXPECT_EQ(LoadSettings(path_).Options.FirstMonth, 9);

    // Set back to January, it is written where the file holds it, so the 9 does not stay.
    settings.Options.FirstMonth = 1;
    SaveSettings(path_, settings);
    EXPECT_EQ(Read(path_), kDefaultFile + "FirstMonth=1\n");
    EXPECT_EQ(SettingsKeyName("FIRSTMONTH"), std::optional<std::string>("FirstMonth"));
    EXPECT_EQ(SettingsEntries(Settings{}).size(), 18u);
    EXPECT_EQ(SettingsEntries(Settings{}, true).back(), (std::pair<std::string, std::string>("FirstMonth", "1")));
}

TEST_F(SettingsTest, SaveKeepsTheFilesOtherLines)
{
    Write("; mine\n[Other]\nTimeZone=5\n[davok]\nExtra=keep\ntimezone=5\n");
    SaveSettings(path_, Settings{});
    std::string expected = kDefaultFile;
    expected.erase(expected.find("TimeZone=1\n"), 11);
    expected.erase(0, 8);
    EXPECT_EQ(Read(path_), "; mine\n[Other]\nTimeZone=5\n[davok]\nExtra=keep\ntimezone=1\n" + expected);
}

TEST_F(SettingsTest, SaveStopsAtTheFirstKeyThatCannotBeWrittenAndKeepsTheKeysBefore)
{
    {
        // Room for the lines up to PrintWeekNumbers (89 bytes), not for PrintMoons (102).
        const FileSizeLimit limit(100);
        try {
            SaveSettings(path_, Settings{});
            ADD_FAILURE() << "saved past the limit";
        } catch (const platform::IoError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + path_);
        }
    }
    EXPECT_EQ(Read(path_), kDefaultFile.substr(0, 89));
}

TEST_F(SettingsTest, SaveThatCannotWriteNamesTheFile)
{
    std::ofstream(dir_ + "/plain") << "x";
    const std::string path = dir_ + "/plain/DAVOK.INI";
    try {
        SaveSettings(path, Settings{});
        ADD_FAILURE() << "saved below a regular file";
    } catch (const platform::IoError& error) {
        EXPECT_EQ(std::string(error.what()), "Unable to write to " + path);
    }
}

}  // namespace
}  // namespace app
