// Replacing a file: the calls that keep it whole, seen and failed by hand, links that other
// users planted in shared folders, and the temporaries that killed writers leave behind.
//
// This program defines open, write and fsync itself, ahead of the C library's, so that a
// test can watch a call or make it fail as a full or broken disk would; unarmed, they pass
// each call on unchanged.
#include "platform/file_replacement.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ini_file.h"

namespace {

// Armed by a test: runs before each open.
std::function<void(const char* path, int flags)> beforeOpen;
std::function<int(int fd)> failWrite;  // the errno to fail with, or 0
std::function<int(int fd)> failFsync;  // the errno to fail with, or 0

template <typename Function>
Function* Next(const char* name)
{
    return reinterpret_cast<Function*>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int open(const char* path, int flags, ...)
{
    mode_t mode = 0;
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = static_cast<mode_t>(va_arg(arguments, int));
        va_end(arguments);
    }
    if (beforeOpen) beforeOpen(path, flags);
    static auto* const next = Next<int(const char*, int, ...)>("open");
    return next(path, flags, mode);
}

extern "C" ssize_t write(int fd, const void* bytes, size_t count)
{
    if (failWrite) {
        if (const int error = failWrite(fd)) {
            errno = error;
            return -1;
        }
    }
    static auto* const next = Next<ssize_t(int, const void*, size_t)>("write");
    return next(fd, bytes, count);
}

extern "C" int fsync(int fd)
{
    if (failFsync) {
        if (const int error = failFsync(fd)) {
            errno = error;
            return -1;
        }
    }
    static auto* const next = Next<int(int)>("fsync");
    return next(fd);
}

namespace platform {
namespace {

namespace fs = std::filesystem;
using Names = std::vector<std::string>;

constexpr uid_t kAnotherUser = 12345;

bool IsRegularFile(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
}

bool IsFolder(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
}

class FileReplacementTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "file_replacement_test.XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        path_ = dir_ + "/DAVOK.INI";
        ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    }
    void TearDown() override
    {
        beforeOpen = nullptr;
        failWrite = nullptr;
        failFsync = nullptr;
        fs::remove_all(dir_);
    }

    static void Write(const std::string& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string Read(const std::string& path)
    {
        std::ostringstream bytes;
        bytes << std::ifstream(path, std::ios::binary).rdbuf();
        return bytes.str();
    }
    static Names Listing(const std::string& dir)
    {
        Names names;
        for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // The message of what WriteIniString raises, or "written".
    static std::string WriteError(const std::string& path, const std::string& value = "2")
    {
        try {
            WriteIniString(path, "DAVOK", "A", value);
            return "written";
        } catch (const IoError& error) {
            return error.what();
        }
    }

    std::string dir_;
    std::string path_;
};

// The system's cause follows the path: a full disk, a broken one.
TEST_F(FileReplacementTest, AFailedWriteSaysWhy)
{
    Write(path_, "[DAVOK]\nA=1\n");
    for (const int error : {ENOSPC, EIO, EDQUOT}) {
        failWrite = [error](int fd) { return IsRegularFile(fd) ? error : 0; };
        EXPECT_EQ(WriteError(path_), "Unable to write to " + path_ + ": " + std::strerror(error));
        failWrite = nullptr;
        EXPECT_EQ(Read(path_), "[DAVOK]\nA=1\n");
        EXPECT_EQ(Listing(dir_), Names{"DAVOK.INI"});
    }
}

// The new file reaches the disk before it takes the old one's place: when that fails, the
// old file stays and the save fails.
TEST_F(FileReplacementTest, TheNewFileIsFlushedBeforeTheRename)
{
    Write(path_, "[DAVOK]\nA=1\n");
    int flushed = 0;
    failFsync = [&](int fd) {
        if (!IsRegularFile(fd)) return 0;
        ++flushed;
        return EIO;
    };
    EXPECT_EQ(WriteError(path_), "Unable to write to " + path_ + ": Input/output error");
    EXPECT_EQ(flushed, 1);
    EXPECT_EQ(Read(path_), "[DAVOK]\nA=1\n");
    EXPECT_EQ(Listing(dir_), Names{"DAVOK.INI"});
}

// The rename is on the disk only once the folder is: a folder that cannot be flushed fails
// the save, even though the new file is in place.
TEST_F(FileReplacementTest, AFolderThatCannotBeFlushedFailsTheSave)
{
    Write(path_, "[DAVOK]\nA=1\n");
    failFsync = [](int fd) { return IsFolder(fd) ? EIO : 0; };
    EXPECT_EQ(WriteError(path_), "Unable to write to " + path_ + ": Input/output error");
    // A file system that cannot flush folders at all is no failure.
    failFsync = [](int fd) { return IsFolder(fd) ? EINVAL : 0; };
    EXPECT_EQ(WriteError(path_, "3"), "written");
    failFsync = nullptr;
    EXPECT_EQ(Read(path_), "[DAVOK]\nA=3\n");
}

// Between following the links and opening the old file, someone puts a link in its place:
// the open must not follow it, or the new file would be made from the file it names.
TEST_F(FileReplacementTest, ALinkPutInPlaceOfTheOldFileIsNotFollowed)
{
    Write(path_, "[DAVOK]\nA=1\n");
    const std::string secret = dir_ + "/secret";
    Write(secret, "[DAVOK]\nSecret=root's own\n");
    bool swapped = false;
    beforeOpen = [&](const char* path, int flags) {
        if (swapped || path != path_ || (flags & (O_CREAT | O_DIRECTORY)) != 0) return;
        swapped = true;
        ASSERT_EQ(::unlink(path_.c_str()), 0);
        ASSERT_EQ(::symlink(secret.c_str(), path_.c_str()), 0);
    };
    EXPECT_EQ(WriteError(path_), "Unable to write to " + path_ + ": Too many levels of symbolic links");
    beforeOpen = nullptr;
    EXPECT_TRUE(swapped);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path_)));
    EXPECT_EQ(Read(secret), "[DAVOK]\nSecret=root's own\n");
    EXPECT_EQ(Listing(dir_), (Names{"DAVOK.INI", "secret"}));
}

