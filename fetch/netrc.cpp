#include "fetch/netrc.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/io_error.h"
#include "platform/whole_file.h"

namespace fetch {
namespace {

// Larger than any netrc a person writes; a bigger file is no netrc.
constexpr std::size_t kMaxNetrcBytes = 1024 * 1024;

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The tokens of the netrc, a "macdef" body (up to an empty line) left out.
std::vector<std::string_view> Tokens(std::string_view text)
{
    std::vector<std::string_view> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsSeparator(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !IsSeparator(text[i])) ++i;
        if (i == start) break;
        tokens.push_back(text.substr(start, i - start));
        if (tokens.back() == "macdef") {
            tokens.pop_back();
            const std::size_t end = text.find("\n\n", i);
            i = end == std::string_view::npos ? text.size() : end + 2;
        }
    }
    return tokens;
}

}  // namespace

bool FindNetrcEntry(std::string_view text, const std::string& host, const std::string& user,
                    Credentials& credentials)
{
    const std::vector<std::string_view> tokens = Tokens(text);
    bool foundDefault = false;
    Credentials fallback;
    for (std::size_t i = 0; i < tokens.size();) {
        const bool machine = tokens[i] == "machine";
        if (!machine && tokens[i] != "default") {
            ++i;
            continue;
        }
        bool matches = !machine;
        if (machine) {
            if (i + 1 >= tokens.size()) break;
            matches = tokens[i + 1] == host;
            i += 2;
        } else {
            i += 1;
        }
        Credentials entry;
        while (i < tokens.size() && tokens[i] != "machine" && tokens[i] != "default") {
            if (i + 1 < tokens.size() && tokens[i] == "login") entry.User = std::string(tokens[i + 1]);
            else if (i + 1 < tokens.size() && tokens[i] == "password") entry.Password = std::string(tokens[i + 1]);
            i += tokens[i] == "login" || tokens[i] == "password" || tokens[i] == "account" ? 2 : 1;
        }
        if (!matches || (!user.empty() && entry.User != user)) continue;
        if (machine) {
            credentials = entry;
            return true;
        }
        if (!foundDefault) {
            fallback = entry;
            foundDefault = true;
        }
    }
    if (foundDefault) credentials = fallback;
    return foundDefault;
}

NetrcStatus ReadNetrc(const std::string& path, const std::string& host, const std::string& user,
                      Credentials& credentials, std::string& message)
{
    // A link is followed (dotfile managers make them); the file it names is checked.
    struct stat info {};
    if (stat(path.c_str(), &info) != 0) return NetrcStatus::NotFound;
    if (!S_ISREG(info.st_mode) || info.st_uid != geteuid()) {
        message = "Refused " + path + ": it is no file of the user's own";
        return NetrcStatus::Refused;
    }
    if ((info.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        message = "Refused " + path + ": others may read it (chmod 600 " + path + ")";
        return NetrcStatus::Refused;
    }
    std::string text;
    try {
        text = platform::ReadWholeFile(path, kMaxNetrcBytes);
    } catch (const platform::IoError& error) {
        message = "Refused " + path + ": " + error.what();
        return NetrcStatus::Refused;
    }
    if (!FindNetrcEntry(text, host, user, credentials)) return NetrcStatus::NotFound;
    credentials.Source = path;
    return NetrcStatus::Found;
}

}  // namespace fetch
