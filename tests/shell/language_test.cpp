#include "shell/language.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace app {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;
using Names = std::vector<std::string>;

const std::string kLanguageFile = DAVOK_TEST_DATA "/DAVOK.LNG";
const std::string kHolidayFile = DAVOK_TEST_DATA "/DAVOK.HOL";

// The 21 texts in key order: Jan ... Dec, Mon ... Sun, Week, Note.
Texts AllTexts(const LanguageTexts& texts)
{
    Texts all(texts.MonthNames.begin(), texts.MonthNames.end());
    all.insert(all.end(), texts.DayNames.begin(), texts.DayNames.end());
    all.push_back(texts.WeekText);
    all.push_back(texts.NoteText);
    return all;
}

const Texts kNoTexts(21);

TEST(LanguageTextsTest, EnglishGivesEveryText)
{
    EXPECT_EQ(AllTexts(LoadLanguageTexts(kLanguageFile, "English")),
              (Texts{"January", "February", "March", "April", "May", "June", "July", "August", "September",
                     "October", "November", "December", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                     "Saturday", "Sunday", "Week", "Notes"}));
}

TEST(LanguageTextsTest, KeysInAnyCaseAndAMissingMondayLeaveTheOthers)
{
    EXPECT_EQ(AllTexts(LoadLanguageTexts(kLanguageFile, "SVENSKA")),
              (Texts{"januari", "februari", "mars", "april", "maj", "juni", "juli", "augusti", "september",
                     "oktober", "november", "december", "", "tisdag", "onsdag", "torsdag", "fredag",
                     "L\xC3\xB6rdagseftermidd", "s\xC3\xB6ndag", "Vecka", "Anteckningar"}));
}

TEST(LanguageTextsTest, TextsAreCutTo16CharactersNotBytes)
{
    Texts expected = kNoTexts;
    expected[0] = "Januar";
    expected[11] = "Dezemberdezember";
    expected[18] = "Sonntagvormittag";
    expected[20] = "Notizen";
    EXPECT_EQ(AllTexts(LoadLanguageTexts(kLanguageFile, "Deutsch")), expected);
}

TEST(LanguageTextsTest, NoSectionGivesEmptyTexts)
{
    EXPECT_EQ(AllTexts(LoadLanguageTexts(kLanguageFile, "Klingon")), kNoTexts) << "listed without a section";
    EXPECT_EQ(AllTexts(LoadLanguageTexts(kLanguageFile, "Esperanto")), kNoTexts);
    EXPECT_EQ(AllTexts(LoadLanguageTexts(kLanguageFile, "")), kNoTexts) << "nothing selected";
    EXPECT_EQ(AllTexts(LoadLanguageTexts(DAVOK_TEST_DATA "/missing.lng", "English")), kNoTexts);
}

TEST(LanguageTextsTest, KeysPastTheBlockOfKeyNamesAreLost)
{
    std::string pattern = ::testing::TempDir() + "language_test.XXXXXX";
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    const std::string path = pattern + "/DAVOK.LNG";
    std::string file = "[Big]\nFeb=February\n";
    // 40 names of 255 bytes and their zero bytes overflow the 8192 bytes of the block.
    for (int i = 0; i < 40; ++i) file += std::to_string(100 + i) + std::string(252, 'x') + "=filler\n";
    std::ofstream(path) << file << "Jan=January\n";

    const LanguageTexts texts = LoadLanguageTexts(path, "Big");
    EXPECT_EQ(texts.MonthNames[1], "February");
    EXPECT_EQ(texts.MonthNames[0], "");
    fs::remove_all(pattern);
}

// The optional keys Mon2 ... Sun2 and Mon3 ... Sun3, in any letter case, cut to 16
// characters like every text; other keys, and empty values, give empty texts.
TEST(LanguageTextsTest, ShortWeekdayNames)
{
    const std::string shortFile = DAVOK_TEST_DATA "/SHORT.LNG";
    struct Case {
        const char* Language;
        Texts TwoLetter, ThreeLetter;
    };
    const Texts german = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    const Case cases[] = {
        {"Deutsch", german, german},
        {"Portugues", Texts(7), {"Seg", "Ter", "Qua", "Qui", "Sex", "S\xC3\xA1" "b", "Dom"}},
        {"Mixed", {"", "Tuesday is far t", "", "", "", "la", ""}, {"", "", "", "", "", "", "su"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        const LanguageTexts texts = LoadLanguageTexts(shortFile, c.Language);
        EXPECT_EQ(Texts(texts.TwoLetterDayNames.begin(), texts.TwoLetterDayNames.end()), c.TwoLetter);
        EXPECT_EQ(Texts(texts.ThreeLetterDayNames.begin(), texts.ThreeLetterDayNames.end()), c.ThreeLetter);
    }
    // The short forms take nothing from the full names, and a file without them gives none.
    EXPECT_EQ(LoadLanguageTexts(shortFile, "Deutsch").DayNames[1], "Dienstag");
    EXPECT_EQ(LoadLanguageTexts(shortFile, "Mixed").DayNames[1], "");
    const LanguageTexts english = LoadLanguageTexts(kLanguageFile, "English");
    EXPECT_EQ(Texts(english.TwoLetterDayNames.begin(), english.TwoLetterDayNames.end()), Texts(7));
    EXPECT_EQ(Texts(english.ThreeLetterDayNames.begin(), english.ThreeLetterDayNames.end()), Texts(7));
}

TEST(OptionListsTest, NamesComeFromTheirSectionsInFileOrder)
{
    EXPECT_EQ(ReadLanguageNames(kLanguageFile), (Names{"Svenska", "English", "Deutsch", "Klingon"}));
    EXPECT_EQ(ReadHolidaySetNames(kHolidayFile), (Names{"Sverige", "USA"}));
    EXPECT_EQ(ReadLanguageNames(kHolidayFile), Names{});
    EXPECT_EQ(ReadHolidaySetNames(DAVOK_TEST_DATA "/missing.hol"), Names{});
}

struct ListCase {
    const char* name;
    Names names;
    const char* stored;
    Names entries;
    int selected;
};

// How the options dialog fills and selects its language and holiday-set lists.
const ListCase kListCases[] = {
    {"Svenska, English", {"Svenska", "English"}, "Svenska", {"English", "Svenska"}, 1},
    {"stored english", {"Svenska", "English", "Deutsch"}, "english", {"Deutsch", "English", "Svenska"}, 1},
    {"stored name no longer listed", {"Svenska", "English", "Deutsch"}, "Klingon",
     {"Deutsch", "English", "Svenska"}, 0},
    {"no stored name", {"Svenska", "English"}, "", {"English", "Svenska"}, 0},
    {"empty list", {}, "English", {}, -1},
    {"lower and upper case mixed", {"svenska", "English", "deutsch"}, "", {"deutsch", "English", "svenska"}, 0},
    {"names equal but for case", {"english", "English"}, "ENGLISH", {"english", "English"}, 0},
};

TEST(OptionListsTest, ListsAreSortedAndSelectTheStoredNameElseTheFirst)
{
    for (const ListCase& c : kListCases) {
        const OptionList list = MakeOptionList(c.names, c.stored);
        EXPECT_EQ(list.Entries, c.entries) << c.name;
        EXPECT_EQ(list.Selected, c.selected) << c.name;
    }
}

}  // namespace
}  // namespace app
