#pragma once
// A request as the web workers see it: what to fetch, within which limits, and the flag that
// stops it. Shared between the main-thread WebRequest (which may go away) and the worker running
// it; the worker hands its answer back through a weak reference only. Internal to engine/net.

#include <atomic>
#include <memory>
#include <string>

#include "engine/net/web_address.h"
#include "engine/net/web_request.h"

namespace engine {

struct WebJob {
    std::string url;
    WebRequestLimits limits;
    WebAddress address;
    std::atomic<bool> cancel{false};
    std::weak_ptr<WebRequest> owner;
};

// The transfer itself, run on a worker; each answers within the job's limits and stops early
// once the job's cancel flag is set.
WebRequest::Answer FetchOverHttp(const WebJob& job);
WebRequest::Answer FetchFromFile(const WebJob& job);

// Sets libcurl up for the process (once; later calls do nothing). The pool calls it before it
// registers its exit step, so that step runs before the TLS library's own: the workers are
// joined, and their per-thread TLS state freed, while that library still stands.
void PrepareHttp();
// Releases what libcurl set up for the process; at exit only, once no worker runs.
void ReleaseHttpAtExit();

// Queues JOB for the workers (started on first use).
void EnqueueWebJob(std::shared_ptr<WebJob> job);

}  // namespace engine
