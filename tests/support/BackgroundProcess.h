#pragma once
#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace testsupport {

// A program started without waiting for it (a server, a game to be killed mid-run). Its standard output and
// error go to `logFile`. Stopped with SIGTERM (then SIGKILL) when the object goes, if still running.
class BackgroundProcess {
public:
    BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                      const std::string& logFile);
    ~BackgroundProcess();
    BackgroundProcess(const BackgroundProcess&) = delete;
    BackgroundProcess& operator=(const BackgroundProcess&) = delete;

    bool running();
    void Signal(int signal);
    // Waits for the end, SIGKILLing after `patience`; the exit code (128 + signal when killed by one).
    int Stop(int signal, std::chrono::milliseconds patience = std::chrono::milliseconds(5000));
    // Waits for it to end by itself.
    int Wait(std::chrono::milliseconds patience);

private:
    pid_t pid_ = -1;
    int status_ = -1;
};

// A loopback TCP port nobody listens on at the moment of asking.
int FreeLoopbackPort();

}  // namespace testsupport