struct LinkCase {
    const char* Name;
    mode_t FolderMode;
    uid_t FolderOwner;
    uid_t LinkOwner;
    bool Followed;
};

// The kernel's rule for links in shared folders (fs.protected_symlinks): in a sticky folder
// that all may write, a link is followed only when it is the caller's or the folder owner's.
// As root, who may write anything: another user's link to root's private file must not
// replace that file.
TEST_F(FileReplacementTest, ALinkThatAnotherUserPlantedInASharedFolderIsNotFollowed)
{
    if (::geteuid() != 0) GTEST_SKIP() << "links of another user need root";
    const uid_t me = ::geteuid();
    // clang-format off
    const LinkCase cases[] = {
        {"another user's link in a sticky folder that all may write", 01777, me, kAnotherUser, false},
        {"the caller's own link there", 01777, me, me, true},
        {"the folder owner's link there", 01777, kAnotherUser, kAnotherUser, true},
        {"another user's link in a folder that is not sticky", 0777, me, kAnotherUser, true},
        {"another user's link in a sticky folder that others may not write", 01775, me, kAnotherUser, true},
    };
    // clang-format on
    const std::string secrets = dir_ + "/private";
    ASSERT_EQ(::mkdir(secrets.c_str(), 0700), 0);
    const std::string shared = dir_ + "/shared";
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string secret = secrets + "/shadow";
        Write(secret, "[DAVOK]\nA=1\n");
        ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
        ASSERT_EQ(::chown(shared.c_str(), c.FolderOwner, 0), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.FolderMode), 0);
        const std::string link = shared + "/page.ini";
        ASSERT_EQ(::symlink(secret.c_str(), link.c_str()), 0);
        ASSERT_EQ(::lchown(link.c_str(), c.LinkOwner, 0), 0);

        const std::string result = WriteError(link);
        if (c.Followed) {
            EXPECT_EQ(result, "written");
            EXPECT_EQ(Read(secret), "[DAVOK]\nA=2\n");
        } else {
            EXPECT_EQ(result, "Unable to write to " + link + ": a link owned by another user");
            EXPECT_EQ(Read(secret), "[DAVOK]\nA=1\n");
        }
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
        fs::remove_all(shared);
    }
}

// A writer killed part way leaves its temporary; the next writer removes it. Another user's
// temporary and names of another pattern stay.
TEST_F(FileReplacementTest, TemporariesOfKilledWritersAreRemovedByTheNextSave)
{
    Write(path_, "[DAVOK]\nA=1\n");
    constexpr int kKills = 5;
    for (int kill = 0; kill < kKills; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            FileReplacement file(path_);
            file.Write("[DAVOK]\nA=killed\n");
            ::raise(SIGKILL);
            ::_exit(1);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    }
    ASSERT_GT(Listing(dir_).size(), 1u) << "no killed writer left a temporary";

    Names kept = {"DAVOK.INI", ".DAVOK.INI.longer0000", ".OTHER.INI.abcd0000"};
    Write(dir_ + "/.DAVOK.INI.longer0000", "another pattern");
    Write(dir_ + "/.OTHER.INI.abcd0000", "another file's");
    if (::geteuid() == 0) {
        const std::string foreign = dir_ + "/.DAVOK.INI.other000";
        Write(foreign, "another user's");
        ASSERT_EQ(::chown(foreign.c_str(), kAnotherUser, kAnotherUser), 0);
        kept.push_back(".DAVOK.INI.other000");
    }
    std::sort(kept.begin(), kept.end());

    EXPECT_EQ(WriteError(path_), "written");
    EXPECT_EQ(Listing(dir_), kept);
    EXPECT_EQ(Read(path_), "[DAVOK]\nA=2\n");
}

// A writer that cannot list its folder goes without the folder's lock; a writer that has
// the lock (root, here) leaves its temporary alone, and the live writer's save goes through.
TEST_F(FileReplacementTest, ATemporaryThatALiveWriterHoldsStays)
{
    if (::geteuid() != 0) GTEST_SKIP() << "a writer of another user needs root";
    constexpr uid_t kNobody = 65534;
    ASSERT_EQ(::chown(dir_.c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(dir_.c_str(), 0300), 0);  // writable and searchable, but not listable
    int ready[2];
    int go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char byte = 0;
        bool saved = false;
        if (::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
            try {
                FileReplacement file(path_);
                file.Write("[DAVOK]\nA=nobody\n");
                saved = ::write(ready[1], "r", 1) == 1 && ::read(go[0], &byte, 1) == 1;
                file.Commit();
            } catch (const IoError&) {
                saved = false;
            }
        }
        ::_exit(saved ? 0 : 1);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    // Root lists the folder and takes its lock: it sees the live writer's temporary.
    EXPECT_EQ(WriteError(path_, "root"), "written");
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the live writer's save failed";
    EXPECT_EQ(Read(path_), "[DAVOK]\nA=nobody\n");
    ASSERT_EQ(::chmod(dir_.c_str(), 0755), 0);
    EXPECT_EQ(Listing(dir_), Names{"DAVOK.INI"});
    for (const int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
}

}  // namespace
}  // namespace platform
