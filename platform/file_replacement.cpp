#include "platform/file_replacement.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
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

// Whether the kernel's rule for links in shared folders (fs.protected_symlinks) forbids
// following the link `path` with the status `link`: in a sticky folder that everyone may
// write, such as /tmp, only a link of the caller's own or of the folder's owner is followed.
// The links are followed here and not by the kernel, so the rule is applied here too.
bool IsPlantedLink(const std::string& path, const struct stat& link)
{
    const std::string folder = FolderOf(path).empty() ? std::string(".") : FolderOf(path);
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return false;
    const mode_t shared = S_ISVTX | S_IWOTH;
    return (info.st_mode & shared) == shared && link.st_uid != ::geteuid() && link.st_uid != info.st_uid;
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

constexpr std::size_t kSuffixLength = 8;
constexpr char kSuffixDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";

// Whether `name` is `prefix` and a suffix that RandomSuffix could make.
bool IsTemporaryName(const std::string& name, const std::string& prefix)
{
    return name.size() == prefix.size() + kSuffixLength && name.compare(0, prefix.size(), prefix) == 0 &&
           name.find_first_not_of(kSuffixDigits, prefix.size()) == std::string::npos;
}

std::string RandomSuffix()
{
    std::uint64_t bits = 0;
    if (::getrandom(&bits, sizeof bits, 0) != sizeof bits) {
        bits = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
               (static_cast<std::uint64_t>(::getpid()) << 32);
    }
    std::string suffix;
    for (std::size_t i = 0; i < kSuffixLength; ++i, bits /= 36) suffix += kSuffixDigits[bits % 36];
    return suffix;
}

}  // namespace

// `path_` with the links of its last part followed. A link to nothing gives the path that
// it names, where the file is then created.
std::string FileReplacement::FollowLinks() const
{
    std::string path = path_;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
        if (IsPlantedLink(path, info)) Fail("a link owned by another user");
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length < 0) Fail(errno);
        if (length == 0 || static_cast<std::size_t>(length) >= sizeof target) Fail(ENAMETOOLONG);
        std::string next(target, static_cast<std::size_t>(length));
        path = next.front() == '/' ? next : FolderOf(path) + next;
    }
    Fail(ELOOP);
}

FileReplacement::FileReplacement(const std::string& path) : path_(path)
{
    target_ = FollowLinks();
    if (NameOf(target_).empty()) Fail(EISDIR);
    const std::string folder = FolderOf(target_).empty() ? std::string(".") : FolderOf(target_);

    struct stat folderInfo {};
    if (::stat(folder.c_str(), &folderInfo) != 0) Fail(errno);
    if (!S_ISDIR(folderInfo.st_mode)) Fail(ENOTDIR);
    if ((folderInfo.st_mode & kAnyWriteBit) == 0) Fail(EACCES);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) Fail(errno);
    // A folder that may be written but not listed cannot be opened for its lock; its
    // writers then go without one.
    folder_ = FileHandle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder_.IsOpen() && !LockFolder(folder_.Get())) Fail("another program keeps writing in its folder");

    // Opened only once the lock is held, so that the old file is the last one written. The
    // open does not wait for a FIFO's writer, and a link put in place meanwhile fails it.
    old_ = FileHandle(::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!old_.IsOpen() && errno != ENOENT) Fail(errno);
    if (old_.IsOpen()) {
        struct stat info {};
        if (::fstat(old_.Get(), &info) != 0) Fail(errno);
        if (S_ISDIR(info.st_mode)) Fail(EISDIR);
        if (!S_ISREG(info.st_mode)) Fail("not a regular file");
        if ((info.st_mode & kAnyWriteBit) == 0) Fail(EACCES);
        if (::access(target_.c_str(), W_OK) != 0) Fail(errno);
        const int flags = ::fcntl(old_.Get(), F_GETFL);
        if (flags < 0 || ::fcntl(old_.Get(), F_SETFL, flags & ~O_NONBLOCK) != 0) Fail(errno);
    }

    if (folder_.IsOpen()) RemoveStaleTemporaries();
    // O_EXCL makes a name of its own and never follows a link that someone has put there.
    const std::string prefix = FolderOf(target_) + TemporaryPrefix();
    int error = EEXIST;
    for (int attempt = 0; !new_.IsOpen() && attempt < kNameAttempts && error == EEXIST; ++attempt) {
        const std::string name = prefix + RandomSuffix();
        new_ = FileHandle(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (new_.IsOpen()) temporary_ = name;
        else error = errno;
    }
    if (!new_.IsOpen()) Fail(error);
}

// The temporaries of this file's name that writers killed part way left behind. A writer
// holds the folder's lock, an advisory lock that ends with its process, for as long as its
// temporary exists, so one found under the lock is no live writer's. A writer goes without
// the lock only in a folder that it may not list, where a writer of the same user cannot
// list it either; so only the user's own temporaries are removed.
void FileReplacement::RemoveStaleTemporaries() const
{
    const int folder = ::dup(folder_.Get());
    if (folder < 0) return;
    DIR* entries = ::fdopendir(folder);
    if (!entries) {
        ::close(folder);
        return;
    }
    const std::string prefix = TemporaryPrefix();
    while (const dirent* entry = ::readdir(entries)) {
        const std::string name = entry->d_name;
        struct stat info {};
        if (IsTemporaryName(name, prefix) && ::fstatat(folder, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(info.st_mode) && info.st_uid == ::geteuid())
            ::unlinkat(folder, name.c_str(), 0);
    }
    ::closedir(entries);
}

std::string FileReplacement::TemporaryPrefix() const { return "." + NameOf(target_) + "."; }

// The members close the files afterwards, the folder last, which releases the lock.
FileReplacement::~FileReplacement()
{
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void FileReplacement::Fail(const std::string& cause) const
{
    throw IoError("Unable to write to " + path_ + ": " + cause);
}

void FileReplacement::Fail(int error) const { Fail(std::string(std::strerror(error))); }

void FileReplacement::Write(std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(new_.Get(), bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote < 0) Fail(errno);
        if (wrote == 0) Fail(ENOSPC);
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

void FileReplacement::Commit()
{
    if (temporary_.empty()) throw std::logic_error("FileReplacement committed twice");
    if (old_.IsOpen()) {
        struct stat info {};
        struct stat mine {};
        if (::fstat(old_.Get(), &info) != 0 || ::fstat(new_.Get(), &mine) != 0) Fail(errno);
        // The owner first: a change of owner clears the set-user-ID and set-group-ID bits.
        if ((info.st_uid != mine.st_uid || info.st_gid != mine.st_gid) &&
            ::fchown(new_.Get(), info.st_uid, info.st_gid) != 0)
            Fail(errno);
        if (::fchmod(new_.Get(), info.st_mode & 07777) != 0) Fail(errno);
    }
    if (::fsync(new_.Get()) != 0) Fail(errno);
    if (!new_.Close()) Fail(errno);
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(errno);
    temporary_.clear();
    // The rename itself reaches the disk with the folder; until then a crash may bring the
    // old file back. A file system that cannot sync folders says EINVAL and has nothing to do.
    if (folder_.IsOpen() && ::fsync(folder_.Get()) != 0 && errno != EINVAL) Fail(errno);
}

}  // namespace platform
