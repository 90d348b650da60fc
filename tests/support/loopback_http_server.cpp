/*
 * A small HTTP server on the loopback interface that answers each path with a scripted response,
 * including slow, broken and never-ending ones. One thread accepts connections and starts a
 * further thread for each client, which reads the request head, counts the hit, copies the route
 * and plays it out. The mutex guards the routes, the hit counts and the connection list. Every
 * wait is short or can be woken by the stop flag, so the destructor can join all threads.
 */
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace testing_support {
namespace {

// Waits up to LIMIT for FD to be readable (or writable); false on time-out or error.
bool Ready(int fd, short events, int limitMs) {
    pollfd p{fd, events, 0};
    // The mask turns a wake-up that reports only an error or hang-up into false.
    return ::poll(&p, 1, limitMs) > 0 && (p.revents & events);
}

// A send may take only part of the data, so it goes on from where the last one stopped. The 200 ms
// limit applies to each wait, not to the whole transfer.
bool SendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        if (!Ready(fd, POLLOUT, 200)) return false;
        // MSG_NOSIGNAL makes a client that has gone an ordinary error here; otherwise SIGPIPE
        // could end the test process.
        const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ReasonPhrase(int status) {
    switch (status) {
        case 200: return "OK";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        default: return "Status";
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener_ < 0) throw std::runtime_error("loopback server: no socket");
    int yes = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which is read back below for Url().
    address.sin_port = 0;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener_, 16) != 0)
        throw std::runtime_error("loopback server: cannot listen");
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, since the loop uses the listener at once.
    acceptor_ = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex so that a waiter cannot test the flag, miss the notification and
        // then sleep out its full time.
        stopping_ = true;
    }
    stopped_.notify_all();
    // The acceptor is the only thread that adds connections, so once it has ended the list can be
    // walked without the lock.
    acceptor_.join();
    for (auto& connection : connections_) connection.join();
    ::close(listener_);
}

void LoopbackHttpServer::Route(const std::string& path, ScriptedResponse response) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(response);
}

std::string LoopbackHttpServer::Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

int LoopbackHttpServer::Hits(const std::string& path) const {
    std::lock_guard lock(mutex_);
    const auto it = hits_.find(path);
    return it == hits_.end() ? 0 : it->second;
}

bool LoopbackHttpServer::WaitUntilStopped(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    // The mutex is released while waiting, so other connections carry on. True means the server is
    // stopping, false that the time ran out.
    return stopped_.wait_for(lock, limit, [this] { return stopping_.load(); });
}

void LoopbackHttpServer::AcceptLoop() {
    while (!stopping_) {
        // The short limit brings the loop back to the stop flag even when no client calls.
        if (!Ready(listener_, POLLIN, 20)) continue;
        const int client = ::accept(listener_, nullptr, nullptr);
        if (client < 0) continue;
        std::lock_guard lock(mutex_);
        connections_.emplace_back([this, client] { Serve(client); });
    }
}

void LoopbackHttpServer::Serve(int client) {
    // The request head, up to its blank line (the tests send GETs without bodies).
    std::string head;
    char buffer[4096];
    // Reading ends at the blank line, at 64 KiB or more, or when the server stops.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 64 * 1024 && !stopping_) {
        if (!Ready(client, POLLIN, 50)) continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    const auto firstSpace = head.find(' ');
    const auto secondSpace = head.find(' ', firstSpace + 1);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so two characters from 4 give "/a". A head
    // without two spaces gives an empty path.
    const std::string path = firstSpace == std::string::npos || secondSpace == std::string::npos
                                 ? std::string()
                                 : head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    ScriptedResponse response;
    {
        std::lock_guard lock(mutex_);
        ++hits_[path];
        const auto it = routes_.find(path);
        // Copied so that the lock is not held during the delay and the sending.
        if (it != routes_.end()) response = it->second;
        else response.status = 404, response.body = "no such path";
    }
    using Kind = ScriptedResponse::Kind;
    // The hit is already counted, so a test can see a request whose answer is still delayed.
    if (response.delay.count() > 0 && WaitUntilStopped(response.delay)) {
        ::close(client);
        return;
    }
    if (response.kind == Kind::Reset) {
        linger hard{1, 0};  // closing with a zero linger sends RST instead of FIN
        ::setsockopt(client, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
        ::close(client);
        return;
    }
    if (response.kind == Kind::Stall) {
        // The client gets no byte and no close. The hour is only an upper bound, as stopping the
        // server ends the wait.
        WaitUntilStopped(std::chrono::hours(1));
        ::close(client);
        return;
    }
    std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonPhrase(response.status) + "\r\n";
    if (!response.contentType.empty()) reply += "Content-Type: " + response.contentType + "\r\n";
    if (!response.location.empty()) reply += "Location: " + response.location + "\r\n";
    if (response.kind == Kind::Endless) {
        reply += "Connection: close\r\n\r\n";
        // No length is announced, so the client cannot tell where the body ends. Sending goes on
        // until the client leaves, stops reading or the server stops.
        const std::string piece = response.body.empty() ? std::string(16 * 1024, 'x') : response.body;
        if (SendAll(client, reply))
            while (!stopping_ && SendAll(client, piece)) {
            }
        ::close(client);
        return;
    }
    // A scripted length replaces the real one: announcing 10 for a body of 5 bytes makes the
    // connection end 5 bytes short.
    const long length = response.announcedLength >= 0 ? response.announcedLength
                                                      : static_cast<long>(response.body.size());
    reply += "Content-Length: " + std::to_string(length) + "\r\nConnection: close\r\n\r\n" + response.body;
    SendAll(client, reply);
    ::shutdown(client, SHUT_WR);
    // Let the client read to the end before the socket goes (a close with unread input resets).
    while (!stopping_ && Ready(client, POLLIN, 50) && ::recv(client, buffer, sizeof buffer, 0) > 0) {
    }
    ::close(client);
}

}  // namespace testing_support
