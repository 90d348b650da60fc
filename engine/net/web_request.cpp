/*
 * Carries a request from Get to its finished answer. Get clamps the limits and classifies the
 * address, then either finishes at once as Refused or queues a WebJob for the workers. The request
 * owns a share of the job while the job points back weakly, so neither keeps the other alive in a
 * circle. Finish stores the first answer to arrive and lets go of the job.
 */
#include "engine/net/web_request.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/net/web_job.h"

namespace engine {

std::string_view ToString(WebRequestResult result) {
    switch (result) {
        case WebRequestResult::InProgress: return "InProgress";
        case WebRequestResult::Success: return "Success";
        case WebRequestResult::ConnectionError: return "ConnectionError";
        case WebRequestResult::TimedOut: return "TimedOut";
        case WebRequestResult::ProtocolError: return "ProtocolError";
        case WebRequestResult::TooLarge: return "TooLarge";
        case WebRequestResult::Refused: return "Refused";
        case WebRequestResult::FileError: return "FileError";
        case WebRequestResult::Cancelled: return "Cancelled";
    }
    return "Unknown";
}

WebRequest::WebRequest(Token, std::string url, WebRequestLimits limits) : url_(std::move(url)), limits_(limits) {}

WebRequest::~WebRequest() {
    if (job_) job_->cancel = true;  // frees its worker at the next progress check
}

std::shared_ptr<WebRequest> WebRequest::Get(std::string url, WebRequestLimits limits) {
    // libcurl reads a zero time-out as none at all: every request here ends, so the shortest is 1 ms.
    limits.connectTimeout = std::max(limits.connectTimeout, std::chrono::milliseconds(1));
    limits.totalTimeout = std::max(limits.totalTimeout, std::chrono::milliseconds(1));
    limits.maxRedirects = std::max(limits.maxRedirects, 0);
    auto request = std::make_shared<WebRequest>(Token{}, std::move(url), limits);
    WebAddress address = ClassifyAddress(request->url_);
    if (address.kind == WebAddressKind::Refused) {
        Answer answer;
        answer.result = WebRequestResult::Refused;
        answer.error = address.problem;
        request->Finish(std::move(answer));
        // Already finished on return; job_ was never set, so Abort has nothing to stop.
        return request;
    }
    auto job = std::make_shared<WebJob>();
    job->url = request->url_;
    job->limits = limits;
    job->address = std::move(address);
    job->owner = request;
    // Set before queueing, since a worker may take the job at once and the move below empties the
    // local pointer.
    request->job_ = job;
    EnqueueWebJob(std::move(job));
    return request;
}

// Only raises the flag and does not wait; the result stays as it is until an answer reaches
// Finish.
void WebRequest::Abort() {
    if (job_) job_->cancel = true;
}

void WebRequest::Finish(Answer answer) {
    // A later answer is ignored, so a finished request never changes its result.
    if (isDone()) return;
    job_.reset();
    result_ = answer.result;
    responseCode_ = answer.responseCode;
    error_ = std::move(answer.error);
    body_ = std::move(answer.body);
    contentType_ = std::move(answer.contentType);
    if (result_ == WebRequestResult::Success)
        Debug::Log("web request " + LoggableAddress(url_) + ": " + std::to_string(body_.size()) + " bytes");
    else Debug::Log("web request " + LoggableAddress(url_) + ": " + std::string(ToString(result_)) + ", " + error_);
    // Last, so that whatever completion sets off finds the whole answer in place.
    Complete();
}

}  // namespace engine
