// Where the program's files are: the rule that picks the user's folder, reading the user's
// copy before the shipped file, and making the user's copy on the first change.
#include "shell/program_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "shell/settings.h"

namespace app {
namespace {

struct RuleCase {
    const char* Name;
    const char* ProgramDir;
    platform::FolderAccess Access;
    UserEnvironment Environment;
    const char* PasswordHome;
    const char* UserDir;
};

constexpr platform::FolderAccess kOwnedAndWritable{true, true};
const UserEnvironment kHome{"", "/home/ann"};

// The rule of shell/program_files.h, one row per condition; the home is /home/ann.
// clang-format off
const RuleCase kRuleCases[] = {
    {"own build folder", "/home/ann/davok/build/app", kOwnedAndWritable, kHome, "", "/home/ann/davok/build/app"},
    {"own but read-only folder", "/media/cd/davok", {true, false}, kHome, "", "/home/ann/.config/davok"},
    {"writable folder of another user", "/srv/davok", {false, true}, kHome, "", "/home/ann/.config/davok"},
    {"package, root running it", "/usr/lib/davok", kOwnedAndWritable, kHome, "", "/home/ann/.config/davok"},
    {"local system install", "/usr/local/lib/davok", kOwnedAndWritable, kHome, "", "/home/ann/.config/davok"},
    {"optional software", "/opt/davok", kOwnedAndWritable, kHome, "", "/home/ann/.config/davok"},
    {"/usr itself", "/usr", kOwnedAndWritable, kHome, "", "/home/ann/.config/davok"},
    {"a name that only begins like /usr", "/usrdata/davok", kOwnedAndWritable, kHome, "", "/usrdata/davok"},
    {"XDG_CONFIG_HOME", "/usr/lib/davok", kOwnedAndWritable, {"/home/ann/conf", "/home/ann"}, "",
     "/home/ann/conf/davok"},
    {"XDG_CONFIG_HOME with a final slash", "/usr/lib/davok", {}, {"/cfg/", "/home/ann"}, "", "/cfg/davok"},
    {"a relative XDG_CONFIG_HOME is ignored", "/usr/lib/davok", {}, {"conf", "/home/ann"}, "",
     "/home/ann/.config/davok"},
    {"no HOME: the password database", "/usr/lib/davok", {}, {"", ""}, "/var/lib/ann", "/var/lib/ann/.config/davok"},
    {"a relative HOME: the password database", "/usr/lib/davok", {}, {"", "ann"}, "/var/lib/ann",
     "/var/lib/ann/.config/davok"},
    {"no home anywhere: never the current folder", "/usr/lib/davok", {}, {"", ""}, "", "/.config/davok"},
};

TEST(ProgramFilesRule, PicksTheUsersFolder)
{
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(c.Name);
        const ProgramFiles files = ProgramFilesFor(c.ProgramDir, c.Access, c.Environment, c.PasswordHome);
        EXPECT_EQ(files.ProgramDir, c.ProgramDir);
        EXPECT_EQ(files.UserDir, c.UserDir);
    }
}

// A scratch folder with a program folder that holds the shipped files, and a home.
class UserFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "davok-files-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        program_ = root_ + "/program";
        ASSERT_EQ(::mkdir(program_.c_str(), 0755), 0);
        Write(program_ + "/DAVOK.INI", "; shipped\n[DAVOK]\nTimeZone=1\nLanguage=English\n");
        Write(program_ + "/DAVOK.HOL", "[Sections]\nShipped=\n");
        Write(program_ + "/DAVOK.LNG", "[Languages]\nEnglish=\n");
        files_ = {program_, root_ + "/home/.config/davok"};
    }
    void TearDown() override { static_cast<void>(std::system(("chmod -R u+rwx '" + root_ + "' && rm -rf '" + root_ + "'").c_str())); }

    static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
    static std::string Read(const std::string& path)
    {
        std::ifstream in(path);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static mode_t Mode(const std::string& path)
    {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
    }
    // The shipped files as SetUp wrote them: no test may change them.
    void ExpectShippedFilesUnchanged() const
    {
        EXPECT_EQ(Read(program_ + "/DAVOK.INI"), "; shipped\n[DAVOK]\nTimeZone=1\nLanguage=English\n");
        EXPECT_EQ(Read(program_ + "/DAVOK.HOL"), "[Sections]\nShipped=\n");
        EXPECT_EQ(Read(program_ + "/DAVOK.LNG"), "[Languages]\nEnglish=\n");
    }

    std::string root_;
    std::string program_;
    ProgramFiles files_;
};

