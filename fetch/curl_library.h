// libcurl, opened when the first calendar is fetched: the commands that fetch nothing
// (davok eval, holidays of local files) never load it or the TLS libraries behind it.
#pragma once

#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>

#include <string>

namespace fetch {

struct CurlLibrary {
    CURL* (*EasyInit)();
    CURLcode (*EasySetopt)(CURL*, CURLoption, ...);
    CURLcode (*EasyPerform)(CURL*);
    CURLcode (*EasyGetinfo)(CURL*, CURLINFO, ...);
    void (*EasyCleanup)(CURL*);
    const char* (*EasyStrerror)(CURLcode);
    curl_slist* (*SlistAppend)(curl_slist*, const char*);
    void (*SlistFreeAll)(curl_slist*);
};

// libcurl, initialised once for the whole process; nullptr, with the reason in `error`,
// when it cannot be loaded.
const CurlLibrary* OpenCurl(std::string& error);

}  // namespace fetch
