/*
 * Ties a queue of analytics events to an optional uploader behind one process-wide instance.
 * LogEvent appends to the queue and wakes the uploader if there is one; without it, events just
 * wait. Open chooses the queue and stops any uploader, so DefaultInstance has to be called after
 * it to start sending. Worker threads and the uploader use the queue directly, which is why Stop
 * comes before every replacement of it.
 */
#include "engine/sdk/AnalyticsSdk.h"

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/sdk/HttpClient.h"

namespace engine::sdk {

AnalyticsSdk& AnalyticsSdk::Instance() {
    static AnalyticsSdk sdk;
    return sdk;
}

// Starting with a queue in memory means there is always one to append to, even before Open.
AnalyticsSdk::AnalyticsSdk() : queue_(EventQueue::InMemory()) {}

void AnalyticsSdk::Open(const std::filesystem::path& dataDirectory, const ServiceSettings& settings, bool offline) {
    Stop();
    sentBefore_ = 0;
    closedWith_.reset();
    settings_ = settings;
    offline_ = offline;
    auto opened = EventQueue::Open(dataDirectory / EventQueue::kFileName, settings.queueCapacity);
    if (opened.queue) {
        queue_ = std::move(opened.queue);
    } else {
        Log::Warning(opened.error + "; this run's analytics events are kept in memory only");
        queue_ = EventQueue::InMemory(settings.queueCapacity);
    }
}

AnalyticsSdk::~AnalyticsSdk() { Stop(); }

void AnalyticsSdk::Close() {
    Stop();
    // Taken after Stop, so the final sent count is in, and before the queue is replaced. A second
    // Close keeps these figures instead of those of the empty queue.
    if (!closedWith_) closedWith_ = figures();
    queue_ = EventQueue::InMemory(settings_.queueCapacity);
}

void AnalyticsSdk::Stop() {
    // The checks hold a bare pointer to the queue, so they must end before it can be replaced.
    for (WorkerThread& check : checks_) check.join();
    checks_.clear();
    if (uploader_) {
        uploader_->Close();
        // Read after Close, so that anything sent while closing counts. If one uploader sent 40
        // and the next has sent 5, figures reports 45.
        sentBefore_ += uploader_->sent();
        uploader_.reset();
    }
}

SdkTask AnalyticsSdk::CheckAndFixDependenciesAsync() {
    SdkTask task;
    EventQueue* queue = queue_.get();
    checks_.emplace_back([task, queue] {
        std::string problem = HttpClient::LibraryProblem();
        if (problem.empty() && queue->InstallId().empty()) problem = "the event queue has no install id";
        task.Finish(true, problem.empty() ? kDependenciesAvailable : problem);
    });
    return task;
}

void AnalyticsSdk::DefaultInstance() {
    // Repeated calls do nothing while an uploader exists.
    if (uploader_ || offline_ || settings_.analyticsUrl.empty()) return;
    if (!HttpClient::NetworkAvailable()) {
        // The events keep waiting in the queue (it lives in the save folder) for a build that can send them.
        Log::Info("analytics: this build has no network; the events stay queued");
        return;
    }
    UploaderSettings upload;
    upload.endpoint = settings_.analyticsUrl;
    upload.table = settings_.analyticsTable;
    upload.user = settings_.analyticsUser;
    upload.password = settings_.Password();
    upload.batchSize = static_cast<std::size_t>(settings_.batchSize);
    uploader_ = std::make_unique<EventUploader>(*queue_, upload,
                                                EventContext{queue_->InstallId(), Application::version()});
}

AnalyticsSdk::Figures AnalyticsSdk::figures() const {
    if (closedWith_) return *closedWith_;
    return {queue_->Pending(), queue_->Dropped(), sentBefore_ + (uploader_ ? uploader_->sent() : 0)};
}

bool AnalyticsSdk::LogEvent(const std::string& name, std::vector<EventParameter> parameters) {
    AnalyticsEvent event;
    event.name = name;
    event.parameters = std::move(parameters);
    if (!queue_->Append(event)) return false;
    if (uploader_) uploader_->Notify();
    return true;
}

}  // namespace engine::sdk