TEST_F(UserFilesTest, AFolderOfOneselfIsTheUsersFolder)
{
    const ProgramFiles files = ProgramFilesOf(program_);
    EXPECT_EQ(files.UserDir, files.ProgramDir);
    EXPECT_EQ(files.ProgramDir, platform::CanonicalPath(program_));
    // Reached through a link, the folder is named by its own path.
    ASSERT_EQ(::symlink(program_.c_str(), (root_ + "/link").c_str()), 0);
    EXPECT_EQ(ProgramFilesOf(root_ + "/link").ProgramDir, files.ProgramDir);
}

TEST_F(UserFilesTest, FolderAccessOfTheRunningUser)
{
    const platform::FolderAccess folder = platform::AccessOf(program_);
    EXPECT_TRUE(folder.OwnedByUser);
    EXPECT_TRUE(folder.Writable);
    for (const std::string& notAFolder : {program_ + "/DAVOK.INI", root_ + "/missing"}) {
        const platform::FolderAccess access = platform::AccessOf(notAFolder);
        EXPECT_FALSE(access.OwnedByUser || access.Writable) << notAFolder;
    }
}

TEST_F(UserFilesTest, EachFileIsReadFromTheUsersFolderWhenItIsThere)
{
    EXPECT_EQ(FileToRead(files_, UserFile::Settings), program_ + "/DAVOK.INI");
    ASSERT_EQ(std::system(("mkdir -p '" + files_.UserDir + "'").c_str()), 0);
    Write(files_.UserDir + "/DAVOK.HOL", "[Sections]\nMine=\n");
    // Even a broken link is the user's file: it reads as a missing one, not as the shipped one.
    ASSERT_EQ(::symlink("nowhere", (files_.UserDir + "/DAVOK.LNG").c_str()), 0);
    EXPECT_EQ(FileToRead(files_, UserFile::Holidays), files_.UserDir + "/DAVOK.HOL");
    EXPECT_EQ(FileToRead(files_, UserFile::Languages), files_.UserDir + "/DAVOK.LNG");
    EXPECT_EQ(FileToRead(files_, UserFile::Settings), program_ + "/DAVOK.INI");
    EXPECT_EQ(DocumentationFilePath(files_), program_ + "/DAVOK.HTM");
}

// The first change makes the folders (0700, whatever the umask) and copies the shipped file;
// later changes find the user's copy and keep it.
TEST_F(UserFilesTest, TheFirstChangeCopiesTheShippedFile)
{
    const mode_t umask = ::umask(0);
    const std::string path = FileToChange(files_, UserFile::Holidays);
    ::umask(umask);
    EXPECT_EQ(path, files_.UserDir + "/DAVOK.HOL");
    EXPECT_EQ(Mode(root_ + "/home"), 0700u);
    EXPECT_EQ(Mode(root_ + "/home/.config"), 0700u);
    EXPECT_EQ(Mode(files_.UserDir), 0700u);
    EXPECT_EQ(Read(path), "[Sections]\nShipped=\n");
    EXPECT_EQ(FileToRead(files_, UserFile::Holidays), path);

    Write(path, "[Sections]\nMine=\n");
    EXPECT_EQ(FileToChange(files_, UserFile::Holidays), path);
    EXPECT_EQ(Read(path), "[Sections]\nMine=\n");
    ExpectShippedFilesUnchanged();
}

