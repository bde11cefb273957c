#include "platform/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <unordered_map>

#include "calc/limits.h"
#include "platform/file_handle.h"
#include "platform/file_replacement.h"
#include "platform/text.h"

namespace platform {
namespace {

using calc::kIniKeyNamesBlockBytes;
using calc::kMaxIniLineBytes;
using calc::kMaxTextLength;

constexpr std::size_t kBufferBytes = 64 * 1024;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A read error part way through a file. Readers take it as the end of the file; a
// rewrite gives up, since it could not keep the lines it did not get.
struct ReadFailure {
    int Error;
};

[[noreturn]] void RaiseWriteError(const std::string& path, const std::string& cause)
{
    throw IoError("Unable to write to " + path + ": " + cause);
}

constexpr char kNotText[] = "it is not UTF-8 text";

// Only a regular file is read: a directory, a device or a FIFO at the path would fail,
// stream forever or block. O_NONBLOCK keeps the open itself from waiting for a FIFO's
// writer; on a regular file it changes nothing. Anything else reads as a missing file.
FileHandle OpenForReading(const std::string& path)
{
    FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!file.IsOpen() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return FileHandle();
    return file;
}

struct Line {
    std::string Text;          // the first kMaxIniLineBytes bytes, without the line end
    std::uint64_t Start = 0;   // file offset of the first byte
    std::uint64_t End = 0;     // file offset after the line end
    // "\r\n", "\n", or for a last line without LF "\r" (a CR LF file cut after the CR) or empty.
    std::string_view Ending;
};

// Reads a file line by line in bounded memory, keeping the offsets of each line so that a
// rewrite can copy every other line as it stands.
class LineReader {
public:
    explicit LineReader(int fd) : fd_(fd), buffer_(kBufferBytes) {}

    // False at the end of the file; raises ReadFailure.
    bool Next(Line& line);

    // The first line's line end, for the lines that a rewrite adds; LF when there is none.
    std::string_view FirstEnding() const
    {
        if (firstEnding_.empty()) return "\n";
        return firstEnding_ == "\r" ? "\r\n" : firstEnding_;
    }
    // What ends the bytes read so far on a line end, for an addition at the end of the file.
    static std::string_view LineCompletion(std::string_view ending, std::string_view eol)
    {
        if (ending == "\r") return "\n";
        return ending.empty() ? eol : std::string_view();
    }
    // The line end of the last line read; "\n" when none is read yet.
    std::string_view LastEnding() const { return lastEnding_; }
    std::uint64_t Offset() const { return offset_; }

private:
    bool Fill();

