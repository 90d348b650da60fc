#pragma once
// WebRequest: one GET of an address into memory, run on the engine's web workers and finished on
// the main thread.
//
//   auto request = engine::WebRequest::Get(url);
//   co_await request;                      // in a routine; or poll request->isDone() each frame
//   if (request->result() == engine::WebRequestResult::Success) Use(request->text());
//
// Addresses: http and https go over the network (libcurl); file addresses read shipped data from
// disk on the worker. Anything else, and an address that does not parse, is refused before any
// work starts: the request is finished at once with Refused and an error text saying why.
//
// Every request is bounded: a connect time-out, a total time-out and a cap on the body, all in
// WebRequestLimits. Nothing may hang for ever or fill the memory, whatever the other end does.
// Redirects are followed a few times, and only to http and https.
//
// Threads: Get, the accessors and completion are main-thread only. The worker hands its answer
// to the main thread through MainThreadDispatcher; the request then fills its fields and
// completes (AsyncOperation::completed fires). A request nobody holds any more is abandoned: the
// worker stops it at its next progress check and its answer is dropped, never delivered to a
// gone owner.
//
// Logs name the scheme, host and path of an address, never its query or user part: those may
// hold keys.

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/async_operation.h"

namespace engine {

enum class WebRequestResult {
    InProgress,
    Success,
    ConnectionError,  // could not connect, connection reset, name not found, transfer broken off
    TimedOut,         // the connect or the total time-out passed
    ProtocolError,    // an HTTP status outside 200-299, or too many redirects
    TooLarge,         // the body passed maxBodyBytes (announced or while arriving)
    Refused,          // an address that is not http, https or file, or does not parse
    FileError,        // a file address that could not be read
    Cancelled,        // stopped by Abort or by the workers' shutdown
};

std::string_view ToString(WebRequestResult result);

// A time-out below 1 ms counts as 1 ms (never as "no time-out"), a negative redirect count as 0.
struct WebRequestLimits {
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds totalTimeout{20000};
    // Our documents and pictures are kilobytes; a few megabytes is already damage or mischief.
    std::size_t maxBodyBytes = 8u << 20;
    int maxRedirects = 5;
};

class WebRequest final : public AsyncOperation {
public:
    // Starts a GET of URL. Never null; a refused address gives a request that is already done.
    static std::shared_ptr<WebRequest> Get(std::string url, WebRequestLimits limits = {});

    ~WebRequest() override;
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    // Stops the transfer; the request finishes with Cancelled at the next drain.
    void Abort();

    WebRequestResult result() const { return result_; }
    // The HTTP status (0 when no response came, and for file addresses).
    long responseCode() const { return responseCode_; }
    // Empty on success; otherwise what went wrong, in words (no query strings).
    const std::string& error() const { return error_; }
    // The body as received (bytes, not necessarily text), complete only on success.
    const std::string& text() const { return body_; }
    // The Content-Type header as sent, empty when none (or for files).
    const std::string& contentType() const { return contentType_; }
    const std::string& url() const { return url_; }
    const WebRequestLimits& limits() const { return limits_; }

    // Blocks until every request started so far has handed its answer to the dispatcher (each is
    // bounded by its own time-outs). The simulated clock calls it at the end of each frame, so a
    // download takes no game time and a scenario plays the same on a slow machine as a fast one.
    static void SettleInFlight();
    // Stops every transfer, joins the worker threads and forgets queued requests (their answers
    // are Cancelled). Called when the game shuts down, and again at process exit; a later Get
    // starts fresh workers.
    static void ShutdownWorkers();
    // Requests started and not yet handed to the dispatcher.
    static std::size_t InFlight();

    // Used by the worker's hand-over; not for game code.
    struct Answer;
    void Finish(Answer answer);

private:
    struct Token {};

public:
    WebRequest(Token, std::string url, WebRequestLimits limits);

private:
    std::string url_;
    WebRequestLimits limits_;
    WebRequestResult result_ = WebRequestResult::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::string body_;
    std::string contentType_;
    std::shared_ptr<struct WebJob> job_;
};

struct WebRequest::Answer {
    WebRequestResult result = WebRequestResult::InProgress;
    long responseCode = 0;
    std::string error;
    std::string body;
    std::string contentType;
};

}  // namespace engine
