#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "app/RunReport.h"
#include "engine/core/World.h"
#include "engine/platform/FrameLoop.h"
#include "engine/platform/Host.h"
#include "engine/prefs/DataDirectoryLock.h"

namespace crushwell {

// Exit codes of the app.
enum ExitCode { kExitDone = 0, kExitUsage = 2, kExitContent = 3, kExitSave = 4, kExitDisplay = 5 };

// One run of the game, from start-up to its end: what main() does, in a form tests can drive frame by frame.
// The host runs the frames through the platform's frame loop; the session decides when the run is over.
class GameSession : private engine::FrameListener {
public:
    // Starts the game as the options say; on failure returns nullptr with the exit code and a message.
    static std::unique_ptr<GameSession> Start(const Options& options, int& exitCode, std::string& error);
    ~GameSession() override;

    // Runs one frame; false once the run has reached its end (see exitReason()).
    bool Step();
    // Runs frames until the end, then Finish; returns the exit code. Where the platform runs the frames from its
    // own callback (a browser), this never returns and the session lives on for the callback.
    int Run();
    // Writes the report and the screenshot that the options ask for; returns the exit code.
    int Finish();

    engine::World& world() { return *world_; }
    const std::string& exitReason() const { return exitReason_; }
    int exitCode() const { return exitCode_; }
    const Options& options() const { return options_; }

private:
    GameSession() = default;
    bool Open(int& exitCode, std::string& error);
    bool OpenSave(int& exitCode, std::string& error);
    bool OpenServices(const std::filesystem::path& dataDirectory, int& exitCode, std::string& error);
    bool AddEngineSubsystems(int& exitCode, std::string& error);
    void QuitBeforeFrame() override;
    void FrameStarting() override;
    bool FrameDone(const engine::FrameTiming& timing) override;
    void End(std::string reason, int code);
    bool LimitReached();
    // A failed save write ends an otherwise good run with kExitSave, after saying so on the log.
    void ReportSaveFailures();
    engine::Value SaveContents() const;

    Options options_;
    // Declared first: the data directory stays locked until everything else, the save included, is gone.
    std::unique_ptr<engine::DataDirectoryLock> lock_;
    std::unique_ptr<engine::Host> host_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<engine::FrameLoop> loop_;
    RunReport report_;
    std::string exitReason_;
    int exitCode_ = kExitDone;
    long long frames_ = 0;
    // Taken as each frame starts, for its sample.
    std::uint64_t allocationsBefore_ = 0;
    std::uint64_t fracturesBefore_ = 0;
    bool inPlayBefore_ = false;
    bool startupFinishedBefore_ = false;
    bool startupFromScene_ = false;
};

// The whole app: parse, start, run, report. Output goes to the given streams.
int RunGame(const std::vector<std::string>& arguments);

}  // namespace crushwell
