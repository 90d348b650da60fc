// The file side of the web workers: shipped data read from disk under the same cap as a
// download. Only regular files: a FIFO or a device (file:///dev/zero) would block or never end.
#include <fstream>
#include <system_error>

#include "engine/net/web_job.h"

namespace engine {

WebRequest::Answer FetchFromFile(const WebJob& job) {
    WebRequest::Answer answer;
    const std::filesystem::path& path = job.address.file;
    const std::string shown = path.filename().string();
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) {
        answer.result = WebRequestResult::FileError;
        answer.error = "no such file: " + shown;
        return answer;
    }
    if (!std::filesystem::is_regular_file(status)) {
        answer.result = WebRequestResult::FileError;
        answer.error = shown + " is not a regular file";
        return answer;
    }
    const std::size_t cap = job.limits.maxBodyBytes;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > cap) {
        answer.result = WebRequestResult::TooLarge;
        answer.error = "the file is larger than the cap of " + std::to_string(cap) + " bytes";
        return answer;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        answer.result = WebRequestResult::FileError;
        answer.error = "cannot open " + shown;
        return answer;
    }
    // Read in pieces up to one byte past the cap: the size above may be stale (a file still being
    // written) or meaningless (files under /proc report 0).
    std::string body;
    char chunk[64 * 1024];
    while (in) {
        if (job.cancel.load(std::memory_order_relaxed)) {
            answer.result = WebRequestResult::Cancelled;
            answer.error = "the request was cancelled";
            return answer;
        }
        in.read(chunk, sizeof chunk);
        body.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (body.size() > cap) {
            answer.result = WebRequestResult::TooLarge;
            answer.error = "the file is larger than the cap of " + std::to_string(cap) + " bytes";
            return answer;
        }
    }
    if (in.bad()) {
        answer.result = WebRequestResult::FileError;
        answer.error = "cannot read " + shown;
        return answer;
    }
    answer.result = WebRequestResult::Success;
    answer.body = std::move(body);
    return answer;
}

}  // namespace engine
