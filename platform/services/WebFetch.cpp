/*
 * Runs HTTP GET requests through one libcurl multi handle that the frame loop moves on. Get binds
 * a request to the current runtime's service, and Send passes it to Start, which either parks it
 * in refused_ or gives it an easy handle and lists it in running_. Advance completes the refused
 * ones and, at most once per kPollSpacing, calls Poll, which hands each ended transfer to Finish.
 * Both lists hold plain pointers, so a request takes itself out through Cancel when it is
 * destroyed, and the service clears service_ in the requests it still lists when it goes first.
 */
#include "platform/services/WebFetch.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string_view>
#include <utility>

namespace {

// curl_global_init is not thread-safe and must run once before any other call; the library is
// never cleaned up, as its own documentation allows for a process that uses it to the end.
void InitialiseCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The header keeps both handles as void*, so code that includes it does not need curl's headers;
// these casts bring the types back.
CURL* Easy(void* handle) { return static_cast<CURL*>(handle); }
CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// The body is never needed: count it and let it go.
std::size_t DiscardBody(char*, std::size_t size, std::size_t count, void*) { return size * count; }

// Only the exact text "1" switches a flag on: an unset variable, "0" and "true" all read as false.
bool EnvironmentFlag(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && std::string_view(value) == "1";
}

// The host part of a URL, or "" when it does not parse.
std::string HostOf(const std::string& url) {
    std::string host;
    CURLU* parsed = curl_url();
    if (parsed == nullptr) {
        return host;
    }
    char* part = nullptr;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK &&
        curl_url_get(parsed, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
        host = part;
        curl_free(part);
    }
    curl_url_cleanup(parsed);
    return host;
}

// CURLOPT_FAILONERROR is not set, so a 404 arrives here as CURLE_OK and it is the status that
// turns it into a ProtocolError.
WebFetch::Result ResultOf(CURLcode code, long status) {
    switch (code) {
    case CURLE_OK:
        return status >= 400 ? WebFetch::Result::ProtocolError : WebFetch::Result::Success;
    case CURLE_BAD_CONTENT_ENCODING:
    case CURLE_WRITE_ERROR:
    case CURLE_FILESIZE_EXCEEDED:
        return WebFetch::Result::DataProcessingError;
    case CURLE_HTTP_RETURNED_ERROR:
        return WebFetch::Result::ProtocolError;
    default:
        // Refused, unresolved, timed out, stalled, broken TLS, a malformed address: no answer.
        return WebFetch::Result::ConnectionError;
    }
}

} // namespace

// --- WebFetch ---------------------------------------------------------------------------------

std::shared_ptr<WebFetch> WebFetch::Get(std::string url) {
    WebFetchService& service = Runtime::Current().Service<WebFetchService>();
    // The constructor is private, which rules out std::make_shared. The request must be owned by a
    // shared_ptr from the start because Send calls shared_from_this.
    return std::shared_ptr<WebFetch>(new WebFetch(service, std::move(url)));
}

WebFetch::WebFetch(WebFetchService& service, std::string url)
    : AsyncOperation(ReportsCompletion{}), service_(&service), url_(std::move(url)) {}

// This also runs for requests that have finished; Cancel then finds no easy handle and has nothing
// to stop.
WebFetch::~WebFetch() {
    if (service_ != nullptr) {
        service_->Cancel(*this);
    }
}

std::shared_ptr<const AsyncOperation> WebFetch::Send() {
    if (!sent_) {
        sent_ = true;
        if (service_ != nullptr) {
            service_->Start(*this);
        } else {
            Complete(Result::ConnectionError, 0, "the web client has shut down");
        }
    }
    // The returned pointer shares ownership, so a waiter that holds it keeps the request, and with
    // it the transfer, alive.
    return shared_from_this();
}

// MarkDone comes last, so whatever it sets off finds the result, status and error already in
// place.
void WebFetch::Complete(Result result, long responseCode, std::string error) {
    result_ = result;
    responseCode_ = responseCode;
    error_ = std::move(error);
    MarkDone();
}

// --- WebFetchService --------------------------------------------------------------------------

WebFetchService::WebFetchService(Runtime& runtime) : onlyLoopback_(EnvironmentFlag("GARAGE_WEB_ONLY_LOOPBACK")) {
    InitialiseCurlOnce();
    multi_ = curl_multi_init();
    runtime.AddToPhase(FramePhase::Transfers, [this] { Advance(); });
}

WebFetchService::~WebFetchService() {
    // Requests still held somewhere outlive the client; they end as failures and forget it.
    for (WebFetch* request : std::vector<WebFetch*>(running_)) {
        // Cancel erases from running_, which is why the loop walks a copy. It also clears
        // service_, so the request's own destructor will not call back into this object.
        Cancel(*request);
        request->Complete(WebFetch::Result::ConnectionError, 0, "the web client has shut down");
    }
    for (WebFetch* request : refused_) {
        // Cancel would erase from the very list being walked, so the link is cut by hand here.
        request->service_ = nullptr;
        request->Complete(WebFetch::Result::ConnectionError, 0, "the web client has shut down");
    }
    curl_multi_cleanup(Multi(multi_));
}

