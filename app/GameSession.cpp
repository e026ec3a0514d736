/*
 * Takes one run of the game from parsed options to an exit code. Start opens the save, services,
 * host, world and first scene in turn, and the first step to fail sets the exit code and message.
 * After that the frame loop reports to FrameStarting and FrameDone, which measure each frame and
 * decide whether it was the last. End fixes the reason and code once, and Finish turns them into
 * the report and final code. Settings, statistics, services and the save are process-wide, so two
 * sessions must not overlap.
 */
#include "app/GameSession.h"

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "app/AdvertRules.h"
#include "app/AutoDriver.h"
#include "app/AutoPlayer.h"
#include "app/CityBuilderRule.h"
#include "app/ProgressionRules.h"
#include "app/GameComposition.h"
#include "app/OutputPathCheck.h"
#include "app/PageStatus.h"
#include "app/SaveFailureNotice.h"
#include "app/StuckLevelRule.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AllocationCounter.h"
#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/RunStats.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Value.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/WebPage.h"
#include "engine/prefs/DataDirectory.h"
#include "engine/prefs/DataDirectoryLock.h"
#include "engine/prefs/Prefs.h"
#include "engine/prefs/SaveWriteFailures.h"
#include "engine/prefs/SqliteSettingsStore.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/AdNetwork.h"
#include "engine/sdk/SdkFrameHook.h"
#include "engine/sdk/Services.h"
#include "engine/tween/TweenSystem.h"
#include "frame/Configurations/Configs.h"
#include "frame/DevSettings.h"

