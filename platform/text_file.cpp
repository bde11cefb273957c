#include "platform/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/text.h"

namespace platform {
namespace {

constexpr std::size_t kBufferBytes = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

}  // namespace

TextFileReader::TextFileReader(const std::string& path)
    : file_(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)), path_(path), buffer_(kBufferBytes)
{
    struct stat info {};
    if (!file_.IsOpen() || ::fstat(file_.Get(), &info) != 0)
        throw IoError("Unable to open " + path + ": " + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) throw IoError("Unable to open " + path + ": not a regular file");
    size_ = static_cast<std::uint64_t>(info.st_size);
    // A regular file gives the whole first block in one read, unless it is shorter.
    if (Fill() && std::string_view(buffer_.data(), end_).substr(0, kByteOrderMark.size()) == kByteOrderMark)
        pos_ = kByteOrderMark.size();
}

bool TextFileReader::Fill()
{
    ssize_t got;
    do {
        got = ::read(file_.Get(), buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) throw IoError("Unable to read " + path_ + ": " + std::strerror(errno));
    pos_ = 0;
    end_ = static_cast<std::size_t>(got);
    return got > 0;
}

int TextFileReader::Next()
{
    if (pos_ == end_ && !Fill()) return -1;
    return static_cast<unsigned char>(buffer_[pos_++]);
}

bool TextFileReader::ReadLine(std::string& line, std::size_t maxChars)
{
    line.clear();
    std::size_t chars = 0;
    bool sawAny = false;
    bool dropping = false;  // past maxChars: the rest of the line is skipped
    int next;
    while ((next = Next()) >= 0) {
        sawAny = true;
        const char c = static_cast<char>(next);
        if (c == '\n') break;
        if (!IsUtf8Continuation(c) && !dropping) {
            dropping = chars == maxChars;
            ++chars;
        }
        if (!dropping) line.push_back(c);
    }
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return sawAny;
}

}  // namespace platform