void WebFetchService::Start(WebFetch& request) {
    // The comparison is textual: "localhost" is refused as well, and so is an address that does
    // not parse, since its host is "".
    if (onlyLoopback_ && HostOf(request.url_) != "127.0.0.1") {
        refused_.push_back(&request);
        return;
    }
    CURL* easy = curl_easy_init();
    request.easy_ = easy;
    // libcurl writes into this buffer for as long as the easy handle lives, so it must not be
    // resized before the clean-up. The zero fill lets Finish tell from the first byte whether a
    // message was written.
    request.errorBuffer_.assign(CURL_ERROR_SIZE, '\0');
    curl_easy_setopt(easy, CURLOPT_URL, request.url_.c_str());
    // Poll gets the request back from this pointer when the transfer ends.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &request);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorBuffer_.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &DiscardBody);
    // The resolver runs on its own thread; signals would reach the game's main thread instead.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // The host check above sees only the first address, and a redirect could lead off the
    // loopback. With redirects off, a 302 ends as Success with response code 302.
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, onlyLoopback_ ? 0L : 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 8L);
    // Certificates are checked against the store libcurl was built with: the system's bundle.
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (request.timeout > 0) {
        curl_easy_setopt(easy, CURLOPT_TIMEOUT, static_cast<long>(request.timeout));
    }
    // An average below 1 byte a second over stallSeconds ends the transfer as timed out, which
    // ResultOf reports as a ConnectionError.
    if (stallSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, static_cast<long>(stallSeconds));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(stallSeconds));
    }
    curl_multi_add_handle(Multi(multi_), easy);
    running_.push_back(&request);
}

// Works for a refused, running or finished request and does not complete it; a caller that wants
// an outcome calls Complete afterwards. The easy handle has to leave the multi handle before it is
// cleaned up.
void WebFetchService::Cancel(WebFetch& request) {
    std::erase(refused_, &request);
    if (request.easy_ != nullptr) {
        curl_multi_remove_handle(Multi(multi_), Easy(request.easy_));
        curl_easy_cleanup(Easy(request.easy_));
        request.easy_ = nullptr;
        std::erase(running_, &request);
    }
    request.service_ = nullptr;
}

void WebFetchService::Finish(WebFetch& request, int curlCode) {
    CURL* easy = Easy(request.easy_);
    long status = 0;
    // Status, size and error text are all collected before the clean-up below, which frees the
    // handle they are asked of.
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    curl_off_t bytes = 0;
    curl_easy_getinfo(easy, CURLINFO_SIZE_DOWNLOAD_T, &bytes);
    request.downloadedBytes_ = static_cast<std::size_t>(std::max<curl_off_t>(bytes, 0));
    const auto code = static_cast<CURLcode>(curlCode);
    std::string error;
    if (code != CURLE_OK) {
        error = request.errorBuffer_[0] != '\0' ? std::string(request.errorBuffer_.data()) : curl_easy_strerror(code);
    } else if (status >= 400) {
        error = "HTTP status " + std::to_string(status);
    }
    curl_multi_remove_handle(Multi(multi_), easy);
    curl_easy_cleanup(easy);
    // The request is off the books before Complete, so code that Complete sets off no longer
    // counts it as running.
    request.easy_ = nullptr;
    std::erase(running_, &request);
    // A status counts only when the transfer itself succeeded: a 200 whose connection breaks
    // halfway gives ConnectionError with response code 0.
    request.Complete(ResultOf(code, status), code == CURLE_OK ? status : 0, std::move(error));
}

void WebFetchService::Advance() {
    // The list is swapped out first, so a request refused while these complete waits for the next
    // advance instead of changing the list under the loop.
    for (WebFetch* request : std::exchange(refused_, {})) {
        request->Complete(WebFetch::Result::ConnectionError, 0,
                          "only 127.0.0.1 may be reached (GARAGE_WEB_ONLY_LOOPBACK): " + request->url_);
    }
    if (running_.empty()) {
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    if (now < nextPoll_) {
        return;
    }
    // Counted from now and not from the previous due time, so a long gap is followed by one poll,
    // not a burst.
    nextPoll_ = now + kPollSpacing;
    Poll();
}

void WebFetchService::Poll() {
    // A poll with nothing to read and no timer of libcurl's due costs one look at the sockets.
    int active = 0;
    curl_multi_poll(Multi(multi_), nullptr, 0, 0, &active);
    long dueInMs = -1;
    curl_multi_timeout(Multi(multi_), &dueInMs);
    // A due time of 0 means libcurl has work at once, as it has for a newly added transfer; -1
    // means no timer is set. With quiet sockets, 250 or -1 returns here and 0 goes on.
    if (active == 0 && dueInMs != 0) {
        return;
    }
    int stillRunning = 0;
    curl_multi_perform(Multi(multi_), &stillRunning);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(Multi(multi_), &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        void* owner = nullptr;
        curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
        const int code = static_cast<int>(message->data.result);
        // Finish removes the handle, which invalidates the message: read everything first.
        Finish(*static_cast<WebFetch*>(owner), code);
    }
}

// With no transfer running this does not wait. The direct Poll skips the spacing check, so
// activity that ended the wait is handled even within the same millisecond; Advance then completes
// the refused requests.
void WebFetchService::WaitAndAdvance(int milliseconds) {
    if (!running_.empty()) {
        int active = 0;
        curl_multi_poll(Multi(multi_), nullptr, 0, milliseconds, &active);
        Poll();
    }
    Advance();
}