namespace crushwell {
namespace {

// The scenes of the app by build position, from Settings/Build.json.
std::vector<std::string> ReadBuildList() {
    const std::string path = "Settings/Build";
    auto file = engine::Resources::FindFile(path, {".json"});
    if (!file) throw engine::ContentError(engine::Resources::Root() + "/" + path + ".json", "", "missing");
    auto text = engine::Resources::ReadFile(*file);
    if (!text) throw engine::ContentError(*file, "", "cannot be read");
    engine::Value json = engine::Value::Parse(*text, *file);
    const engine::Value* scenes = json.find("scenes");
    // An empty list is refused here because Open takes the front of the list without checking it.
    if (!scenes || !scenes->isArray() || scenes->size() == 0) {
        throw engine::ContentError(*file, "scenes", "expected a non-empty array of scene names");
    }
    std::vector<std::string> names;
    for (std::size_t i = 0; i < scenes->size(); ++i) {
        if (!(*scenes)[i].isString()) {
            // The index counts from 0, so a bad third entry is reported as "scenes[2]".
            throw engine::ContentError(*file, "scenes[" + std::to_string(i) + "]", "expected a scene name");
        }
        names.push_back((*scenes)[i].asString());
    }
    return names;
}

}  // namespace

// The constructor is private, so make_unique could not reach it. When Open fails, the half-opened
// session is destroyed on return, so the destructor must cope with a host, world or loop that was
// never made.
std::unique_ptr<GameSession> GameSession::Start(const Options& options, int& exitCode, std::string& error) {
    std::unique_ptr<GameSession> session(new GameSession());
    session->options_ = options;
    if (!session->Open(exitCode, error)) return nullptr;
    return session;
}

// The order matters. The status source captures this session and reads its world, so it goes
// first; the loop was built on the world and the host, so it goes before both. Prefs lets go of
// the save at the end of the body, and only then are the members destroyed, which releases lock_.
// Resetting a pointer that was never set does nothing, so this also serves a start that failed
// midway.
GameSession::~GameSession() {
    engine::WebPage::SetStatusSource(nullptr);
    engine::sdk::Services::Close();
    loop_.reset();
    world_.reset();
    host_.reset();
    // The loaded configuration assets belong to this run's content root.
    Keel::Configurations::Configs::ResetToDefaults();
    // The save stays open only as long as its run.
    engine::Prefs::Install(nullptr);
}

bool GameSession::Open(int& exitCode, std::string& error) {
    // Checked before the save is opened, so a bad output path is refused at once and not after a
    // whole run.
    if (std::string problem = OutputPathsProblem(options_); !problem.empty()) {
        exitCode = kExitUsage;
        error = problem;
        return false;
    }
    // From here on a termination signal is a quit request, answered before the first frame when it comes early.
    engine::InstallQuitSignals();
    // A save that may not grow (a file-size limit) must show as a failed write the run reports, not kill it.
    std::signal(SIGXFSZ, SIG_IGN);
    // These values belong to the process and outlive a session, so each start sets them anew. A
    // quit request left by an earlier run, for example, would end this one in its first FrameDone.
    engine::Log::SetThreshold(options_.logLevel);
    engine::RunStats::Reset();
    engine::SaveWriteFailures::Reset();
    engine::Application::ResetQuit();
    engine::Application::SetOffline(options_.offline);
    engine::Application::SetHeadless(options_.headless);
    // LoadData reads both settings while the game loads, so they are set before any scene.
    DevSettings::Enabled = options_.dev;
    DevSettings::StartLevel = options_.level;
    GameComposition::Install();

    std::string assets = options_.assets.value_or(CRUSHWELL_ASSET_DIR);
    // With the error code argument, a path that cannot be examined gives false instead of an
    // exception, and so ends in the message below.
    std::error_code fsError;
    if (!std::filesystem::is_directory(assets, fsError)) {
        exitCode = kExitContent;
        error = "content root '" + assets + "' is not a directory";
        return false;
    }
    engine::Resources::SetRoot(assets);

    // Refused before OpenSave, so a command line that also has --reset erases nothing when it
    // cannot run.
    if (options_.screenshot && options_.headless) {
        exitCode = kExitUsage;
        error = "--screenshot needs a renderer: run without --headless";
        return false;
    }

    if (!OpenSave(exitCode, error)) return false;

    engine::HostSettings settings;
    settings.headless = options_.headless;
    settings.realtime = options_.realtime;
    settings.fixedStep = options_.fixedStep;
    settings.width = options_.width;
    settings.height = options_.height;
    host_ = engine::CreateHost(settings, error);
    if (!host_) {
        exitCode = kExitUsage;  // this build has no such host
        return false;
    }
    if (!host_->Open(settings, error)) {
        exitCode = kExitDisplay;
        error += " (try --headless)";
        return false;
    }
    // Seeded before the world and the first scene exist, so random draws made while loading also
    // follow from --seed.
    engine::Random::InitState(options_.seed);
    world_ = std::make_unique<engine::World>();
    // FrameListener is a private base, so the conversion is allowed only inside this class.
    // make_unique could not do it from *this, hence the reference.
    engine::FrameListener& listener = *this;
    loop_ = std::make_unique<engine::FrameLoop>(*host_, *world_, engine::FrameClock::For(settings), listener);
    // Comes after the loop and the opened host, since it asks the loop's clock for its pace and
    // the host whether it has a renderer.
    if (!AddEngineSubsystems(exitCode, error)) return false;
    world_->AddSubsystem<SaveFailureNotice>(*world_);
    engine::WebPage::SetStatusSource([this] { return PageStatus::Build(*world_, frames_, SaveContents()).Dump(); });
    // Each rule given position 0 goes ahead of those added before it, so the order here is the
    // reverse of the order they are tried in: advert, reward multiplier, vehicle unlock, upgrade
    // card, city builder. A new rule at 0 placed after CloseAdvertRule would push it from the
    // front.
    if (options_.autoplay) {
        world_->AddSubsystem<AutoPlayer>(options_.seed).SetPlayPolicy(AutoDriver::MakePlayPolicy(*world_));
        world_->GetSubsystem<AutoPlayer>()->AddRule(CityBuilderPlacementRule(), 0);
        world_->GetSubsystem<AutoPlayer>()->AddRule(UpgradeCardRule(options_.seed), 0);
        world_->GetSubsystem<AutoPlayer>()->AddRule(VehicleUnlockRule(), 0);
        world_->GetSubsystem<AutoPlayer>()->AddRule(RewardMultiplierRule(), 0);
        // The advert covers every screen, so its rule comes first.
        world_->GetSubsystem<AutoPlayer>()->AddRule(CloseAdvertRule(), 0);
        world_->GetSubsystem<AutoPlayer>()->AddRule(StuckLevelRule());
    }

    // The steps that read content share this block, so a ContentError from any of them becomes
    // kExitContent with its own message. The scene comes last because it starts the game on top of
    // the settings loaded before it.
    try {
        engine::LoadPhysicsSettings();
        if (engine::sdk::AdNetworkSettings::Present()) {
            world_->AddSubsystem<engine::sdk::AdNetwork>(*world_, engine::sdk::AdNetworkSettings::Load());
        } else {
            // Missing advert settings are no error: the run goes on without the AdNetwork
            // subsystem, so code that looks it up must expect none.
            engine::Log::Warning("no Settings/AdNetwork.json under " + engine::Resources::Root() + ": no adverts");
        }
        world_->GetSubsystem<engine::InputSystem>()->LoadBindings();
        world_->scenes().SetBuildList(ReadBuildList());
        // The front of the list is read even when --scene is given, so the build list has to be
        // valid in both cases.
        std::string first = options_.scene.value_or(world_->scenes().buildList().front());
        // Remembered for FrameDone, which then counts start-up as finished after the first frame.
        startupFromScene_ = options_.scene.has_value();
        world_->scenes().LoadSceneNow(first);
    } catch (const engine::ContentError& contentError) {
        exitCode = kExitContent;
        error = contentError.what();
        return false;
    }
    // A failure during the load can also be recorded on the world instead of thrown, so it is
    // looked for here before the start counts as good.
    if (world_->fatalError()) {
        exitCode = kExitContent;
        error = *world_->fatalError();
        return false;
    }
    return true;
}

bool GameSession::OpenSave(int& exitCode, std::string& error) {
    std::filesystem::path directory = options_.dataDir ? std::filesystem::path(*options_.dataDir)
                                                       : engine::DefaultDataDirectory();
    // An empty --data-dir ends here too, as it makes an empty path.
    if (directory.empty()) {
        exitCode = kExitSave;
        error = "no place for the save: set --data-dir, XDG_DATA_HOME or HOME";
        return false;
    }
    // One copy at a time: the lock comes before the save is touched, so a second copy changes nothing.
    auto locked = engine::DataDirectoryLock::Acquire(directory);
    if (!locked) {
        exitCode = kExitSave;
        error = locked.error;
        return false;
    }
    // Kept in the session so that the lock lasts as long as the run; as a local it would be
    // released when this method returns.
    lock_ = std::move(locked.lock);
    auto opened = engine::SqliteSettingsStore::Open(directory);
    if (!opened) {
        exitCode = kExitSave;
        error = opened.error;
        return false;
    }
    // Clear runs only with --reset, and before the store is installed, so nothing can read the old
    // values through Prefs.
    if (options_.reset && !opened.store->Clear()) {
        exitCode = kExitSave;
        error = "cannot erase the save in '" + directory.string() + "'";
        return false;
    }
    // Ownership moves to Prefs here, and opened.store must not be used afterwards.
    engine::Prefs::Install(std::move(opened.store));
    return OpenServices(directory, exitCode, error);
}

// The analytics queue lives beside the save, and the remote configuration's cache with it.
bool GameSession::OpenServices(const std::filesystem::path& dataDirectory, int& exitCode, std::string& error) {
    try {
        // The settings file gives the base values, and each option that was given replaces just
        // its own, so --analytics-table alone leaves both addresses as the file has them.
        engine::sdk::ServiceSettings settings = engine::sdk::ServiceSettings::Load();
        if (options_.analyticsUrl) settings.analyticsUrl = *options_.analyticsUrl;
        if (options_.analyticsTable) settings.analyticsTable = *options_.analyticsTable;
        if (options_.remoteConfigUrl) settings.remoteConfigUrl = *options_.remoteConfigUrl;
        engine::sdk::Services::Open(dataDirectory, settings, options_.offline);
    } catch (const engine::ContentError& contentError) {
        exitCode = kExitContent;
        error = contentError.what();
        return false;
    }
    return true;
}

bool GameSession::AddEngineSubsystems(int& exitCode, std::string& error) {
    world_->AddSubsystem<engine::sdk::SdkFrameHook>();
    world_->AddSubsystem<engine::InputSystem>();
    world_->AddSubsystem<engine::PhysicsWorld>(*world_);
    world_->AddSubsystem<engine::TweenSystem>(*world_);
    world_->AddSubsystem<engine::AnimatorSystem>(*world_);
    // On the simulated clock the mixer follows game time, as it cannot when a sound device plays at its own pace.
    const engine::FrameClock::Pace pace = loop_->clock().pace();
    // Any pace other than these two counts as simulated, so a pace added later would get the
    // silent backend unless it is named here.
    const bool simulated = pace != engine::FrameClock::Pace::WallClock && pace != engine::FrameClock::Pace::Display;
    world_->AddSubsystem<engine::AudioSystem>(simulated ? engine::AudioSystem::Backend::Null
                                                        : engine::AudioSystem::Backend::Device);
    // A host without a renderer still gets a RenderSystem, with the Null backend. A context that
    // cannot be used shows up as a runtime_error, which becomes a display error and not a content
    // one.
    try {
        world_->AddSubsystem<engine::RenderSystem>(host_->hasRenderer() ? engine::RenderSystem::Backend::OpenGL
                                                                        : engine::RenderSystem::Backend::Null);
    } catch (const std::runtime_error& renderError) {
        exitCode = kExitDisplay;
        error = std::string("cannot draw with this OpenGL context: ") + renderError.what() + " (try --headless)";
        return false;
    }
    return true;
}

// The first reason wins. A non-empty exitReason_ is also the mark that the run is over, so the
// reason must never be empty; later calls change nothing and do not raise the quitting event
// again.
void GameSession::End(std::string reason, int code) {
    if (!exitReason_.empty()) return;
    exitReason_ = std::move(reason);
    exitCode_ = code;
    engine::Application::RaiseQuitting();
}

// The order settles ties: a frame that reaches both the frame and the time limit ends the run as
// "frames".
bool GameSession::LimitReached() {
    if (options_.frames && frames_ >= *options_.frames) {
        End("frames", kExitDone);
    } else if (options_.maxSeconds && world_->clock().time + 1e-9 >= *options_.maxSeconds) {
        End("max-seconds", kExitDone);
    } else if (options_.levels && engine::RunStats::levelsCompleted() >= *options_.levels) {
        End("levels", kExitDone);
    }
    return !exitReason_.empty();
}

// Once the run has ended no further frame is run. The caller still has to call Finish itself.
bool GameSession::Step() { return exitReason_.empty() && loop_->RunFrame(); }

// Finish is handed to the host as a callback, because a host that runs frames from the platform's
// own callback does not come back here to call it.
int GameSession::Run() {
    if (!exitReason_.empty()) return Finish();
    return host_->Run(*loop_, [this] { return Finish(); });
}

void GameSession::QuitBeforeFrame() { End("quit", kExitDone); }

void GameSession::FrameStarting() {
    // These are running totals, so FrameDone subtracts the values kept here: 1200 allocations now
    // and 1215 at the end make 15 for the frame.
    allocationsBefore_ = engine::AllocationCounter::count();
    fracturesBefore_ = engine::RunStats::fractures();
    inPlayBefore_ = engine::RunStats::inPlay();
    startupFinishedBefore_ = engine::RunStats::startupFinished();
    // The result is dropped on purpose: taking it clears bot time gathered before the frame, so
    // FrameDone gets this frame's share alone.
    engine::RunStats::TakeBotSeconds();
}

bool GameSession::FrameDone(const engine::FrameTiming& timing) {
    // Counted first, so that 1 means the first frame below and LimitReached includes the frame
    // just done.
    ++frames_;
    FrameSample frame;
    frame.allocations = engine::AllocationCounter::count() - allocationsBefore_;
    frame.fracture = engine::RunStats::fractures() != fracturesBefore_;
    // Taken once and kept, because both simMs and botMs need it and a second take would not give
    // the same time.
    const double botSeconds = engine::RunStats::TakeBotSeconds();
    frame.wallSeconds = timing.workSeconds;
    // What is left of the work after drawing and the bot: 12 ms of work with 5 ms of drawing and 1
    // ms of bot gives 6.
    frame.simMs = (timing.workSeconds - engine::RunStats::renderSeconds() - botSeconds) * 1000.0;
    frame.botMs = botSeconds * 1000.0;
    frame.inPlay = engine::RunStats::inPlay();
    // True only if play was on at both ends, so a frame in which a level starts or ends does not
    // count as whole.
    frame.wholeInPlay = inPlayBefore_ && frame.inPlay;
    frame.drawCalls = engine::RunStats::drawCalls();
    // Recorded before the checks for the end, so the last frame is in the report as well.
    report_.AddFrame(frame);
    report_.LevelsCompleted(engine::RunStats::levelsCompleted());
    if (startupFromScene_ && frames_ == 1) engine::RunStats::StartupFinished();
    if (frames_ == 1) engine::RunStats::StartupMilestone("first_frame_drawn");
    // The first frame that began with the menu up has been drawn (its 3D view and panels drawn whole).
    if (startupFinishedBefore_) engine::RunStats::StartupMilestone("menu_drawn");
    // A fatal error is looked at before a quit request and the limits, so a broken run is never
    // reported as a good one when they fall in the same frame.
    if (world_->fatalError()) {
        engine::Log::Error(*world_->fatalError());
        End("error", kExitContent);
        return false;
    }
    if (engine::Application::quitRequested()) {
        End("quit", kExitDone);
        return false;
    }
    return !LimitReached();
}

// Reads the installed store, so it works only between OpenSave and the end of the destructor.
engine::Value GameSession::SaveContents() const {
    engine::Value prefs = engine::Value::MakeObject();
    for (const engine::SettingsEntry& entry : engine::Prefs::Current().Entries()) prefs.set(entry.key, entry.value);
    return prefs;
}

void GameSession::ReportSaveFailures() {
    const int failures = engine::SaveWriteFailures::count();
    if (failures == 0) return;
    engine::Log::Error(engine::Str(failures, failures == 1 ? " write" : " writes", " to the save failed this run, the "
                                   "first: ", engine::SaveWriteFailures::first(), "; what was saved before it is kept"));
    // Only a good code is replaced, so a run that ended on a content error keeps kExitContent.
    if (exitCode_ == kExitDone) exitCode_ = kExitSave;
}

int GameSession::Finish() {
    // Does nothing if the run already has a reason; otherwise the caller stopped early, and that
    // counts as a quit.
    if (exitReason_.empty()) End("quit", kExitDone);
    // Queued events get their chance to go before the report counts them.
    engine::sdk::Services::Close();
    ReportSaveFailures();
    if (options_.screenshot) {
        std::string screenshotError;
        if (!host_->WriteScreenshot(*options_.screenshot, screenshotError)) {
            engine::Log::Error(screenshotError);
            // A save failure reported just above keeps its kExitSave, even if the screenshot fails
            // too.
            if (exitCode_ == kExitDone) exitCode_ = kExitUsage;
        }
    }
    if (options_.report) {
        std::string text = report_.Build(exitReason_, SaveContents()).Dump(2) + "\n";
        if (*options_.report == "-") {
            std::fwrite(text.data(), 1, text.size(), stdout);
            std::fflush(stdout);
        } else {
            std::ofstream out(*options_.report, std::ios::binary);
            out << text;
            if (!out) {
                engine::Log::Error("cannot write the report to '" + *options_.report + "'");
                if (exitCode_ == kExitDone) exitCode_ = kExitUsage;
            }
        }
    }
    return exitCode_;
}

int RunGame(const std::vector<std::string>& arguments) {
    // Marked before parsing, so that start-up times include it.
    engine::RunStats::MarkProcessStart();
    ParseResult parsed = ParseCommandLine(arguments);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "crushwell: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
        return kExitUsage;
    }
    // Help that was asked for goes to standard output with code 0, while the same text after a bad
    // command line goes to standard error with kExitUsage.
    if (parsed.options.help) {
        std::fputs(UsageText().c_str(), stdout);
        return kExitDone;
    }
    if (parsed.options.version) {
        std::printf("crushwell %s\n", engine::Application::version().c_str());
        return kExitDone;
    }
    int exitCode = kExitDone;
    std::string error;
    auto session = GameSession::Start(parsed.options, exitCode, error);
    // A failed start never reaches Finish, so it leaves neither report nor screenshot.
    if (!session) {
        std::fprintf(stderr, "crushwell: %s\n", error.c_str());
        return exitCode;
    }
    return session->Run();
}

}  // namespace crushwell
