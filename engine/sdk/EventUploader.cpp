#include "engine/sdk/EventUploader.h"

#include "engine/core/Log.h"
#include "engine/sdk/HttpClient.h"

namespace engine::sdk {

EventUploader::EventUploader(EventQueue& queue, UploaderSettings settings, EventContext context)
    : queue_(queue),
      settings_(std::move(settings)),
      context_(std::move(context)),
      insertUrl_(ClickHouseRows::InsertUrl(settings_.endpoint, settings_.table)),
      backoff_(settings_.firstRetry, settings_.lastRetry) {
    thread_ = std::thread([this] { Run(); });
}

EventUploader::~EventUploader() { Close(); }

void EventUploader::Notify() {
    {
        std::lock_guard lock(mutex_);
        workWaiting_ = true;
    }
    wake_.notify_all();
}

void EventUploader::Close() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        closing_ = true;
    }
    wake_.notify_all();
    // The thread sends what it can within the grace; past it, the transfer in flight is cut.
    {
        std::unique_lock lock(mutex_);
        if (!wake_.wait_for(lock, settings_.closeGrace, [this] { return finished_; })) cut_ = true;
    }
    thread_.join();
}

void EventUploader::Run() {
    for (;;) {
        WaitForWork();
        bool closing = false;
        {
            std::lock_guard lock(mutex_);
            closing = closing_;
        }
        if (closing) break;
        SendWaiting(false);
    }
    // A store that failed the last try is not kept waiting for at close: the events stay for the next run.
    if (!lastAttemptFailed_) SendWaiting(true);
    {
        std::lock_guard lock(mutex_);
        finished_ = true;
    }
    wake_.notify_all();
}

void EventUploader::WaitForWork() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return closing_ || workWaiting_; });
    if (closing_) return;
    const auto until = std::max(std::chrono::steady_clock::now() + settings_.linger, retryAt_);
    wake_.wait_until(lock, until, [this] { return closing_; });
    workWaiting_ = false;
}

bool EventUploader::SendWaiting(bool closing) {
    while (!cut_) {
        if (!closing) {
            std::lock_guard lock(mutex_);
            if (closing_) return true;  // the close sends the rest
        }
        const std::vector<AnalyticsEvent> batch = queue_.Oldest(settings_.batchSize);
        if (batch.empty()) return true;
        if (!SendBatch(batch)) return false;
    }
    return true;
}

bool EventUploader::SendBatch(const std::vector<AnalyticsEvent>& batch) {
    HttpRequest request;
    request.method = "POST";
    request.url = insertUrl_;
    request.body = ClickHouseRows::Body(batch, context_);
    request.headers = {"Content-Type: application/x-ndjson"};
    request.user = settings_.user;
    request.password = settings_.password;
    request.abort = &cut_;
    const HttpResponse response = HttpClient::Send(request);
    if (!response.ok()) {
        NoteFailure(response.Describe(), batch.size());
        return false;
    }
    queue_.RemoveThrough(batch.front().seq, batch.back().seq);
    sent_ += static_cast<std::int64_t>(batch.size());
    if (lastAttemptFailed_) Log::Info("analytics: the event store takes events again");
    lastAttemptFailed_ = false;
    backoff_.Reset();
    return true;
}

void EventUploader::NoteFailure(const std::string& problem, std::size_t events) {
    ++failedAttempts_;
    if (cut_) return;  // closing: the events simply wait for the next run
    const RetryBackoff::Duration delay = backoff_.Next();
    {
        std::lock_guard lock(mutex_);
        retryAt_ = std::chrono::steady_clock::now() + delay;
        workWaiting_ = true;
    }
    // The first failure of a run of them is worth a warning; the retries that follow only clutter.
    const LogLevel level = lastAttemptFailed_ ? LogLevel::Info : LogLevel::Warning;
    lastAttemptFailed_ = true;
    Log::Write(level, Str("analytics: the event store at ", settings_.endpoint, " did not take ", events,
                          " events (", problem, "); they stay queued, next try in ", delay.count() / 1000.0, " s"));
}

}  // namespace engine::sdk
