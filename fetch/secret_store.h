// The network passwords of the Secret Service (GNOME Keyring, KWallet) through libsecret,
// which is opened only when a session bus is there to ask.
#pragma once

#include <string>

namespace fetch {

// The password that the keyring keeps for `user` at `host` over `protocol` ("https" or
// "http") in libsecret's network-password schema. Without a user, the one user whose
// password the keyring keeps for that server and protocol, which goes into `user`; none
// when it keeps several. Empty when there is no session bus, no libsecret, no Secret
// Service or no such password; `problem` gets a line when the Secret Service was asked
// and failed, or holds several users.
std::string LookupNetworkPassword(const std::string& host, const std::string& protocol, std::string& user,
                                  std::string& problem);

}  // namespace fetch