    int fd_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uint64_t offset_ = 0;
    bool started_ = false;
    std::string_view lastEnding_ = "\n";
    std::string_view firstEnding_;
};

bool LineReader::Fill()
{
    pos_ = 0;
    end_ = 0;
    while (end_ < buffer_.size()) {
        const ssize_t got = ::read(fd_, buffer_.data() + end_, buffer_.size() - end_);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) throw ReadFailure{errno};
        if (got == 0) break;
        end_ += static_cast<std::size_t>(got);
    }
    return end_ > 0;
}

bool LineReader::Next(Line& line)
{
    const bool first = !started_;
    if (first) {
        started_ = true;
        if (Fill() && std::string_view(buffer_.data(), end_).substr(0, 3) == kByteOrderMark) {
            pos_ = kByteOrderMark.size();
            offset_ = kByteOrderMark.size();
        }
    }
    if (pos_ == end_ && !Fill()) return false;

    line.Text.clear();
    line.Start = offset_;
    line.Ending = {};
    std::uint64_t length = 0;
    char last = '\0';
    bool ended = false;
    while (!ended && (pos_ < end_ || Fill())) {
        const char* begin = buffer_.data() + pos_;
        const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', end_ - pos_));
        const std::size_t chunk = newline ? static_cast<std::size_t>(newline - begin) : end_ - pos_;
        // One byte beyond the limit is kept, so that a CR before the LF is told from text.
        line.Text.append(begin, std::min(chunk, kMaxIniLineBytes + 1 - line.Text.size()));
        if (chunk > 0) last = begin[chunk - 1];
        length += chunk;
        pos_ += chunk;
        offset_ += chunk;
        if (newline) {
            ++pos_;
            ++offset_;
            ended = true;
        }
    }
    // A CR before the end of the file is a line end whose LF was lost: it is no part of the
    // value, or TimeZone=5 CR would read as a malformed number.
    if (last == '\r') {
        line.Ending = ended ? "\r\n" : "\r";
        if (line.Text.size() == length) line.Text.pop_back();
    } else if (ended) {
        line.Ending = "\n";
    }
    if (line.Text.size() > kMaxIniLineBytes) line.Text.resize(kMaxIniLineBytes);
    line.End = offset_;
    lastEnding_ = line.Ending;
    if (first) firstEnding_ = line.Ending;
    return true;
}

bool IsQuote(char c) { return c == '"' || c == '\''; }

enum class LineKind { Other, Header, Entry };

struct ParsedLine {
    LineKind Kind = LineKind::Other;
    std::string_view Name;   // the section's name or the entry's key
    std::string_view Value;  // the entry's value as written, quotes included
};

ParsedLine ParseLine(std::string_view text)
{
    const std::string_view line = TrimBlanks(text);
    if (line.empty() || line.front() == ';') return {};
    if (line.front() == '[') {
        const std::size_t close = line.find(']');
        if (close == std::string_view::npos) return {};
        return {LineKind::Header, TrimBlanks(line.substr(1, close - 1)), {}};
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return {};
    const std::string_view key = TrimBlanks(line.substr(0, equals));
    if (key.empty()) return {};
    return {LineKind::Entry, key, TrimBlanks(line.substr(equals + 1))};
}

bool EnclosedInQuotes(std::string_view value)
{
    return value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
}

std::string ReadValue(std::string_view written)
{
    if (EnclosedInQuotes(written)) written = written.substr(1, written.size() - 2);
    return std::string(Utf8Prefix(written, kMaxTextLength));
}

// The form of `value` that ReadValue turns back into `value`.
std::string WrittenValue(std::string_view value)
{
    const bool quoted =
        !value.empty() && (IsBlank(value.front()) || IsBlank(value.back()) || EnclosedInQuotes(value));
    return quoted ? '"' + std::string(value) + '"' : std::string(value);
}

// Reads on to the first header of `section` and calls `visit(line, entry)` for each entry
// after it up to the next header, until `visit` returns false. Returns the header line, or
// nullopt when the file has no such section. An empty name matches no header.
template <typename Visit>
std::optional<Line> ScanSection(LineReader& reader, std::string_view section, Visit&& visit)
{
    Line line;
    bool found = false;
    while (!found && reader.Next(line)) {
        const ParsedLine parsed = ParseLine(line.Text);
        found = parsed.Kind == LineKind::Header && !section.empty() && EqualIgnoringCase(parsed.Name, section);
    }
    if (!found) return std::nullopt;
    Line header = line;
    while (reader.Next(line)) {
        const ParsedLine parsed = ParseLine(line.Text);
        if (parsed.Kind == LineKind::Header) break;
        if (parsed.Kind == LineKind::Entry && !visit(line, parsed)) break;
    }
    return header;
}

template <typename Visit>
void ReadSection(const std::string& path, std::string_view section, Visit&& visit)
{
    const FileHandle file = OpenForReading(path);
    if (!file.IsOpen()) return;
    LineReader reader(file.Get());
    try {
        ScanSection(reader, section, visit);
    } catch (const ReadFailure&) {
        // What was read before the error counts; the rest reads as missing.
    }
}

std::string FoldedName(std::string_view name)
{
    std::string folded(name.size(), '\0');
    std::transform(name.begin(), name.end(), folded.begin(),
                   [](char c) { return static_cast<char>(FoldAsciiCase(c)); });
    return folded;
}

// The rewrite: the bytes [At, SkipTo) of the old file give way to Insert.
struct Edit {
    std::uint64_t At = 0;
    std::uint64_t SkipTo = 0;
    std::string Insert;
};

Edit AppendSection(std::uint64_t fileEnd, std::string_view completion, const std::string& eol,
                   std::string_view section, const std::string& entry)
{
    return {fileEnd, fileEnd, std::string(completion) + '[' + std::string(section) + ']' + eol + entry + eol};
}

Edit PlanEdit(int fd, std::string_view section, std::string_view key, const std::string& entryValue)
{
    LineReader reader(fd);
    std::optional<Edit> replacement;
    std::optional<Line> lastEntry;
    const std::optional<Line> header = ScanSection(reader, section, [&](const Line& line, const ParsedLine& entry) {
        if (EqualIgnoringCase(entry.Name, key)) {
            // The key keeps the letter case that the file gives it, and the line its line end.
            const std::string replaced = std::string(entry.Name) + '=' + entryValue + std::string(line.Ending);
            replacement = Edit{line.Start, line.End, replaced};
            return false;
        }
        lastEntry = line;
        return true;
    });
    if (replacement) return *replacement;
    const std::string eol(reader.FirstEnding());
    const std::string entry = std::string(key) + '=' + entryValue;
    if (!header) {
        return AppendSection(reader.Offset(), LineReader::LineCompletion(reader.LastEnding(), eol), eol, section,
                             entry);
    }
    const Line& after = lastEntry ? *lastEntry : *header;
    return {after.End, after.End, std::string(LineReader::LineCompletion(after.Ending, eol)) + entry + eol};
}

bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
    return true;
}

// Copies up to `count` bytes from the current positions, through `text`; the number
// copied, or nullopt on an error.
std::optional<std::uint64_t> CopyBytes(int in, int out, std::uint64_t count, Utf8TextCheck& text)
{
    std::vector<char> buffer(kBufferBytes);
    std::uint64_t copied = 0;
    while (copied < count) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(buffer.size(), count - copied));
        const ssize_t got = ::read(in, buffer.data(), want);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        if (got == 0) break;
        const std::string_view bytes(buffer.data(), static_cast<std::size_t>(got));
        if (!text.Feed(bytes) || !WriteAll(out, bytes)) return std::nullopt;
        copied += static_cast<std::uint64_t>(got);
    }
    return copied;
}

