#include "platform/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <stdexcept>
#include <thread>

namespace platform {
namespace {

// As many links as the kernel itself follows in one path before it gives up with ELOOP.
constexpr int kMaxLinkHops = 40;
constexpr int kNameAttempts = 100;
constexpr auto kLockPoll = std::chrono::milliseconds(10);
constexpr mode_t kAnyWriteBit = S_IWUSR | S_IWGRP | S_IWOTH;

// The folder part of `path` with its final "/", or "" for a name in the current folder.
std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// `path` with the links of its last part followed, or "" for a loop or an unreadable link.
// A link to nothing gives the path that it names, where the file is then created.
std::string FollowLinks(std::string path)
{
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<std::size_t>(length) >= sizeof target) return {};
        std::string next(target, static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : FolderOf(path) + next;
    }
    return {};
}

// Waits for the folder's lock, polling so that a writer that hangs cannot hang this one.
bool LockFolder(int folder)
{
    const auto deadline =
        std::chrono::steady_clock::now() + std::chrono::milliseconds(FileReplacement::kLockWaitMilliseconds);
    while (::flock(folder, LOCK_EX | LOCK_NB) != 0) {
        if (errno != EWOULDBLOCK && errno != EINTR) return false;
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kLockPoll);
    }
    return true;
}

std::string RandomSuffix()
{
    static constexpr char kDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != sizeof bits) {
        bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<std::uint64_t>(::getpid()) << 32);
    }
    std::string suffix;
    for (int i = 0; i < 8; ++i, bits /= 36) suffix += kDigits[bits % 36];
    return suffix;
}

}  // namespace

FileReplacement::FileReplacement(const std::string& path) : path_(path), target_(FollowLinks(path))
{
    if (target_.empty() || NameOf(target_).empty()) Fail();
    const std::string folder = FolderOf(target_).empty() ? std::string(".") : FolderOf(target_);

    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0 || !S_ISDIR(folderInfo.st_mode)) Fail();
    if ((folderInfo.st_mode & kAnyWriteBit) == 0 || ::access(folder.c_str(), W_OK | X_OK) != 0) Fail();
    // A folder that may be written but not listed cannot be opened for its lock; its
    // writers then go without one.
    folder_ = FileHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder_.IsOpen() && !LockFolder(folder_.Get())) Fail();

    // Opened only once the lock is held, so that the old file is the last one written. The
    // open does not wait for a FIFO's writer, and a link put in place meanwhile fails it.
    old_ = FileHandle(::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!old_.IsOpen() && errno != ENOENT) Fail();
    if (old_.IsOpen()) {
        struct stat info {};
        if (::fstat(old_.Get(), &info) != 0 || !S_ISREG(info.st_mode)) Fail();
        if ((info.st_mode & kAnyWriteBit) == 0 || ::access(target_.c_str(), W_OK) != 0) Fail();
        const int flags = ::fcntl(old_.Get(), F_GETFL);
        if (flags < 0 || ::fcntl(old_.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) Fail();
    }

    // O_EXCL makes a name of its own and never follows a link that someone has put there.
    const std::string prefix = FolderOf(target_) + "." + NameOf(target_) + ".";
    for (int attempt = 0; !new_.IsOpen() && attempt < kNameAttempts; ++attempt) {
        const std::string name = prefix + RandomSuffix();
        new_ = FileHandle(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (new_.IsOpen()) temporary_ = name;
        else if (errno != EEXIST) break;
    }
    if (!new_.IsOpen()) Fail();
}

// The members close the files afterwards, the folder last, which releases the lock.
FileReplacement::~FileReplacement()
{
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void FileReplacement::Fail() const { throw IoError("Unable to write to " + path_); }

void FileReplacement::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(new_.Get(), bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) Fail();
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

void FileReplacement::Commit()
{
    if (temporary_.empty()) throw std::logic_error("FileReplacement committed twice");
    if (old_.IsOpen()) {
        struct stat info {};
        struct stat mine {};
        if (::fstat(old_.Get(), &info) != 0 || ::fstat(new_.Get(), &mine) != 0) Fail();
        // The owner first: a change of owner clears the set-user-ID and set-group-ID bits.
        if ((info.st_uid != mine.st_uid || info.st_gid != mine.st_gid) &&
            ::fchown(new_.Get(), info.st_uid, info.st_gid) != 0)
            Fail();
        if (::fchmod(new_.Get(), info.st_mode & 07777) != 0) Fail();
    }
    if (::fsync(new_.Get()) != 0 || !new_.Close()) Fail();
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail();
    temporary_.clear();
    // The rename itself reaches the disk with the folder.
    if (folder_.IsOpen()) ::fsync(folder_.Get());
}

}  // namespace platform
