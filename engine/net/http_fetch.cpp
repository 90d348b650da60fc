// The http and https side of the web workers: one libcurl easy handle per transfer, set up so
// that nothing the other end does can hold a worker longer than the time-outs or make it keep
// more than the body cap.
#include <curl/curl.h>

#include <atomic>
#include <mutex>

#include "engine/net/web_job.h"

namespace engine {
namespace {

std::once_flag curlInitialised;
// True only between a finished curl_global_init and the cleanup at exit, so ReleaseHttpAtExit does
// nothing when no setup ever ran.
std::atomic<bool> curlReady{false};

// What the two callbacks share with FetchOverHttp, through libcurl's user pointer. It lives on
// that function's stack and borrows the job, which holds because curl_easy_perform returns only
// when the transfer is over.
struct Transfer {
    const WebJob* job = nullptr;
    std::string body;
    bool tooLarge = false;
};

// Called for each arriving piece, so the cap is tested before appending and the body never exceeds
// it. With a cap of 100 and 90 bytes held, a piece of 10 fits exactly; one of 11 is dropped whole
// and ends the transfer.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t bytes = size * count;
    if (transfer->body.size() + bytes > transfer->job->limits.maxBodyBytes) {
        transfer->tooLarge = true;
        return 0;  // anything but BYTES makes libcurl stop with CURLE_WRITE_ERROR
    }
    transfer->body.append(data, bytes);
    return bytes;
}

// A non-zero return makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which becomes Cancelled
// below. Relaxed order is enough because the flag announces no other data.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    const auto* transfer = static_cast<const Transfer*>(user);
    return transfer->job->cancel.load(std::memory_order_relaxed) ? 1 : 0;
}

struct EasyHandle {
    CURL* handle = curl_easy_init();
    ~EasyHandle() {
        if (handle) curl_easy_cleanup(handle);
    }
};

// Joins libcurl's general text with the transfer's own detail: "A" and "B\n" give "A: B". An empty
// detail, or one equal to the general text, adds nothing.
std::string Reason(CURLcode code, const char* detail) {
    std::string text = curl_easy_strerror(code);
    if (detail && *detail) {
        std::string extra(detail);
        while (!extra.empty() && (extra.back() == '\n' || extra.back() == '\r')) extra.pop_back();
        if (!extra.empty() && extra != text) text += ": " + extra;
    }
    return text;
}

}  // namespace

void PrepareHttp() {
    // Workers arriving together wait here until the first has finished the setup.
    std::call_once(curlInitialised, [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        curlReady = true;
    });
}

void ReleaseHttpAtExit() {
    if (curlReady.exchange(false)) curl_global_cleanup();
}

WebRequest::Answer FetchOverHttp(const WebJob& job) {
    PrepareHttp();
    WebRequest::Answer answer;
    EasyHandle easy;
    if (!easy.handle) {
        answer.result = WebRequestResult::ConnectionError;
        answer.error = "could not set up the transfer";
        return answer;
    }
    CURL* curl = easy.handle;
    Transfer transfer;
    transfer.job = &job;
    // Starts empty, so Reason can tell a failure that came without detail; it must outlive the
    // transfer that writes to it.
    char detail[CURL_ERROR_SIZE] = {};
    const WebRequestLimits& limits = job.limits;
    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    // Time-outs by signal would reach the game's own threads: polling time-outs only.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    // ClassifyAddress judged only the first address; this list judges where redirects lead.
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // With no redirects allowed, a 302 is taken as the final response and ends as ProtocolError,
    // "HTTP 302".
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, limits.maxRedirects > 0 ? 1L : 0L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, static_cast<long>(limits.maxRedirects));
    // A body announced bigger than the cap is refused before it starts; one that grows past it
    // while arriving is cut off by OnBody.
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBodyBytes));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
    // libcurl leaves OnProgress uncalled unless this is 0, and a cancel would then go unnoticed
    // during the transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, detail);
    curl_easy_setopt(curl, CURLOPT_USERAGENT, "NeonSprawl");

    const CURLcode code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    answer.responseCode = status;
    char* type = nullptr;
    if (curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) answer.contentType = type;

    // Comes before the switch because a stop by OnBody arrives as CURLE_WRITE_ERROR, which the
    // default case would report as ConnectionError.
    if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
        answer.result = WebRequestResult::TooLarge;
        answer.error = "the body is larger than the cap of " + std::to_string(limits.maxBodyBytes) + " bytes";
        return answer;
    }
    switch (code) {
        case CURLE_OK: break;
        case CURLE_OPERATION_TIMEDOUT:
            answer.result = WebRequestResult::TimedOut;
            answer.error = Reason(code, detail);
            return answer;
        case CURLE_ABORTED_BY_CALLBACK:
            answer.result = WebRequestResult::Cancelled;
            answer.error = "the request was cancelled";
            return answer;
        case CURLE_TOO_MANY_REDIRECTS:
            answer.result = WebRequestResult::ProtocolError;
            answer.error = "more than " + std::to_string(limits.maxRedirects) + " redirects";
            return answer;
        case CURLE_UNSUPPORTED_PROTOCOL:
            answer.result = WebRequestResult::Refused;
            answer.error = "redirected to an address that is not http or https";
            return answer;
        default:
            answer.result = WebRequestResult::ConnectionError;
            answer.error = Reason(code, detail);
            return answer;
    }
    // libcurl counts a delivered 404 as CURLE_OK, so the status is judged here. The body is
    // dropped, but responseCode and contentType stay filled.
    if (status < 200 || status > 299) {
        answer.result = WebRequestResult::ProtocolError;
        answer.error = "HTTP " + std::to_string(status);
        return answer;
    }
    answer.result = WebRequestResult::Success;
    answer.body = std::move(transfer.body);
    return answer;
}

}  // namespace engine
