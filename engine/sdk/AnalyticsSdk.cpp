#include "engine/sdk/AnalyticsSdk.h"

#include <curl/curl.h>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace engine::sdk {
namespace {

// The HTTP library this build links can speak plain HTTP (and so reach the store).
std::string HttpLibraryProblem() {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    if (info == nullptr || info->protocols == nullptr) return "the HTTP library reports no protocols";
    for (const char* const* protocol = info->protocols; *protocol; ++protocol) {
        if (std::string(*protocol) == "http") return {};
    }
    return "the HTTP library cannot speak HTTP";
}

}  // namespace

AnalyticsSdk& AnalyticsSdk::Instance() {
    static AnalyticsSdk sdk;
    return sdk;
}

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
    if (!closedWith_) closedWith_ = figures();
    queue_ = EventQueue::InMemory(settings_.queueCapacity);
}

void AnalyticsSdk::Stop() {
    for (std::thread& check : checks_) check.join();
    checks_.clear();
    if (uploader_) {
        uploader_->Close();
        sentBefore_ += uploader_->sent();
        uploader_.reset();
    }
}

SdkTask AnalyticsSdk::CheckAndFixDependenciesAsync() {
    SdkTask task;
    EventQueue* queue = queue_.get();
    checks_.emplace_back([task, queue] {
        std::string problem = HttpLibraryProblem();
        if (problem.empty() && queue->InstallId().empty()) problem = "the event queue has no install id";
        task.Finish(true, problem.empty() ? kDependenciesAvailable : problem);
    });
    return task;
}

void AnalyticsSdk::DefaultInstance() {
    if (uploader_ || offline_ || settings_.analyticsUrl.empty()) return;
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
