/*
 * Serves canned HTTP answers on a loopback port from a background thread, with handlers that can
 * stall on purpose. The constructor registers routes, binds, starts the thread and returns once
 * the server accepts or has given up. Handlers share the request counts and the stopping flag
 * under one mutex, and held requests sleep on a condition variable. Stop sets the flag, wakes them
 * and then joins the thread.
 */
#include "tools/test_server/LoopbackServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {
    server_->set_keep_alive_max_count(1);
    AddRoutes();
    // Binding apart from listening makes the port known before the thread starts.
    port_ = server_->bind_to_any_port("127.0.0.1");
    if (port_ <= 0) {
        std::fputs("[error] the loopback test server cannot listen on 127.0.0.1\n", stderr);
        std::abort();
    }
    thread_ = std::thread([this] {
        server_->listen_after_bind();
        // Lets the constructor's wait end if listening fails at once and the server never reports
        // running.
        listenEnded_ = true;
    });
    // Connections made before the accept loop runs would wait in the socket's backlog, but a stop
    // that came before it would be missed and the loop would run for ever.
    while (!server_->is_running() && !listenEnded_) {
        std::this_thread::yield();
    }
}

LoopbackServer::~LoopbackServer() { Stop(); }

std::string LoopbackServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

int LoopbackServer::RequestCount(const std::string& path) const {
    std::lock_guard lock(mutex_);
    // Looks up with find, since operator[] would add an entry for a path that was never requested.
    auto it = counts_.find(path);
    return it == counts_.end() ? 0 : it->second;
}

int LoopbackServer::HangingCount() const {
    std::lock_guard lock(mutex_);
    return hanging_;
}

int LoopbackServer::Count(const std::string& path) {
    std::lock_guard lock(mutex_);
    return ++counts_[path];
}

void LoopbackServer::Stop() {
    {
        // The lock is dropped before the join below, because woken handlers need the mutex to
        // finish. A second call, such as the destructor's after an explicit Stop, returns here.
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        stopping_ = true;
    }
    // Held handlers must be woken first, as the listening thread cannot end while they still wait.
    released_.notify_all();
    server_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void LoopbackServer::Hang(httplib::Response& response) {
    std::unique_lock lock(mutex_);
    ++hanging_;
    released_.wait(lock, [this] { return stopping_; });
    --hanging_;
    response.status = 503;
}

void LoopbackServer::AddRoutes() {
    server_->Get("/ok", [this](const httplib::Request& request, httplib::Response& response) {
        Count(request.path);
        response.set_content("ok", "text/plain");
    });
    server_->Get(R"(/status/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        Count(request.path);
        response.status = std::stoi(request.matches[1]);
        response.set_content("status", "text/plain");
    });
    server_->Get(R"(/once/(\d+)/.+)", [this](const httplib::Request& request, httplib::Response& response) {
        // The count belongs to the full path, so /once/503/a and /once/503/b each fail once.
        const bool first = Count(request.path) == 1;
        response.status = first ? std::stoi(request.matches[1]) : 200;
        response.set_content(first ? "not yet" : "ok", "text/plain");
    });
    server_->Get("/hang", [this](const httplib::Request& request, httplib::Response& response) {
        Count(request.path);
        Hang(response);
    });
    server_->Get(R"(/hangonce/.+)", [this](const httplib::Request& request, httplib::Response& response) {
        if (Count(request.path) == 1) {
            Hang(response);
            return;
        }
        response.set_content("ok", "text/plain");
    });
    server_->Get(R"(/trickle/(\d+)/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        Count(request.path);
        const std::size_t bytes = std::stoul(request.matches[1]);
        const auto gap = std::chrono::milliseconds(std::stoi(request.matches[2]));
        response.set_content_provider(bytes, "text/plain",
                                      [this, gap](std::size_t, std::size_t, httplib::DataSink& sink) {
                                          std::unique_lock lock(mutex_);
                                          // Serves as a sleep of one gap that Stop can cut short;
                                          // returning false then breaks off the body.
                                          if (released_.wait_for(lock, gap, [this] { return stopping_; })) {
                                              return false;
                                          }
                                          // Writing to a slow client must not hold the mutex that
                                          // the other handlers and Stop need.
                                          lock.unlock();
                                          return sink.write("x", 1);
                                      });
    });
}