// Options > Save writes every key into the user's copy: the other lines of the shipped file
// stay, and the user's file reads back as saved.
TEST_F(UserFilesTest, SavedSettingsGoIntoTheUsersCopy)
{
    Settings settings = LoadSettings(FileToRead(files_, UserFile::Settings));
    EXPECT_EQ(settings.Options.TimeZone, 1);
    settings.Options.TimeZone = 3;
    SaveSettings(FileToChange(files_, UserFile::Settings), settings);
    EXPECT_EQ(LoadSettings(FileToRead(files_, UserFile::Settings)).Options.TimeZone, 3);
    EXPECT_EQ(Read(files_.UserDir + "/DAVOK.INI").rfind("; shipped\n[DAVOK]\n", 0), 0u);
    ExpectShippedFilesUnchanged();
}

// A shipped file that is missing or no regular file gives no copy, and the user's path is
// still the one to edit (the editor makes the file); a FIFO is not waited for.
TEST_F(UserFilesTest, NothingToCopy)
{
    ASSERT_EQ(::unlink((program_ + "/DAVOK.LNG").c_str()), 0);
    ASSERT_EQ(::unlink((program_ + "/DAVOK.HOL").c_str()), 0);
    ASSERT_EQ(::mkfifo((program_ + "/DAVOK.HOL").c_str(), 0644), 0);
    for (const UserFile file : {UserFile::Languages, UserFile::Holidays}) {
        const std::string path = FileToChange(files_, file);
        EXPECT_EQ(path.substr(0, files_.UserDir.size()), files_.UserDir);
        EXPECT_FALSE(platform::Exists(path)) << path;
    }
}

// With the program's folder as the user's, a change works on the file there, as it always did.
TEST_F(UserFilesTest, InAPortableCopyTheProgramsFolderIsChanged)
{
    const ProgramFiles files = ProgramFilesIn(program_);
    EXPECT_EQ(FileToChange(files, UserFile::Settings), program_ + "/DAVOK.INI");
    ASSERT_EQ(::unlink((program_ + "/DAVOK.HOL").c_str()), 0);
    EXPECT_EQ(FileToChange(files, UserFile::Holidays), program_ + "/DAVOK.HOL");
    EXPECT_FALSE(platform::Exists(program_ + "/DAVOK.HOL"));
}

// A file where a folder must be stops even root; the message names the folder to be made.
TEST_F(UserFilesTest, AUsersFolderThatCannotBeMade)
{
    Write(root_ + "/home", "not a folder");
    try {
        FileToChange(files_, UserFile::Settings);
        ADD_FAILURE() << "no error";
    } catch (const platform::IoError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write to " + files_.UserDir + ": Not a directory");
    }
    ExpectShippedFilesUnchanged();
}

// A folder that the user may not write: the message names the copy. Root writes into any
// folder, so as root the change is made by a child process as the user nobody.
TEST_F(UserFilesTest, AUsersFolderThatCannotBeWritten)
{
    ASSERT_EQ(std::system(("mkdir -p '" + files_.UserDir + "'").c_str()), 0);
    ASSERT_EQ(::chmod(files_.UserDir.c_str(), 0555), 0);
    ASSERT_EQ(::chmod(root_.c_str(), 0755), 0);
    const std::string expected = "Unable to write to " + files_.UserDir + "/DAVOK.HOL: Permission denied";
    const auto change = [&]() -> std::string {
        try {
            FileToChange(files_, UserFile::Holidays);
            return "no error";
        } catch (const platform::IoError& e) {
            return e.what();
        }
    };
    if (::geteuid() != 0) {
        EXPECT_EQ(change(), expected);
        return;
    }
    constexpr uid_t kNobody = 65534;
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const bool asNobody = ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
        ::_exit(asNobody && change() == expected ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "nobody could write, or got another message";
}

}  // namespace
}  // namespace app
