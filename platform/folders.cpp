#include "platform/folders.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
namespace {

constexpr mode_t kPrivateFolder = S_IRWXU;
constexpr std::size_t kCopyBlockBytes = 64 * 1024;

[[noreturn]] void RaiseUnableToWrite(const std::string& path, int error)
{
    throw IoError("Unable to write to " + path + ": " + std::strerror(error));
}

class FileHandle {
public:
    explicit FileHandle(int fd) : fd_(fd) {}
    ~FileHandle()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    int Get() const { return fd_; }
    // Closes the file and tells whether everything written reached it.
    bool Close()
    {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool WriteAll(int fd, const char* bytes, std::size_t count)
{
    while (count > 0) {
        const ssize_t wrote = ::write(fd, bytes, count);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes += wrote;
        count -= static_cast<std::size_t>(wrote);
    }
    return true;
}

// Copies what is left of `from` into `to`. False when either fails.
bool CopyContents(int from, int to)
{
    std::vector<char> buffer(kCopyBlockBytes);
    for (;;) {
        const ssize_t got = ::read(from, buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return false;
        if (got == 0) return true;
        if (!WriteAll(to, buffer.data(), static_cast<std::size_t>(got))) return false;
    }
}

}  // namespace

FolderAccess AccessOf(const std::string& dir)
{
    struct stat info {};
    if (::stat(dir.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return {};
    return {info.st_uid == ::geteuid(), ::faccessat(AT_FDCWD, dir.c_str(), W_OK | X_OK, AT_EACCESS) == 0};
}

Trust TrustOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return Trust::Missing;
    if (info.st_uid != ::geteuid() && info.st_uid != 0) return Trust::OwnedByAnother;
    if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) return Trust::OthersMayWrite;
    return Trust::Trusted;
}

std::string CanonicalPath(const std::string& path)
{
    char* resolved = ::realpath(path.c_str(), nullptr);
    if (!resolved) return path;
    std::string result(resolved);
    std::free(resolved);
    return result;
}

bool Exists(const std::string& path)
{
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

std::string PasswordDatabaseHome()
{
    const long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    struct passwd entry {};
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir)
        return {};
    return found->pw_dir;
}

void MakeFolders(const std::string& dir)
{
    if (dir.empty()) RaiseUnableToWrite(dir, ENOENT);
    // Each folder on the way, from the top: "/a", "/a/b", ... "/a/b/c".
    for (std::size_t end = dir.find('/', 1);; end = dir.find('/', end + 1)) {
        const std::string folder = dir.substr(0, end);
        if (!folder.empty() && folder.back() != '/') {
            if (::mkdir(folder.c_str(), kPrivateFolder) == 0) {
                // The umask may have taken the owner's bits away.
                if (::chmod(folder.c_str(), kPrivateFolder) != 0) RaiseUnableToWrite(dir, errno);
            } else if (errno != EEXIST) {
                RaiseUnableToWrite(dir, errno);
            } else if (!IsFolder(folder)) {
                RaiseUnableToWrite(dir, ENOTDIR);
            }
        }
        if (end == std::string::npos) break;
    }
}

void CopyFileIfMissing(const std::string& from, const std::string& to)
{
    if (Exists(to)) return;
    FileHandle source(::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (source.Get() < 0 || ::fstat(source.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return;

    std::string temporary = to + ".XXXXXX";
    FileHandle copy(::mkostemp(temporary.data(), O_CLOEXEC));
    if (copy.Get() < 0) RaiseUnableToWrite(to, errno);
    errno = 0;
    const bool written = CopyContents(source.Get(), copy.Get()) && ::fsync(copy.Get()) == 0;
    const bool closed = written && copy.Close();
    // A link never replaces a file that the user made meanwhile; a file system without
    // links gets the copy by a rename.
    const bool placed = written && closed
                        && (::link(temporary.c_str(), to.c_str()) == 0 || errno == EEXIST
                            || (!Exists(to) && ::rename(temporary.c_str(), to.c_str()) == 0));
    const int error = errno != 0 ? errno : EIO;
    ::unlink(temporary.c_str());
    if (!placed) RaiseUnableToWrite(to, error);
}

}  // namespace platform
