#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/file_size_limit.h"

namespace platform {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;
using Value = std::optional<std::string>;
using Names = std::vector<std::string>;

class IniFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "ini_file_test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/DAVOK.INI";
    }
    void TearDown() override
    {
        fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(dir_);
    }

    void Write(const std::string& bytes) const { std::ofstream(path_, std::ios::binary) << bytes; }
    std::string Read() const
    {
        std::ostringstream bytes;
        bytes << std::ifstream(path_, std::ios::binary).rdbuf();
        return bytes.str();
    }
    Value ReadKey(const std::string& section, const std::string& key) const
    {
        return ReadIniStrings(path_, section, {key}).at(0);
    }
    // Refused with the cause as the system words it.
    static void ExpectWriteRefused(const std::string& path, const std::string& cause, const std::string& why)
    {
        try {
            WriteIniString(path, "DAVOK", "A", "2");
            ADD_FAILURE() << "written: " << why;
        } catch (const IoError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + path + ": " + cause) << why;
        }
    }
    Names DirectoryListing() const
    {
        Names names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        return names;
    }

    std::string dir_;
    std::string path_;
};

struct ReadCase {
    const char* name;
    std::string file;
    const char* key;
    Value expected;
};

// The reading rules of ini_file.h; every row reads `key` of section [S].
const ReadCase kReadCases[] = {
    {"key=value", "[S]\nkey=value\n", "key", "value"},
    {"blanks and tabs around key and value", "[S]\n  key \t=\t value  \n", "key", "value"},
    {"blanks inside the value", "[S]\nkey=a  b\n", "key", "a  b"},
    {"= inside the value", "[S]\nkey=a=b\n", "key", "a=b"},
    {"KEY for key", "[S]\nKEY=v\n", "key", "v"},
    {"[ s ] ; comment for [S]", "[ s ] ; comment\nkey=v\n", "key", "v"},
    {"double quotes", "[S]\nkey=\" padded \"\n", "key", " padded "},
    {"single quotes", "[S]\nkey='x'\n", "key", "x"},
    {"quotes that differ", "[S]\nkey=\"x'\n", "key", "\"x'"},
    {"a lone quote", "[S]\nkey=\"\n", "key", "\""},
    {"empty value", "[S]\nkey=\n", "key", ""},
    {"key twice", "[S]\nkey=1\nKEY=2\n", "key", "1"},
    {"key only in a later section of the same name", "[S]\nother=1\n[T]\nkey=2\n[s]\nkey=3\n", "key", std::nullopt},
    {"comment line", "[S]\n;key=v\n", "key", std::nullopt},
    {"comment line after blanks", "[S]\n  ;key=v\n", "key", std::nullopt},
    {"line without =", "[S]\nkey\n", "key", std::nullopt},
    {"entry before the first section", "key=v\n[S]\n", "key", std::nullopt},
    {"[T without ]", "[S]\n[T\nkey=v\n", "key", "v"},
    {"[] ends the section", "[S]\n[]\nkey=v\n", "key", std::nullopt},
    {"CR LF", "[S]\r\nkey=v\r\n", "key", "v"},
    {"CR LF file whose last LF is lost", "[S]\r\nkey=5\r", "key", "5"},
    {"byte-order mark", "\xEF\xBB\xBF[S]\nkey=v\n", "key", "v"},
    {"last line without line end", "[S]\nkey=v", "key", "v"},
    {"binary bytes around", "\xFF\0\x01\n[S]\nkey=v\n\0\0"s, "key", "v"},
    {"no section S", "[T]\nkey=v\n", "key", std::nullopt},
};

TEST_F(IniFileTest, ReadingFollowsThePrivateProfileRules)
{
    for (const ReadCase& c : kReadCases) {
        Write(c.file);
        EXPECT_EQ(ReadKey("S", c.key), c.expected) << c.name;
    }
}

TEST_F(IniFileTest, SeveralKeysReadInOneCallInTheirOwnOrder)
{
    Write("[S]\na=1\nb=2\n");
    EXPECT_EQ(ReadIniStrings(path_, "S", {"b", "missing", "A", "B"}),
              (std::vector<Value>{"2", std::nullopt, "1", "2"}));
    EXPECT_EQ(ReadIniStrings(path_, "", {"a"}), (std::vector<Value>{std::nullopt}));
}

