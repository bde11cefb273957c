#include "platform/text_file.h"

#include "platform/text.h"

namespace platform {

TextFileReader::TextFileReader(const std::string& path) : stream_(path, std::ios::binary), path_(path)
{
    if (!stream_) throw IoError("Unable to open " + path);
    char head[3] = {};
    stream_.read(head, 3);
    const bool bom = stream_.gcount() == 3 && head[0] == '\xEF' && head[1] == '\xBB' && head[2] == '\xBF';
    if (!bom) {
        stream_.clear();
        stream_.seekg(0);
    }
    if (stream_.bad()) throw IoError("Unable to read " + path);
}

bool TextFileReader::ReadLine(std::string& line, std::size_t maxChars)
{
    line.clear();
    std::size_t chars = 0;
    bool sawAny = false;
    bool dropping = false;  // past maxChars: the rest of the line is skipped
    int next;
    while ((next = stream_.get()) != std::char_traits<char>::eof()) {
        sawAny = true;
        const char c = static_cast<char>(next);
        if (c == '\n') break;
        if (!IsUtf8Continuation(c) && !dropping) {
            dropping = chars == maxChars;
            ++chars;
        }
        if (!dropping) line.push_back(c);
    }
    if (stream_.bad()) throw IoError("Unable to read " + path_);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return sawAny;
}

}  // namespace platform