bool Seek(int fd, std::uint64_t offset)
{
    const auto target = static_cast<off_t>(offset);
    return ::lseek(fd, target, SEEK_SET) == target;
}

// The old file's bytes, if any, with `edit` applied: nullopt, or why it failed. Fails on a
// file that is not UTF-8 text, such as a UTF-16 one, rather than mix two encodings in it.
std::optional<std::string> WriteEdited(int old, int out, const Edit& edit)
{
    Utf8TextCheck text;
    const auto failure = [&]() -> std::optional<std::string> {
        if (!text.Feed({})) return kNotText;
        return std::string(std::strerror(errno != 0 ? errno : EIO));
    };
    errno = 0;
    // A file that shrank since it was scanned would be mangled: give up instead.
    if (old >= 0 && (!Seek(old, 0) || CopyBytes(old, out, edit.At, text) != edit.At)) return failure();
    if (!text.Feed(edit.Insert) || !WriteAll(out, edit.Insert)) return failure();
    if (old >= 0) {
        if (!Seek(old, edit.SkipTo)) return failure();
        if (!CopyBytes(old, out, std::numeric_limits<std::uint64_t>::max(), text)) return failure();
    }
    if (!text.Complete()) return kNotText;
    return std::nullopt;
}

// A name that reading would not give back as it is: empty, with blanks at its ends, a key
// with "=" or opening like a comment or a header, a section name with "]".
void RequireName(std::string_view name, bool section)
{
    if (name.empty() || TrimBlanks(name) != name)
        throw std::invalid_argument("An INI section or key name cannot be empty or have blanks at its ends");
    const bool unreadable = section ? name.find(']') != std::string_view::npos
                                    : name.find('=') != std::string_view::npos || name.front() == ';' ||
                                          name.front() == '[';
    if (unreadable) throw std::invalid_argument("An INI name cannot hold what ends or marks a name");
}

void RequireOneLine(std::string_view text)
{
    if (text.find_first_of("\r\n") != std::string_view::npos)
        throw std::invalid_argument("An INI name or value cannot hold a line break");
    Utf8TextCheck check;
    if (!check.Feed(text) || !check.Complete())
        throw std::invalid_argument("An INI name or value must be UTF-8 text without zero bytes");
}

}  // namespace

std::vector<std::optional<std::string>> ReadIniStrings(const std::string& path, std::string_view section,
                                                       const std::vector<std::string>& keys)
{
    // The first value of each wanted key, by its folded name.
    std::unordered_map<std::string, std::optional<std::string>> values;
    for (const std::string& key : keys) values.emplace(FoldedName(key), std::nullopt);
    std::size_t missing = values.size();
    if (missing > 0) {
        ReadSection(path, section, [&](const Line&, const ParsedLine& entry) {
            const auto wanted = values.find(FoldedName(entry.Name));
            if (wanted != values.end() && !wanted->second) {
                wanted->second = ReadValue(entry.Value);
                --missing;
            }
            return missing > 0;
        });
    }
    std::vector<std::optional<std::string>> result;
    result.reserve(keys.size());
    for (const std::string& key : keys) result.push_back(values.at(FoldedName(key)));
    return result;
}

std::vector<std::string> ReadIniKeyNames(const std::string& path, std::string_view section)
{
    std::vector<std::string> names;
    std::size_t blockBytes = 0;
    ReadSection(path, section, [&](const Line&, const ParsedLine& entry) {
        blockBytes += entry.Name.size() + 1;
        if (blockBytes > kIniKeyNamesBlockBytes) return false;
        names.emplace_back(Utf8Prefix(entry.Name, kMaxTextLength));
        return true;
    });
    return names;
}

void WriteIniString(const std::string& path, std::string_view section, std::string_view key, std::string_view value)
{
    RequireName(section, true);
    RequireName(key, false);
    RequireOneLine(section);
    RequireOneLine(key);
    RequireOneLine(value);

    FileReplacement file(path);
    const std::string entryValue = WrittenValue(value);
    Edit edit;
    if (file.OldFile() < 0) {
        edit = AppendSection(0, "", "\n", section, std::string(key) + '=' + entryValue);
    } else {
        try {
            edit = PlanEdit(file.OldFile(), section, key, entryValue);
        } catch (const ReadFailure& failure) {
            RaiseWriteError(path, std::strerror(failure.Error));
        }
    }
    if (const auto cause = WriteEdited(file.OldFile(), file.NewFile(), edit)) RaiseWriteError(path, *cause);
    file.Commit();
}

}  // namespace platform
