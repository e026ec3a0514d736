#pragma once
#include <memory>
#include <optional>
#include <string>

#include "support/BackgroundProcess.h"
#include "support/TempDir.h"

namespace testsupport {

// A throwaway ClickHouse server for one test: Debian's clickhouse-server on a free loopback HTTP port, its
// data, configuration and log in a temporary directory, stopped at the end.
class ClickHouseServer {
public:
    // The server program, when it is installed.
    static std::optional<std::string> Program();

    // Starts the server and waits until it answers; throws when it does not within a few seconds.
    explicit ClickHouseServer(const std::string& program);
    ~ClickHouseServer();

    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    // Runs a statement; throws with the server's message when it fails. The answer's text.
    std::string Query(const std::string& sql) const;
    // The server's log, for a failure message.
    std::string Log() const;

private:
    TempDir dir_;
    int port_ = 0;
    std::unique_ptr<BackgroundProcess> process_;
};

}  // namespace testsupport
