#pragma once
// A small HTTP server on 127.0.0.1 for the tests of the web requests and what is built on them:
// it listens on a port of the system's choosing and answers each path with a scripted
// behaviour, including the ones a real server only does on a bad day (a slow head, a reset, a
// body that never ends, an announced length that lies, a redirect loop). Every connection has a
// thread of its own; the destructor stops them all, so a test never leaves a thread behind.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

struct ScriptedResponse {
    enum class Kind {
        Respond,  // the head, then the body (after `delay`)
        Reset,    // read the request, then drop the connection with a reset
        Stall,    // read the request and answer nothing until the server stops
        Endless,  // a 200 head without a length, then `body` over and over until the client goes
    };
    Kind kind = Kind::Respond;
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::string location;                // sent as Location when not empty (redirects)
    std::chrono::milliseconds delay{0};  // before the head
    long announcedLength = -1;           // Content-Length to claim; -1: the body's true length

    // Built in one expression: Answer(302).To(url), Answer(200, "{}").After(3000ms).
    ScriptedResponse& Type(std::string type) { return contentType = std::move(type), *this; }
    ScriptedResponse& To(std::string url) { return location = std::move(url), *this; }
    ScriptedResponse& After(std::chrono::milliseconds wait) { return delay = wait, *this; }
    ScriptedResponse& Claiming(long length) { return announcedLength = length, *this; }
};

inline ScriptedResponse Answer(int status, std::string body = {}) {
    ScriptedResponse r;
    r.status = status;
    r.body = std::move(body);
    return r;
}
inline ScriptedResponse Behave(ScriptedResponse::Kind kind) {
    ScriptedResponse r;
    r.kind = kind;
    return r;
}

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // What PATH (with its query, if any is sent) is answered with; unknown paths get 404.
    void Route(const std::string& path, ScriptedResponse response);
    std::string Url(const std::string& path) const;
    int port() const { return port_; }
    // How many requests for PATH arrived so far.
    int Hits(const std::string& path) const;

private:
    void AcceptLoop();
    void Serve(int client);
    bool WaitUntilStopped(std::chrono::milliseconds limit);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::map<std::string, ScriptedResponse> routes_;
    std::map<std::string, int> hits_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace testing_support
