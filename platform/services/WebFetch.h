#pragma once

#include "platform/routines/Routine.h"
#include "platform/time/Runtime.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

class WebFetchService;

/// One HTTP GET request, as routines see it:
///
///     auto request = WebFetch::Get(url);
///     request->timeout = 2;
///     co_await request->Send();
///     if (request->result() == WebFetch::Result::Success) { ... }
///
/// The transfer runs in the runtime's WebFetchService, which advances every transfer once per frame
/// without blocking it; the request is done in the routine phase of the frame in which the transfer
/// ended. The response body is received and discarded (only its size is kept). Releasing the last
/// reference to a request that is still running cancels its transfer and closes its connection,
/// which is what happens when the routine that owns it ends or its owner is destroyed.
///
/// HTTPS checks the server's certificate against the system's certificate store. Redirects are
/// followed (http and https only).
class WebFetch : public AsyncOperation, public std::enable_shared_from_this<WebFetch> {
public:
    /// How a request ended.
    enum class Result {
        InProgress,          ///< not sent yet, or still running
        Success,             ///< completed, and the response carried no HTTP error status
        ConnectionError,     ///< no answer: refused, unreachable, unresolved, time-out, stalled
        ProtocolError,       ///< an answer with an HTTP error status (400 and above)
        DataProcessingError, ///< an answer that could not be decoded
    };

    /// A GET request for the address, bound to the current runtime's web client; not sent yet.
    static std::shared_ptr<WebFetch> Get(std::string url);

    ~WebFetch() override;
    WebFetch(const WebFetch&) = delete;
    WebFetch& operator=(const WebFetch&) = delete;

    /// Whole seconds the transfer may take before it is given up as a connection error; 0: no limit.
    /// Read when the request is sent.
    int timeout = 0;

    /// Starts the transfer and returns the request as the operation to wait for. A second call
    /// changes nothing.
    std::shared_ptr<const AsyncOperation> Send();

    bool isDone() const override { return result_ != Result::InProgress; }
    Result result() const { return result_; }
    /// The HTTP status of the answer; 0 when there was none.
    long responseCode() const { return responseCode_; }
    /// Why the request failed, as one line; empty on success or while it runs.
    const std::string& error() const { return error_; }
    /// Bytes of the response body received (and dropped), once the request is done.
    std::size_t downloadedBytes() const { return downloadedBytes_; }
    const std::string& url() const { return url_; }

private:
    friend class WebFetchService;

    WebFetch(WebFetchService& service, std::string url);
    void Complete(Result result, long responseCode, std::string error);

    WebFetchService* service_; // null once the runtime's web client is gone
    std::string url_;
    void* easy_ = nullptr;     // the CURL easy handle while the transfer runs
    bool sent_ = false;
    Result result_ = Result::InProgress;
    long responseCode_ = 0;
    std::string error_;
    std::size_t downloadedBytes_ = 0;
    std::vector<char> errorBuffer_;
};

/// The runtime's web client: one libcurl multi handle whose transfers advance in every frame's
/// routine phase, just before routines resume, with a zero-wait poll, so a frame never waits for
/// the network. The sockets are looked at no more than once a millisecond of real time: a frame
/// loop running faster than real time (a headless run) would otherwise spend most of its frames
/// polling idle connections, and nothing on a network is told apart at a finer grain. At 60 frames
/// a second every frame polls.
///
/// A transfer that receives nothing at all for `stallSeconds` (connecting, or waiting for the
/// answer) is given up as a connection error, whatever its time-out. Without that, a request
/// without a time-out to a server that accepts and never answers would hold its connection for
/// ever, and a repeating probe would pile up one open connection per probe; with it, a probe every
/// `k` seconds holds at most `stallSeconds / k + 1` connections at a time.
///
/// Settings (environment): GARAGE_WEB_ONLY_LOOPBACK=1 refuses every address whose host is not
/// 127.0.0.1 with a connection error, without touching the network (the test suite sets it).
class WebFetchService : public RuntimeService {
public:
    explicit WebFetchService(Runtime& runtime);
    ~WebFetchService() override;
    WebFetchService(const WebFetchService&) = delete;
    WebFetchService& operator=(const WebFetchService&) = delete;

    /// Seconds without any data before a transfer is given up; read when a request is sent.
    int stallSeconds = 60;

    /// Moves every running transfer on as far as it can go without waiting, and completes those
    /// that ended. Called once per frame by the runtime.
    void Advance();
    /// Waits up to `milliseconds` for network activity of a running transfer, then advances.
    /// For tools and tests that must let the network catch up with frames run faster than real time.
    void WaitAndAdvance(int milliseconds);

    /// Transfers that are running.
    std::size_t RunningCount() const { return running_.size(); }

private:
    friend class WebFetch;

    static constexpr std::chrono::microseconds kPollSpacing{1000};

    void Poll();
    void Start(WebFetch& request);
    void Cancel(WebFetch& request);
    void Finish(WebFetch& request, int curlCode);

    void* multi_ = nullptr; // the CURLM handle
    std::vector<WebFetch*> running_;
    std::vector<WebFetch*> refused_; // completed at the next advance, like any other failure
    std::chrono::steady_clock::time_point nextPoll_{};
    bool onlyLoopback_ = false;
};
