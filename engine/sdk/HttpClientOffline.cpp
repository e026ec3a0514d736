// The HTTP of a build without network access (the browser build): nothing is sent, and each request says so.
#include "engine/sdk/HttpClient.h"

namespace engine::sdk {

HttpResponse HttpClient::Send(const HttpRequest&) {
    HttpResponse response;
    response.error = "this build has no network";
    return response;
}

bool HttpClient::NetworkAvailable() { return false; }

// Nothing is missing: the events are queued as everywhere else, and simply wait there.
std::string HttpClient::LibraryProblem() { return {}; }

}  // namespace engine::sdk
