/*
 * Runs a real database server as a child process and talks to it over HTTP. The constructor picks
 * a port, writes the two configuration files, starts the program and polls it until it answers, so
 * a constructed object is ready for Query. The data, the configuration and the log share one
 * temporary directory, which has to outlive the process.
 */
#include "support/ClickHouseServer.h"

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "engine/sdk/HttpClient.h"

namespace testsupport {
namespace {

// Every path lies under the temporary directory, so servers of different tests share no data. The
// users_config name is relative and is found beside config.xml.
std::string ServerConfig(const TempDir& dir, int port) {
    const std::string root = dir.str();
    return "<?xml version=\"1.0\"?>\n<yandex>\n"
           "  <logger><level>warning</level><console>1</console></logger>\n"
           "  <listen_host>127.0.0.1</listen_host>\n"
           "  <http_port>" + std::to_string(port) + "</http_port>\n"
           "  <path>" + root + "/data/</path>\n"
           "  <tmp_path>" + root + "/tmp/</tmp_path>\n"
           "  <user_files_path>" + root + "/user_files/</user_files_path>\n"
           "  <format_schema_path>" + root + "/format_schemas/</format_schema_path>\n"
           "  <users_config>users.xml</users_config>\n"
           "  <default_profile>default</default_profile>\n"
           "  <default_database>default</default_database>\n"
           "  <timezone>UTC</timezone>\n"
           "  <mark_cache_size>5368709</mark_cache_size>\n"
           "</yandex>\n";
}

constexpr const char* kUsers =
    "<?xml version=\"1.0\"?>\n<yandex>\n"
    "  <profiles><default></default></profiles>\n"
    "  <users><default><password></password><networks><ip>127.0.0.1</ip></networks>"
    "<profile>default</profile><quota>default</quota></default></users>\n"
    "  <quotas><default></default></quotas>\n"
    "</yandex>\n";

}  // namespace

std::optional<std::string> ClickHouseServer::Program() {
    // The first executable candidate wins, so /usr/sbin is preferred when both exist.
    for (const char* candidate : {"/usr/sbin/clickhouse-server", "/usr/bin/clickhouse-server"}) {
        if (access(candidate, X_OK) == 0) return std::string(candidate);
    }
    return std::nullopt;
}

ClickHouseServer::ClickHouseServer(const std::string& program) {
    port_ = FreeLoopbackPort();
    const std::string config = dir_.Write("config.xml", ServerConfig(dir_, port_));
    dir_.Write("users.xml", kUsers);
    process_ = std::make_unique<BackgroundProcess>(program, std::vector<std::string>{"--config-file=" + config},
                                                   (dir_ / "server.log").string());
    // At most 200 tries with 25 ms between them, about 5 s of sleeping plus the time the requests
    // take.
    for (int i = 0; i < 200; ++i) {
        engine::sdk::HttpRequest ping;
        ping.url = url() + "/ping";
        if (engine::sdk::HttpClient::Send(ping).ok()) return;
        // A server that has already exited will not answer, so the wait ends early and its log
        // goes into the error.
        if (!process_->running()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    // Throwing here skips this class's destructor, but process_ is still destroyed and stops the
    // child. It is declared after dir_, so it goes before the directory does.
    throw std::runtime_error("clickhouse-server did not start on port " + std::to_string(port_) + ":\n" + Log());
}

ClickHouseServer::~ClickHouseServer() { process_->Stop(SIGTERM); }

std::string ClickHouseServer::Query(const std::string& sql) const {
    engine::sdk::HttpRequest request;
    request.method = "POST";
    request.url = url() + "/";
    request.body = sql;
    const engine::sdk::HttpResponse response = engine::sdk::HttpClient::Send(request);
    if (!response.ok()) throw std::runtime_error("query failed: " + sql + "\n" + response.Describe());
    return response.body;
}

// Reads the file afresh on each call, so it shows what the server has written so far.
std::string ClickHouseServer::Log() const {
    std::ifstream in(dir_ / "server.log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace testsupport
