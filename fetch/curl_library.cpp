#include "fetch/curl_library.h"

#include <dlfcn.h>

#include <mutex>

namespace fetch {
namespace {

// The soname of Debian's libcurl4 (built on OpenSSL).
constexpr const char* kCurlSoname = "libcurl.so.4";

template <typename Function>
bool Bind(void* handle, const char* name, Function& function)
{
    function = reinterpret_cast<Function>(dlsym(handle, name));
    return function != nullptr;
}

struct Loaded {
    CurlLibrary Library{};
    std::string Error;
    bool Ok = false;
};

Loaded Load()
{
    Loaded loaded;
    void* handle = dlopen(kCurlSoname, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        loaded.Error = std::string("cannot load ") + kCurlSoname + ": " + (why ? why : "unknown error");
        return loaded;
    }
    CurlLibrary& c = loaded.Library;
    CURLcode (*globalInit)(long) = nullptr;
    const bool bound = Bind(handle, "curl_global_init", globalInit) && Bind(handle, "curl_easy_init", c.EasyInit) &&
                       Bind(handle, "curl_easy_setopt", c.EasySetopt) &&
                       Bind(handle, "curl_easy_perform", c.EasyPerform) &&
                       Bind(handle, "curl_easy_getinfo", c.EasyGetinfo) &&
                       Bind(handle, "curl_easy_cleanup", c.EasyCleanup) &&
                       Bind(handle, "curl_easy_strerror", c.EasyStrerror) &&
                       Bind(handle, "curl_slist_append", c.SlistAppend) &&
                       Bind(handle, "curl_slist_free_all", c.SlistFreeAll);
    if (!bound) {
        loaded.Error = std::string(kCurlSoname) + " lacks a function DAVOK uses";
        return loaded;
    }
    if (globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        loaded.Error = std::string(kCurlSoname) + " cannot be initialised";
        return loaded;
    }
    loaded.Ok = true;
    return loaded;
}

}  // namespace

const CurlLibrary* OpenCurl(std::string& error)
{
    // Initialised once and never closed: curl_global_init is not to be run twice, nor
    // beside other threads' fetches.
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = Load(); });
    if (!loaded.Ok) {
        error = loaded.Error;
        return nullptr;
    }
    return &loaded.Library;
}

}  // namespace fetch
