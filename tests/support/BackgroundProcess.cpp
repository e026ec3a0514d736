/*
 * Starts a child process with fork and follows it by polling waitpid without blocking. Everything
 * goes through running(), which collects the child once it has ended, saves its exit status and
 * clears the pid, so that Wait and Stop can be called again afterwards and still give the saved
 * status.
 */
#include "support/BackgroundProcess.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <thread>

#include "support/RunProcess.h"

namespace testsupport {

BackgroundProcess::BackgroundProcess(const std::string& program, const std::vector<std::string>& arguments,
                                     const std::string& logFile) {
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        // Only the child runs this block. If the log cannot be opened, it keeps the parent's
        // output streams.
        int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (log >= 0) {
            dup2(log, STDOUT_FILENO);
            dup2(log, STDERR_FILENO);
            close(log);
        }
        ExecOrExit(program, arguments);
    }
}

BackgroundProcess::~BackgroundProcess() {
    if (running()) Stop(SIGTERM);
}

bool BackgroundProcess::running() {
    if (pid_ <= 0) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        // A child ended by SIGTERM (15) gives 143, as a shell would report it.
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        pid_ = -1;
        return false;
    }
    return true;
}

void BackgroundProcess::Signal(int signal) {
    // The guard matters: kill with pid -1 would signal every process the user may signal.
    if (pid_ > 0) kill(pid_, signal);
}

int BackgroundProcess::Wait(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // -1 means still running when patience ran out.
    return running() ? -1 : status_;
}

int BackgroundProcess::Stop(int signal, std::chrono::milliseconds patience) {
    if (!running()) return status_;
    Signal(signal);
    if (Wait(patience) < 0) {
        Signal(SIGKILL);
        Wait(std::chrono::milliseconds(5000));
    }
    return status_;
}

int FreeLoopbackPort() {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(fd);
        throw std::runtime_error("no free loopback port");
    }
    // Port 0 in the bind let the system choose, so the number has to be read back.
    socklen_t length = sizeof address;
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    close(fd);
    return ntohs(address.sin_port);
}

}  // namespace testsupport
