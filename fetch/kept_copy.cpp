#include "fetch/kept_copy.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "calc/limits.h"
#include "platform/file_replacement.h"
#include "platform/folders.h"
#include "platform/io_error.h"
#include "platform/whole_file.h"

namespace fetch {
namespace {

constexpr const char* kCopySuffix = ".ics";
constexpr const char* kRecordSuffix = ".fetched";
constexpr std::size_t kMaxRecordBytes = 64 * 1024;
constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

uint64_t Fnv1a(const std::string& text)
{
    uint64_t hash = kFnvOffset;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
    return hash;
}

std::string Hex(uint64_t value)
{
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string RecordPath(const std::string& folder, const std::string& url)
{
    return folder + "/" + Hex(Fnv1a(url)) + kRecordSuffix;
}

bool IsAbsolute(const char* path) { return path && path[0] == '/'; }

std::string DateText(calc::Date date)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.Year, date.Month, date.Day);
    return text;
}

bool ParseDateText(const std::string& text, calc::Date& date)
{
    int year = 0, month = 0, day = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &tail) != 3) return false;
    date = {static_cast<int16_t>(year), static_cast<int16_t>(month), static_cast<int16_t>(day)};
    return calc::IsValidDate(date);
}

void Replace(const std::string& path, const std::string& bytes)
{
    platform::FileReplacement file(path);
    file.Write(bytes);
    file.Commit();
}

// The record: one "key value" per line; the calendar file's size and hash tie it to the copy.
std::string RecordText(const KeptCopy& copy, const std::string& body)
{
    std::string text = "url " + copy.Url + "\n";
    if (!copy.ETag.empty()) text += "etag " + copy.ETag + "\n";
    if (!copy.LastModified.empty()) text += "last-modified " + copy.LastModified + "\n";
    if (!copy.Tag.empty()) text += "ctag " + copy.Tag + "\n";
    if (copy.HasPeriod) text += "from " + DateText(copy.From) + "\nto " + DateText(copy.To) + "\n";
    text += "size " + std::to_string(body.size()) + "\n";
    text += "hash " + Hex(Fnv1a(body)) + "\n";
    return text;
}

}  // namespace

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (IsAbsolute(home)) return home;
    const std::string fromDatabase = platform::PasswordDatabaseHome();
    return fromDatabase.empty() ? std::string("/") : fromDatabase;
}

std::string KeptCopyFolder()
{
    const char* cache = std::getenv("XDG_CACHE_HOME");
    if (IsAbsolute(cache)) return std::string(cache) + "/davok";
    std::string home = HomeFolder();
    if (home.size() > 1 && home.back() == '/') home.pop_back();
    return (home == "/" ? std::string() : home) + "/.cache/davok";
}

std::string KeptCopyPath(const std::string& folder, const std::string& url)
{
    return folder + "/" + Hex(Fnv1a(url)) + kCopySuffix;
}

std::optional<KeptCopy> ReadKeptCopy(const std::string& folder, const std::string& url)
{
    std::string record;
    std::string body;
    try {
        record = platform::ReadWholeFile(RecordPath(folder, url), kMaxRecordBytes);
        body = platform::ReadWholeFile(KeptCopyPath(folder, url), calc::kMaxCalendarFileBytes);
    } catch (const platform::IoError&) {
        return std::nullopt;
    }
    KeptCopy copy;
    std::string size, hash, from, to;
    std::istringstream lines(record);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t blank = line.find(' ');
        if (blank == std::string::npos) continue;
        const std::string key = line.substr(0, blank);
        const std::string value = line.substr(blank + 1);
        if (key == "url") copy.Url = value;
        else if (key == "etag") copy.ETag = value;
        else if (key == "last-modified") copy.LastModified = value;
        else if (key == "ctag") copy.Tag = value;
        else if (key == "from") from = value;
        else if (key == "to") to = value;
        else if (key == "size") size = value;
        else if (key == "hash") hash = value;
    }
    // The record is written with each new copy and touched by each 304.
    struct stat info {};
    if (stat(RecordPath(folder, url).c_str(), &info) != 0) return std::nullopt;
    copy.FetchedSeconds = info.st_mtime;
    // Another URL with the same hash, or a copy that is not the one recorded.
    if (copy.Url != url || size != std::to_string(body.size()) || hash != Hex(Fnv1a(body))) return std::nullopt;
    if (!from.empty() || !to.empty()) {
        if (!ParseDateText(from, copy.From) || !ParseDateText(to, copy.To)) return std::nullopt;
        copy.HasPeriod = true;
    }
    return copy;
}

void WriteKeptCopy(const std::string& folder, const KeptCopy& copy, const std::string& body)
{
    platform::MakeFolders(folder);
    Replace(KeptCopyPath(folder, copy.Url), body);
    Replace(RecordPath(folder, copy.Url), RecordText(copy, body));
}

void ConfirmKeptCopy(const std::string& folder, const std::string& url)
{
    // Only the time changes: the record's own, without writing the file again.
    if (utimensat(AT_FDCWD, RecordPath(folder, url).c_str(), nullptr, 0) != 0)
        throw platform::IoError("Unable to write to " + RecordPath(folder, url));
}

std::string AgeText(int64_t seconds, int64_t now)
{
    const int64_t age = now > seconds ? now - seconds : 0;
    const auto plural = [](int64_t n, const char* unit) {
        return std::to_string(n) + " " + unit + (n == 1 ? "" : "s");
    };
    constexpr int64_t kMinute = 60, kHour = 60 * kMinute, kDay = 24 * kHour;
    if (age < kMinute) return plural(age, "second");
    if (age < kHour) return plural(age / kMinute, "minute");
    if (age < kDay) return plural(age / kHour, "hour");
    return plural(age / kDay, "day");
}

}  // namespace fetch
