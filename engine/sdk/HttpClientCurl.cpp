// The desktop build's HTTP: libcurl.
#include "engine/sdk/HttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace engine::sdk {
namespace {

void InitialiseCurlOnce() {
    // Not thread-safe in libcurl itself, so it happens once, whichever thread first sends.
    static std::once_flag once;
    // Threads that arrive during the first call wait here until the setup is done.
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// libcurl hands over the answer in pieces, so each is appended. Returning less than size * count
// would make it fail the transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Polled by libcurl during a transfer: 1 ends it with CURLE_ABORTED_BY_CALLBACK, which Send turns
// into its closing message. Without a flag the transfer runs on.
int CheckAbort(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* abort = static_cast<const std::atomic<bool>*>(flag);
    return abort != nullptr && abort->load() ? 1 : 0;
}

// Owns the transfer and its header list and frees both on every way out of Send. Pass it by
// reference, since a copy would free them a second time.
struct CurlHandle {
    CURL* curl = curl_easy_init();
    curl_slist* headers = nullptr;
    ~CurlHandle() {
        // Both calls accept null, so a failed start or an empty header list needs no special case.
        curl_slist_free_all(headers);
        curl_easy_cleanup(curl);
    }
};

// libcurl keeps pointers to the response body, the post data and the abort flag, not copies, so
// all three must outlive curl_easy_perform. A method other than "POST" goes out as a GET.
void Configure(CurlHandle& handle, const HttpRequest& request, std::string& body) {
    CURL* curl = handle.curl;
    curl_easy_setopt(curl, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // worker threads: no SIGALRM for name lookups
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, AppendBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    // Progress reports are off by default; without this line the abort flag would never be read.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, CheckAbort);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(request.abort));
    if (request.method == "POST") {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, request.body.data());
        // The explicit length lets the body contain zero bytes.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
    }
    if (!request.user.empty()) {
        curl_easy_setopt(curl, CURLOPT_HTTPAUTH, CURLAUTH_BASIC);
        curl_easy_setopt(curl, CURLOPT_USERNAME, request.user.c_str());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, request.password.c_str());
    }
    // Each append returns the head of the list, kept in the handle because libcurl reads it during
    // the transfer.
    for (const std::string& header : request.headers) handle.headers = curl_slist_append(handle.headers, header.c_str());
    if (handle.headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, handle.headers);
}

}  // namespace

HttpResponse HttpClient::Send(const HttpRequest& request) {
    InitialiseCurlOnce();
    HttpResponse response;
    CurlHandle handle;
    if (handle.curl == nullptr) {
        response.error = "the HTTP library could not start a transfer";
        return response;
    }
    Configure(handle, request, response.body);
    const CURLcode code = curl_easy_perform(handle.curl);
    // A 404 or 500 still gives CURLE_OK, so error covers only exchanges that did not complete;
    // ok() judges the status.
    if (code != CURLE_OK) {
        response.error = code == CURLE_ABORTED_BY_CALLBACK ? "stopped: the game is closing" : curl_easy_strerror(code);
        return response;
    }
    curl_easy_getinfo(handle.curl, CURLINFO_RESPONSE_CODE, &response.status);
    return response;
}

bool HttpClient::NetworkAvailable() { return true; }

std::string HttpClient::LibraryProblem() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (info == nullptr || info->protocols == nullptr) return "the HTTP library reports no protocols";
    for (const char* const* protocol = info->protocols; *protocol; ++protocol) {
        // An exact match: a library that lists only https does not pass.
        if (std::string(*protocol) == "http") return {};
    }
    return "the HTTP library cannot speak HTTP";
}

}  // namespace engine::sdk
