// ~/.netrc: the user name and password for a host, as ftp and curl read them. A netrc
// that others may read or write is refused, as ssh refuses such a key.
#pragma once

#include <string>
#include <string_view>

namespace fetch {

struct Credentials {
    std::string User;
    std::string Password;
    std::string Source;  // where they came from, for messages: the netrc's path, or "the keyring"
};

enum class NetrcStatus { Found, NotFound, Refused };

// The entry of `host` in the netrc text `text` ("machine HOST login USER password PASS";
// a "default" entry counts when no machine matches). When `user` is not empty only an
// entry with that login counts. Tokens are separated by blanks, tabs and line breaks;
// "macdef" bodies are skipped.
bool FindNetrcEntry(std::string_view text, const std::string& host, const std::string& user,
                    Credentials& credentials);

// Reads the netrc at `path`: NotFound when it does not exist or has no entry for `host`;
// Refused, with the message in `message`, when its group or others have any permission
// on it or it is no regular file of the user's own.
NetrcStatus ReadNetrc(const std::string& path, const std::string& host, const std::string& user,
                      Credentials& credentials, std::string& message);

}  // namespace fetch
