/*
 * Holds the HTTP helpers that need no transport: describing a response in one line,
 * percent-encoding query text and checking an address before use. They work on strings alone, so
 * they behave the same with or without a network.
 */
#include "engine/sdk/HttpClient.h"

#include <cstdio>

namespace engine::sdk {

std::string HttpResponse::Describe() const {
    if (!error.empty()) return error;
    // Without a newline, find gives npos and the whole body is taken. Status 500 with a body of
    // two lines, "Bad query" and "more", gives "HTTP 500: Bad query".
    std::string firstLine = body.substr(0, body.find('\n'));
    if (firstLine.size() > 200) firstLine = firstLine.substr(0, 200) + "...";
    return "HTTP " + std::to_string(status) + (firstLine.empty() ? "" : ": " + firstLine);
}

std::string HttpClient::Escape(const std::string& text) {
    // Everything but the unreserved characters of an address is percent-encoded.
    std::string escaped;
    escaped.reserve(text.size());
    // Unsigned, so a byte above 127 prints as just two digits: the UTF-8 bytes C3 A9 become
    // %C3%A9, and a space becomes %20.
    for (const unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            escaped += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing zero.
            char code[4];
            std::snprintf(code, sizeof code, "%%%02X", c);
            escaped += code;
        }
    }
    return escaped;
}

std::string HttpClient::UrlProblem(const std::string& url) {
    const bool http = url.rfind("http://", 0) == 0, https = url.rfind("https://", 0) == 0;
    if (!http && !https) return "'" + url + "' is not an http:// or https:// address";
    const std::size_t hostStart = url.find("//") + 2;
    // Ends the host part at the first of these, so an @ in the path or query is not taken for
    // credentials.
    const std::size_t hostEnd = url.find_first_of("/?#", hostStart);
    const std::string authority = url.substr(hostStart, hostEnd == std::string::npos ? std::string::npos : hostEnd - hostStart);
    if (authority.empty()) return "'" + url + "' names no host";
    // A password in an address ends up in logs and shell histories: it comes from the environment instead.
    if (authority.find('@') != std::string::npos) return "the address carries credentials; give the user in the settings and the password in the environment";
    return {};
}

}  // namespace engine::sdk
