#include "fetch/secret_store.h"

#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <mutex>

namespace fetch {
namespace {

constexpr const char* kSecretSoname = "libsecret-1.so.0";
// SECRET_SEARCH_ALL: every matching item, not only the first.
constexpr int kSearchAll = 1 << 1;

// GLib's GError and GList, as their headers lay them out.
struct GErrorRecord {
    uint32_t Domain;
    int Code;
    char* Message;
};
struct GListRecord {
    void* Data;
    GListRecord* Next;
    GListRecord* Previous;
};

struct SecretLibrary {
    const void* const* NetworkSchema = nullptr;  // SECRET_SCHEMA_COMPAT_NETWORK
    char* (*LookupSync)(const void* schema, void* cancellable, GErrorRecord** error, ...) = nullptr;
    GListRecord* (*SearchSync)(const void* schema, int flags, void* cancellable, GErrorRecord** error, ...) = nullptr;
    void* (*GetAttributes)(void* item) = nullptr;
    void* (*RetrieveSecretSync)(void* item, void* cancellable, GErrorRecord** error) = nullptr;
    const char* (*ValueGetText)(void* value) = nullptr;
    void (*ValueUnref)(void* value) = nullptr;
    void (*PasswordFree)(char* password) = nullptr;
    // GLib's, which libsecret links.
    void (*ErrorFree)(GErrorRecord* error) = nullptr;
    void* (*HashTableLookup)(void* table, const void* key) = nullptr;
    void (*HashTableUnref)(void* table) = nullptr;
    void (*ListFreeFull)(GListRecord* list, void (*free)(void*)) = nullptr;
    void (*ObjectUnref)(void* object) = nullptr;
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
        SecretLibrary& s = library;
        ok = Bind(handle, "SECRET_SCHEMA_COMPAT_NETWORK", s.NetworkSchema) &&
             Bind(handle, "secret_password_lookup_sync", s.LookupSync) &&
             Bind(handle, "secret_password_search_sync", s.SearchSync) &&
             Bind(handle, "secret_retrievable_get_attributes", s.GetAttributes) &&
             Bind(handle, "secret_retrievable_retrieve_secret_sync", s.RetrieveSecretSync) &&
             Bind(handle, "secret_value_get_text", s.ValueGetText) && Bind(handle, "secret_value_unref", s.ValueUnref) &&
             Bind(handle, "secret_password_free", s.PasswordFree) && Bind(handle, "g_error_free", s.ErrorFree) &&
             Bind(handle, "g_hash_table_lookup", s.HashTableLookup) &&
             Bind(handle, "g_hash_table_unref", s.HashTableUnref) && Bind(handle, "g_list_free_full", s.ListFreeFull) &&
             Bind(handle, "g_object_unref", s.ObjectUnref);
    });
    return ok ? &library : nullptr;
}

// Notes the message of `error` in `problem` and frees it.
void Take(const SecretLibrary& secret, GErrorRecord* error, std::string& problem)
{
    if (!error) return;
    problem = std::string("The keyring could not be asked: ") + (error->Message ? error->Message : "unknown error");
    secret.ErrorFree(error);
}

std::string LookupForUser(const SecretLibrary& secret, const std::string& host, const std::string& protocol,
                          const std::string& user, std::string& problem)
{
    GErrorRecord* error = nullptr;
    char* password = secret.LookupSync(*secret.NetworkSchema, nullptr, &error, "server", host.c_str(), "protocol",
                                       protocol.c_str(), "user", user.c_str(), static_cast<char*>(nullptr));
    Take(secret, error, problem);
    if (!password) return {};
    std::string result(password);
    secret.PasswordFree(password);
    return result;
}

std::string SearchForTheUser(const SecretLibrary& secret, const std::string& host, const std::string& protocol,
                             std::string& user, std::string& problem)
{
    GErrorRecord* error = nullptr;
    GListRecord* items = secret.SearchSync(*secret.NetworkSchema, kSearchAll, nullptr, &error, "server", host.c_str(),
                                           "protocol", protocol.c_str(), static_cast<char*>(nullptr));
    Take(secret, error, problem);
    if (!items) return {};
    std::string password;
    if (items->Next) {
        problem = "The keyring holds passwords of several users for " + host + "; name one in the URL";
    } else if (void* attributes = secret.GetAttributes(items->Data)) {
        const char* name = static_cast<const char*>(secret.HashTableLookup(attributes, "user"));
        const std::string found = name ? name : "";
        secret.HashTableUnref(attributes);
        void* value = found.empty() ? nullptr : secret.RetrieveSecretSync(items->Data, nullptr, &error);
        Take(secret, error, problem);
        if (value) {
            const char* text = secret.ValueGetText(value);
            if (text && *text) {
                password = text;
                user = found;
            }
            secret.ValueUnref(value);
        }
    }
    secret.ListFreeFull(items, secret.ObjectUnref);
    return password;
}

}  // namespace

std::string LookupNetworkPassword(const std::string& host, const std::string& protocol, std::string& user,
                                  std::string& problem)
{
    // Without a session bus libsecret would try to start one; there is nobody to ask.
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!bus || !*bus || host.empty()) return {};
    const SecretLibrary* secret = OpenSecret();
    if (!secret) return {};
    if (!user.empty()) return LookupForUser(*secret, host, protocol, user, problem);
    return SearchForTheUser(*secret, host, protocol, user, problem);
}

}  // namespace fetch
