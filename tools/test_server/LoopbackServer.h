#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace httplib {
class Server;
struct Response;
}

/// A small HTTP server on 127.0.0.1 for the tests and the scripted runs of the game's web probes.
/// It listens on a free port from construction until Stop (or destruction) and answers GET:
///
///     /ok                  200 "ok"
///     /status/CODE         that status, always
///     /once/CODE/TAG       that status for the first request of this exact path, 200 afterwards
///     /hang                nothing, ever: the request is held until the server stops
///     /hangonce/TAG        the first request of this exact path is held like /hang, later ones 200
///     /trickle/COUNT/MS    200, a body of COUNT bytes sent one byte every MS milliseconds
///
/// Each connection serves one request, so an open request is an open connection.
class LoopbackServer {
public:
    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    /// "http://127.0.0.1:PORT" followed by the path.
    std::string Url(std::string_view path) const;
    /// Requests received for this exact path so far.
    int RequestCount(const std::string& path) const;
    /// Requests /hang is holding now.
    int HangingCount() const;
    /// Releases every held request and stops listening; waits for the server's threads.
    void Stop();

private:
    void AddRoutes();
    int Count(const std::string& path); // counts the request and returns its number, from 1
    void Hang(httplib::Response& response);

    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> listenEnded_ = false;
    mutable std::mutex mutex_;
    std::condition_variable released_;
    std::map<std::string, int> counts_;
    int hanging_ = 0;
    bool stopping_ = false;
};
