#include "fetch/secret_store.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace fetch {
namespace {

constexpr const char* kSecretSoname = "libsecret-1.so.0";

// GLib's GError, as its header lays it out.
struct GErrorRecord {
    uint32_t Domain;
    int Code;
    char* Message;
};

struct SecretLibrary {
    const void* const* NetworkSchema = nullptr;  // SECRET_SCHEMA_COMPAT_NETWORK
    char* (*LookupSync)(const void* schema, void* cancellable, GErrorRecord** error, ...) = nullptr;
    void (*PasswordFree)(char* password) = nullptr;
    void (*ErrorFree)(GErrorRecord* error) = nullptr;
};

template <typename Pointer>
bool Bind(void* handle, const char* name, Pointer& pointer)
{
    pointer = reinterpret_cast<Pointer>(dlsym(handle, name));
    return pointer != nullptr;
}

const SecretLibrary* OpenSecret()
{
    static std::once_flag once;
    static SecretLibrary library;
    static bool ok = false;
    std::call_once(once, [] {
        void* handle = dlopen(kSecretSoname, RTLD_NOW | RTLD_LOCAL);
        if (!handle) return;
        // g_error_free comes from GLib, which libsecret links.
        ok = Bind(handle, "SECRET_SCHEMA_COMPAT_NETWORK", library.NetworkSchema) &&
             Bind(handle, "secret_password_lookup_sync", library.LookupSync) &&
             Bind(handle, "secret_password_free", library.PasswordFree) &&
             Bind(handle, "g_error_free", library.ErrorFree);
    });
    return ok ? &library : nullptr;
}

}  // namespace

std::string LookupNetworkPassword(const std::string& host, const std::string& protocol, const std::string& user,
                                  std::string& problem)
{
    // Without a session bus libsecret would try to start one; there is nobody to ask.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus || host.empty() || user.empty()) return {};
    const SecretLibrary* secret = OpenSecret();
    if (!secret) return {};
    GErrorRecord* error = nullptr;
    char* password = secret->LookupSync(*secret->NetworkSchema, nullptr, &error, "server", host.c_str(), "protocol",
                                        protocol.c_str(), "user", user.c_str(), static_cast<char*>(nullptr));
    if (error) {
        problem = std::string("The keyring could not be asked: ") + (error->Message ? error->Message : "unknown error");
        secret->ErrorFree(error);
    }
    if (!password) return {};
    std::string result(password);
    secret->PasswordFree(password);
    return result;
}

}  // namespace fetch
