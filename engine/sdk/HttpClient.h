#pragma once
#include <atomic>
#include <chrono>
#include <string>
#include <vector>

namespace engine::sdk {

// One HTTP exchange, as the services need it: a GET of the remote configuration, a POST of an event batch.
struct HttpRequest {
    std::string method = "GET";  // "GET" or "POST"
    std::string url;
    std::string body;
    std::vector<std::string> headers;  // "Name: value"
    // HTTP basic authentication when the user is set. Never logged.
    std::string user;
    std::string password;
    std::chrono::milliseconds connectTimeout{2000};
    std::chrono::milliseconds totalTimeout{10000};
    // When set and it turns true, a transfer in flight gives up at once (the game is closing).
    const std::atomic<bool>* abort = nullptr;
};

struct HttpResponse {
    long status = 0;      // the HTTP status; 0 when no answer came
    std::string body;     // the answer's body (an error text from the server, for one)
    std::string error;    // empty when an answer came; else why none did
    bool ok() const { return error.empty() && status >= 200 && status < 300; }
    // One line for the log: the status and the first line of what the server said, or the transport error.
    std::string Describe() const;
};

// HTTP for the services. Blocking: the services call it from their own workers, never from a frame. The
// desktop build sends over libcurl (HttpClientCurl.cpp); the browser build has no network (HttpClientOffline.cpp),
// and every request there fails at once with the reason.
class HttpClient {
public:
    static HttpResponse Send(const HttpRequest& request);
    // Whether this build can send at all; without it, the services keep their defaults and their queue.
    static bool NetworkAvailable();
    // Empty when the HTTP library this build links can speak plain HTTP (and so reach the store); else why not.
    static std::string LibraryProblem();
    // Percent-encodes text for a URL's query string.
    static std::string Escape(const std::string& text);
    // Whether `url` is an http:// or https:// address without credentials in it; else why not.
    static std::string UrlProblem(const std::string& url);
};

}  // namespace engine::sdk
