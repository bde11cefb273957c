// Reading a text file line by line, as text files written on Windows or Linux read alike:
// a line ends in LF or CR LF, and a UTF-8 byte-order mark before the first line is skipped.
#pragma once

#include <cstddef>
#include <fstream>
#include <string>

#include "platform/io_error.h"

namespace platform {

class TextFileReader {
public:
    // Opens `path`; raises IoError when it cannot be opened.
    explicit TextFileReader(const std::string& path);

    // Reads the next line into `line`, without its line end, keeping at most
    // `maxChars` UTF-8 characters and dropping the rest of the line. Returns false at
    // the end of the file. Raises IoError when the file cannot be read.
    bool ReadLine(std::string& line, std::size_t maxChars);

private:
    std::ifstream stream_;
    std::string path_;
};

}  // namespace platform
