/*
 * Keeps the game's remote settings in three sets: the defaults, values fetched but not yet in use,
 * and the active values. Open builds the active set from the defaults and the cache of an earlier
 * activation. FetchAsync downloads on a worker and only stores the result; Activate, called
 * directly or through the main-thread queue, puts it into use and caches it. mutex_ guards the
 * state the threads share, while the download runs without it.
 */
#include "engine/sdk/RemoteConfigSdk.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/core/UtcTime.h"
#include "engine/sdk/HttpClient.h"
#include "engine/sdk/MainThreadQueue.h"

namespace engine::sdk {
namespace fs = std::filesystem;

namespace {

// Merges top-level keys only: {a: 1, b: 2} under {b: 3} gives {a: 1, b: 3}, and a nested object is
// replaced whole.
Value Overlay(const Value& base, const Value& over) {
    Value result = base;
    for (std::size_t i = 0; i < over.size(); ++i) result.set(over.keys()[i], over.items()[i]);
    return result;
}


std::optional<Value> ReadCache(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Having no cache is normal on a first run, so it passes without a warning.
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    try {
        Value cached = Value::Parse(text.str(), file.string());
        if (cached.isObject()) return cached;
        Log::Warning("remote configuration cache '" + file.string() + "' is not a JSON object; it is ignored");
    } catch (const ContentError& error) {
        Log::Warning(std::string("remote configuration cache ignored: ") + error.what());
    }
    return std::nullopt;
}

// Written beside and renamed over, so a kill mid-write leaves the old cache whole.
void WriteCache(const fs::path& file, const Value& values) {
    if (file.empty()) return;
    // Same directory as the cache, so the rename stays within one file system.
    const fs::path temporary = file.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << values.Dump(2) << "\n";
        if (!out) {
            Log::Warning("cannot write the remote configuration cache '" + temporary.string() + "'");
            return;
        }
    }
    // The error_code form reports a failed rename without throwing, so activation still completes.
    std::error_code error;
    fs::rename(temporary, file, error);
    if (error) Log::Warning("cannot replace the remote configuration cache '" + file.string() + "': " + error.message());
}

}  // namespace

std::string ToString(FetchStatus status) {
    switch (status) {
        case FetchStatus::Success: return "Success";
        case FetchStatus::Failure: return "Failure";
        case FetchStatus::NoFetchYet: break;
    }
    return "NoFetchYet";
}

RemoteConfigSdk& RemoteConfigSdk::Instance() {
    static RemoteConfigSdk sdk;
    return sdk;
}

RemoteConfigSdk::~RemoteConfigSdk() { Close(); }

void RemoteConfigSdk::Open(Value defaults, const fs::path& dataDirectory, std::string url, bool offline) {
    // Joins before taking the lock: a running Fetch needs mutex_ to finish, and once joined it
    // cannot store old values over the new state.
    Close();
    std::lock_guard lock(mutex_);
    defaults_ = std::move(defaults);
    cacheFile_ = dataDirectory.empty() ? fs::path() : dataDirectory / kCacheFileName;
    auto cached = cacheFile_.empty() ? std::nullopt : ReadCache(cacheFile_);
    // The last activated values apply from the start, before any fetch; keys missing from the
    // cache take their defaults.
    active_ = cached ? Overlay(defaults_, *cached) : defaults_;
    fetched_.reset();
    url_ = std::move(url);
    offline_ = offline;
    info_ = Info{};
}

// Blocks until a running fetch ends, which the request's default total timeout limits to about 10
// seconds.
void RemoteConfigSdk::Close() {
    if (fetcher_.joinable()) fetcher_.join();
}

SdkTask RemoteConfigSdk::FetchAsync(double cacheExpirationSeconds) {
    (void)cacheExpirationSeconds;  // every fetch goes to the service; the cache is what was last activated
    SdkTask task;
    std::string url;
    {
        std::lock_guard lock(mutex_);
        url = url_;
        // Refused at once with a finished task. lastFetchTime keeps its value, since nothing was
        // sent.
        if (offline_ || url.empty()) {
            info_.lastFetchStatus = FetchStatus::Failure;
            info_.lastFetchProblem = offline_ ? "offline" : "no remote configuration address is set";
            task.Finish(false, info_.lastFetchProblem);
            return task;
        }
    }
    fetcher_.Start([this, task, url] { Fetch(task, url); });
    return task;
}

// Runs on the worker. An empty problem means success: the status, the stored values and the task's
// result all follow from it.
void RemoteConfigSdk::Fetch(SdkTask task, std::string url) {
    HttpRequest request;
    request.url = url;
    request.headers = {"Accept: application/json"};
    const HttpResponse response = HttpClient::Send(request);
    std::optional<Value> values;
    std::string problem;
    if (!response.ok()) {
        problem = response.Describe();
    } else {
        try {
            values = Value::Parse(response.body, url);
            if (!values->isObject()) problem = "the answer is not a JSON object";
        } catch (const ContentError& error) {
            problem = error.what();
        }
    }
    {
        std::lock_guard lock(mutex_);
        info_.lastFetchTime = UtcNowText("%Y-%m-%dT%H:%M:%SZ");
        info_.lastFetchProblem = problem;
        info_.lastFetchStatus = problem.empty() ? FetchStatus::Success : FetchStatus::Failure;
        // On failure fetched_ is left alone, so values from an earlier fetch can still be
        // activated.
        if (problem.empty()) fetched_ = std::move(values);
    }
    // Comes after the state is stored and the lock released, so whoever sees the task done finds
    // the values ready to activate.
    task.Finish(problem.empty(), problem);
}

SdkTask RemoteConfigSdk::ActivateAsync() {
    SdkTask task;
    // Deferred to the start of a frame, so this path does not change values in the middle of one.
    // The task succeeds even when nothing had been fetched.
    MainThreadQueue::Post([this, task] {
        Activate();
        task.Finish(true);
    });
    return task;
}

void RemoteConfigSdk::Activate() {
    std::lock_guard lock(mutex_);
    if (!fetched_) return;
    // Built on the defaults and not on active_, so a key the service no longer sends falls back to
    // its default.
    active_ = Overlay(defaults_, *fetched_);
    // Caches the fetched keys alone, so defaults changed in a later build still show through.
    WriteCache(cacheFile_, *fetched_);
    // A second Activate without a new fetch then does nothing.
    fetched_.reset();
}

RemoteConfigSdk::Info RemoteConfigSdk::info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

// Returns a copy made under the lock, so the caller can read it while another thread activates new
// values.
Value RemoteConfigSdk::ActiveValues() const {
    std::lock_guard lock(mutex_);
    return active_;
}

}  // namespace engine::sdk
