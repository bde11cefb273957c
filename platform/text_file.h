// Reading a text file line by line, as text files written on Windows or Linux read alike:
// a line ends in LF or CR LF, and a UTF-8 byte-order mark before the first line is skipped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_handle.h"
#include "platform/io_error.h"

namespace platform {

class TextFileReader {
public:
    // Opens `path`; raises IoError when it cannot be opened or is not a regular file. A FIFO,
    // a device or a folder counts as unreadable: the open never waits for a FIFO's writer,
    // and nothing endless such as /dev/zero is read.
    explicit TextFileReader(const std::string& path);

    // Reads the next line into `line`, without its line end, keeping at most
    // `maxChars` UTF-8 characters and dropping the rest of the line. Returns false at
    // the end of the file. Raises IoError when the file cannot be read.
    bool ReadLine(std::string& line, std::size_t maxChars);

    // The size of the file when it was opened, in bytes.
    std::uint64_t Size() const { return size_; }

private:
    // Reads the next block; false at the end of the file.
    bool Fill();
    // The next byte, or -1 at the end of the file.
    int Next();

    FileHandle file_;
    std::string path_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t size_ = 0;
};

}  // namespace platform