TEST_F(IniFileTest, ValuesAreCutAt255CharactersNotBytes)
{
    std::string accents;
    for (int i = 0; i < 300; ++i) accents += "\xC3\xA9";
    Write("[S]\nkey=" + accents + "\nlong=" + std::string(5000, 'a') + "\n");
    EXPECT_EQ(ReadKey("S", "key"), accents.substr(0, 2 * 255));
    // A line longer than the part of it that is examined still gives its value's start.
    EXPECT_EQ(ReadKey("S", "long"), std::string(255, 'a'));
}

TEST_F(IniFileTest, HugeLinesAndNonFilesReadWithoutHanging)
{
    Write(std::string(10'000'000, 'x') + "\n[S]\nkey=v\n");
    EXPECT_EQ(ReadKey("S", "key"), "v");

    const std::string fifo = dir_ + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string& path : {fifo, "/dev/zero"s, dir_, dir_ + "/missing.ini"}) {
        EXPECT_EQ(ReadIniStrings(path, "S", {"key"}), (std::vector<Value>{std::nullopt})) << path;
        EXPECT_EQ(ReadIniKeyNames(path, "S"), Names{}) << path;
    }
}

TEST_F(IniFileTest, KeyNamesComeInFileOrderWithDuplicates)
{
    Write("[S]\nb=1\nA=\n;c=3\nb=2\nd\n=x\n  e  = 5\n[T]\nf=1\n[S]\ng=1\n");
    EXPECT_EQ(ReadIniKeyNames(path_, "s"), (Names{"b", "A", "b", "e"}));

    Write("[S]\n" + std::string(300, 'n') + "=1\n");
    EXPECT_EQ(ReadIniKeyNames(path_, "S"), Names{std::string(255, 'n')});
}

TEST_F(IniFileTest, KeyNamesFillOneBlockOf8192Bytes)
{
    // 32 names of 255 bytes, each with its zero byte, fill the block exactly.
    Names fitting;
    std::string file = "[S]\n";
    for (int i = 0; i < 32; ++i) {
        std::string name = std::to_string(100 + i) + std::string(252, 'k');
        file += name + "=\n";
        fitting.push_back(name);
    }
    Write(file + "z=\n");
    EXPECT_EQ(ReadIniKeyNames(path_, "S"), fitting);

    file.insert(file.size() - 2, "k");
    Write(file + "z=\n");
    fitting.pop_back();
    EXPECT_EQ(ReadIniKeyNames(path_, "S"), fitting) << "a name that does not fit is lost, and so is every later one";
}

struct WriteCase {
    const char* name;
    std::string before;
    const char* key;
    const char* value;
    std::string after;
};

