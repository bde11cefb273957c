#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0) close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

[[noreturn]] void RaiseFailure(const char* what, const std::string& path)
{
    throw IoError(std::string(what) + path + ": " + std::strerror(errno));
}

std::string Megabytes(std::size_t bytes) { return std::to_string(bytes / (1024 * 1024)) + " MB"; }

}  // namespace

std::string ReadWholeFile(const std::string& path, std::size_t maxBytes)
{
    // Non-blocking, so that opening a FIFO without a writer returns at once.
    const FileDescriptor file(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.Get() < 0) RaiseFailure("Unable to open ", path);
    struct stat info {};
    if (fstat(file.Get(), &info) != 0) RaiseFailure("Unable to read ", path);
    if (!S_ISREG(info.st_mode)) throw IoError(path + " is not a regular file");
    if (info.st_size < 0 || static_cast<unsigned long long>(info.st_size) > maxBytes)
        throw IoError(path + " is larger than " + Megabytes(maxBytes));

    std::string contents;
    contents.reserve(static_cast<std::size_t>(info.st_size));
    // The file may grow while it is read, so the limit is checked on what arrives.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t got = read(file.Get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) RaiseFailure("Unable to read ", path);
        if (got == 0) break;
        if (static_cast<std::size_t>(got) > maxBytes - contents.size())
            throw IoError(path + " is larger than " + Megabytes(maxBytes));
        contents.append(buffer, static_cast<std::size_t>(got));
    }
    return contents;
}

}  // namespace platform