// Rewrites of an existing file; every row writes `key` of section [DAVOK].
const WriteCase kWriteCases[] = {
    {"replaces the first entry of the first section, CR LF kept",
     "; settings\r\n[Other]\r\nTimeZone=5\r\n\r\n"
     "[davok]\r\n  timezone = 3  ; old\r\nLanguage=English\r\n[DAVOK]\r\nTimeZone=9\r\n",
     "TimeZone", "1",
     "; settings\r\n[Other]\r\nTimeZone=5\r\n\r\n"
     "[davok]\r\ntimezone=1\r\nLanguage=English\r\n[DAVOK]\r\nTimeZone=9\r\n"},
    {"adds after the last entry of the section",
     "[DAVOK]\nA=1\nB=2\n\n; end of DAVOK\n[Other]\nC=3\n", "New", "x",
     "[DAVOK]\nA=1\nB=2\nNew=x\n\n; end of DAVOK\n[Other]\nC=3\n"},
    {"adds after the header of a section without entries",
     "[DAVOK]\n; nothing yet\n[Other]\n", "New", "x",
     "[DAVOK]\nNew=x\n; nothing yet\n[Other]\n"},
    {"adds the section at the end, ending the last line first",
     "[Other]\nC=3", "New", "x",
     "[Other]\nC=3\n[DAVOK]\nNew=x\n"},
    {"adds lines that end as the first line does",
     "[Other]\r\nC=3\r\n", "New", "x",
     "[Other]\r\nC=3\r\n[DAVOK]\r\nNew=x\r\n"},
    {"keeps the byte-order mark",
     "\xEF\xBB\xBF[DAVOK]\nA=1\n", "A", "2",
     "\xEF\xBB\xBF[DAVOK]\nA=2\n"},
    {"replaces a last line without line end",
     "[DAVOK]\nA=1", "A", "2",
     "[DAVOK]\nA=2"},
    {"adds after a last entry without line end",
     "[DAVOK]\nA=1", "B", "x",
     "[DAVOK]\nA=1\nB=x\n"},
    {"keeps long lines and UTF-8 text",
     "; \xC3\xA9t\xC3\xA9 \xF0\x9F\x8C\x95\n"s + std::string(100'000, 'x') + "\n[DAVOK]\nA=1\n", "A", "2",
     "; \xC3\xA9t\xC3\xA9 \xF0\x9F\x8C\x95\n"s + std::string(100'000, 'x') + "\n[DAVOK]\nA=2\n"},
    {"replaces a last line whose LF is lost",
     "[DAVOK]\r\nA=1\r", "A", "2",
     "[DAVOK]\r\nA=2\r"},
    {"adds after a last line whose LF is lost, completing its CR LF",
     "[DAVOK]\r\nA=1\r", "B", "x",
     "[DAVOK]\r\nA=1\r\nB=x\r\n"},
    {"adds the section after a last line whose LF is lost",
     "[Other]\r", "B", "x",
     "[Other]\r\n[DAVOK]\r\nB=x\r\n"},
    {"quotes a value with blanks at its ends",
     "[DAVOK]\n", "A", " x ",
     "[DAVOK]\nA=\" x \"\n"},
};

TEST_F(IniFileTest, RewriteKeepsEveryOtherLineByteForByte)
{
    for (const WriteCase& c : kWriteCases) {
        Write(c.before);
        WriteIniString(path_, "DAVOK", c.key, c.value);
        EXPECT_EQ(Read(), c.after) << c.name;
    }
    EXPECT_EQ(DirectoryListing(), Names{"DAVOK.INI"});
}

TEST_F(IniFileTest, FirstWriteCreatesTheFile)
{
    WriteIniString(path_, "DAVOK", "A", "1");
    WriteIniString(path_, "DAVOK", "B", "2");
    WriteIniString(path_, "Other", "C", "3");
    EXPECT_EQ(Read(), "[DAVOK]\nA=1\nB=2\n[Other]\nC=3\n");
}

TEST_F(IniFileTest, WrittenValuesReadBackAsGiven)
{
    // Source: values that reading would change if they were written bare.
    const char* const values[] = {"",     "plain", " leading", "trailing\t", "\"quoted\"", "'single'",
                                  "\"",   "\" ",   "a = b",    "; text",     "Sonntagvormittag\xC3\xA9"};
    for (const char* value : values) {
        WriteIniString(path_, "S", "key", value);
        EXPECT_EQ(ReadKey("S", "key"), value) << '[' << value << ']';
    }
}

TEST_F(IniFileTest, RewriteKeepsThePermissions)
{
    Write("[DAVOK]\nA=1\n");
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    WriteIniString(path_, "DAVOK", "A", "2");
    EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(IniFileTest, PathThatCannotHoldAFileFailsWithItsName)
{
    std::ofstream(dir_ + "/plain") << "x";
    fs::create_directory(dir_ + "/folder");
    for (const auto& [path, cause] : {std::pair{dir_ + "/plain/DAVOK.INI", "Not a directory"},
                                      std::pair{dir_ + "/folder", "Is a directory"}}) {
        try {
            WriteIniString(path, "DAVOK", "A", "1");
            ADD_FAILURE() << path << " was written";
        } catch (const IoError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + path + ": " + cause);
        }
    }
    EXPECT_EQ(std::ifstream(dir_ + "/plain").get(), 'x');
}

// No write permission bit protects the file, or the folder, from every user: root as well,
// who would otherwise replace it.
TEST_F(IniFileTest, WriteProtectionKeepsTheOldFileWholeForRootToo)
{
    const std::string before = "; mine\n[DAVOK]\nA=1\n";
    Write(before);

    fs::permissions(path_, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ExpectWriteRefused(path_, "Permission denied", "a protected file in an open folder");
    EXPECT_EQ(Read(), before);

    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec);
    ExpectWriteRefused(path_, "Permission denied", "a writable file in a protected folder");
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(DirectoryListing(), Names{"DAVOK.INI"});
}

TEST_F(IniFileTest, FilesThatAreNotRegularAreLeftAsTheyAre)
{
    ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
    ExpectWriteRefused(path_, "not a regular file", "a FIFO, which must neither block nor be replaced");
    EXPECT_TRUE(fs::is_fifo(fs::symlink_status(path_)));

    const std::string device = dir_ + "/device.ini";
    fs::create_symlink("/dev/full", device);
    ExpectWriteRefused(device, "not a regular file", "a link to a device");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(device)));
    EXPECT_TRUE(fs::is_character_file(fs::status("/dev/full")));

    const std::string loop = dir_ + "/loop.ini";
    fs::create_symlink("loop.ini", loop);
    ExpectWriteRefused(loop, "Too many levels of symbolic links", "a link to itself");
}

TEST_F(IniFileTest, LinkIsWrittenAtItsTargetAndStays)
{
    fs::create_directory(dir_ + "/real");
    const std::string target = dir_ + "/real/settings.ini";
    std::ofstream(target) << "[DAVOK]\nA=1\n";
    fs::create_symlink("real/settings.ini", dir_ + "/middle.ini");  // relative, then a chain
    fs::create_symlink(dir_ + "/middle.ini", path_);

    WriteIniString(path_, "DAVOK", "A", "2");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path_)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dir_ + "/middle.ini")));
    EXPECT_EQ(ReadKey("DAVOK", "A"), "2");
    std::ostringstream bytes;
    bytes << std::ifstream(target).rdbuf();
    EXPECT_EQ(bytes.str(), "[DAVOK]\nA=2\n");

    // A link to nothing yet is where the new file goes.
    const std::string dangling = dir_ + "/new.ini";
    fs::create_symlink("real/created.ini", dangling);
    WriteIniString(dangling, "DAVOK", "A", "3");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(dangling)));
    EXPECT_EQ(ReadIniStrings(dir_ + "/real/created.ini", "DAVOK", {"A"}).at(0), "3");
}

TEST_F(IniFileTest, RewriteKeepsOwnerAndMode)
{
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    constexpr uid_t kNobody = 65534;
    Write("[DAVOK]\nA=1\n");
    ASSERT_EQ(::chown(path_.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(path_.c_str(), 0640), 0);
    WriteIniString(path_, "DAVOK", "A", "2");
    struct stat info {};
    ASSERT_EQ(::stat(path_.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, kNobody);
    EXPECT_EQ(info.st_gid, kNobody);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(ReadKey("DAVOK", "A"), "2");
}

TEST_F(IniFileTest, NewFileGetsTheModeThatTheUmaskAllows)
{
    const mode_t saved = ::umask(027);
    WriteIniString(path_, "DAVOK", "A", "1");
    ::umask(saved);
    EXPECT_EQ(fs::status(path_).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

// A link planted where an older program put its temporary file must not be followed.
TEST_F(IniFileTest, PlantedLinkBesideTheFileIsNotFollowed)
{
    const std::string victim = dir_ + "/victim";
    std::ofstream(victim) << "precious";
    Write("[DAVOK]\nA=1\n");
    fs::create_symlink(victim, path_ + ".tmp");
    WriteIniString(path_, "DAVOK", "A", "2");
    EXPECT_EQ(ReadKey("DAVOK", "A"), "2");
    std::ostringstream bytes;
    bytes << std::ifstream(victim).rdbuf();
    EXPECT_EQ(bytes.str(), "precious");
}

TEST_F(IniFileTest, FileThatIsNotUtf8TextIsRefusedAndLeftAlone)
{
    const std::string utf16 = "\xFF\xFE[\0D\0A\0V\0O\0K\0]\0\n\0"s;
    const std::string cases[] = {
        utf16,
        "[\0D\0A\0V\0O\0K\0]\0\n\0"s,                    // UTF-16 without its mark
        "[DAVOK]\nCalendarTitle=F\xFCr 1995\nA=1\n",       // Latin-1
        "[DAVOK]\nA=1\n; cut \xC3",                         // a character cut at the end
        "[DAVOK]\nA=1\n\xED\xA0\x80\n",                    // a surrogate
    };
    for (const std::string& before : cases) {
        Write(before);
        ExpectWriteRefused(path_, "it is not UTF-8 text", before);
        EXPECT_EQ(Read(), before);
    }
    EXPECT_EQ(DirectoryListing(), Names{"DAVOK.INI"});
    Write("[DAVOK]\nA=1\n");
    EXPECT_THROW(WriteIniString(path_, "DAVOK", "A", "F\xFCr"), std::invalid_argument);
    EXPECT_THROW(WriteIniString(path_, "DAVOK", "A", "a\0b"s), std::invalid_argument);
    EXPECT_EQ(Read(), "[DAVOK]\nA=1\n");
}

// Two programs that save at once, each its own keys, with a third one reading: every save
// succeeds, both keep their keys, and the reader never sees a cut, empty or doubled file.
TEST_F(IniFileTest, ConcurrentSavesKeepEveryKeyAndReadersSeeWholeFiles)
{
    constexpr int kKeys = 20;
    constexpr int kRounds = 6;
    std::string initial = "[DAVOK]\n";
    for (const char prefix : {'A', 'B'})
        for (int k = 0; k < kKeys; ++k) initial += prefix + std::to_string(k) + "=start\n";
    Write(initial);

    std::atomic<int> failedSaves{0};
    std::atomic<bool> saving{true};
    const auto saver = [&](char prefix) {
        for (int round = 0; round < kRounds; ++round) {
            for (int k = 0; k < kKeys; ++k) {
                try {
                    WriteIniString(path_, "DAVOK", prefix + std::to_string(k), "round " + std::to_string(round));
                } catch (const IoError&) {
                    ++failedSaves;
                }
            }
        }
    };
    std::vector<std::string> badReads;
    std::thread reader([&] {
        while (saving) {
            const std::string seen = Read();
            const auto lines = std::count(seen.begin(), seen.end(), '\n');
            const bool whole = seen.rfind("[DAVOK]\n", 0) == 0 && seen.find("[DAVOK]", 1) == std::string::npos &&
                               lines == 2 * kKeys + 1 && seen.back() == '\n';
            if (!whole && badReads.size() < 3) badReads.push_back(seen);
        }
    });
    std::thread first(saver, 'A');
    std::thread second(saver, 'B');
    first.join();
    second.join();
    saving = false;
    reader.join();

    EXPECT_EQ(failedSaves, 0);
    EXPECT_EQ(badReads, Names{});
    std::vector<std::string> keys;
    for (const char prefix : {'A', 'B'})
        for (int k = 0; k < kKeys; ++k) keys.push_back(prefix + std::to_string(k));
    const std::vector<Value> expected(keys.size(), Value("round " + std::to_string(kRounds - 1)));
    EXPECT_EQ(ReadIniStrings(path_, "DAVOK", keys), expected);
    EXPECT_EQ(DirectoryListing(), Names{"DAVOK.INI"});
}

TEST_F(IniFileTest, DiskFullPartWayKeepsTheOldFileWhole)
{
    const std::string before = "[DAVOK]\nA=1\n" + std::string(100'000, ';') + "\n";
    Write(before);
    {
        const FileSizeLimit limit(65'536);
        try {
            WriteIniString(path_, "DAVOK", "A", "2");
            ADD_FAILURE() << "written past the limit";
        } catch (const IoError& error) {
            EXPECT_EQ(std::string(error.what()), "Unable to write to " + path_ + ": File too large");
        }
    }
    EXPECT_EQ(Read(), before);
    EXPECT_EQ(DirectoryListing(), Names{"DAVOK.INI"});
}

TEST_F(IniFileTest, LineBreaksAreRefusedBeforeTheFileIsTouched)
{
    Write("[DAVOK]\nA=1\n");
    EXPECT_THROW(WriteIniString(path_, "DAVOK", "A", "2\n[Other]"), std::invalid_argument);
    EXPECT_THROW(WriteIniString(path_, "DAVOK", "A\r", "2"), std::invalid_argument);
    EXPECT_THROW(WriteIniString(path_, "", "A", "2"), std::invalid_argument);
    // Names that would read back as something else.
    for (const char* key : {"", " A", "A\t", "A=B", ";A", "[A"})
        EXPECT_THROW(WriteIniString(path_, "DAVOK", key, "2"), std::invalid_argument) << '[' << key << ']';
    EXPECT_THROW(WriteIniString(path_, "DA]VOK", "A", "2"), std::invalid_argument);
    EXPECT_EQ(Read(), "[DAVOK]\nA=1\n");
}

}  // namespace
}  // namespace platform
