/*
 * Runs web requests against a loopback server and checks their result, their status and the frame
 * in which the waiting routine resumes. Most tests start a Fetcher routine, step the runtime until
 * a condition holds, then read the fields the routine copied out of its request. The others hold a
 * request directly, to check repeated sends, a request that outlives its runtime, and the
 * loopback-only setting. Counted shows whether a stopped routine's frame was destroyed.
 */
#include "platform/services/WebFetch.h"

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Runtime.h"
#include "tests/support/WebFrames.h"
#include "tools/test_server/LoopbackServer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Result = WebFetch::Result;

// Counts live copies, to show that a stopped routine let go of what it held.
struct Counted {
    // Declaring the copy constructor suppresses the implicit move constructor, so moves are
    // counted as copies too. Every construction is matched by one destructor call, and the count
    // returns to zero when nothing is held.
    static inline int live = 0;
    Counted() { ++live; }
    Counted(const Counted&) { ++live; }
    ~Counted() { --live; }
};

// Fetches one address from a routine and keeps what the routine saw when it resumed.
class Fetcher : public SceneComponent {
    GARAGE_COMPONENT(Fetcher, SceneComponent);

public:
    bool resumed = false;
    bool doneWhenResumed = false;
    std::uint64_t resumedInFrame = 0;
    Result result = Result::InProgress;
    long status = 0;

    // The temporary Counted dies at the end of this statement. What stays counted afterwards is
    // the copy inside the suspended routine, so one pending fetch gives a live count of 1.
    void Fetch(std::string url, int timeout = 0) { StartRoutine(FetchRoutine(std::move(url), timeout, Counted())); }

private:
    // The parameters are taken by value because the coroutine frame outlives the call to Fetch; a
    // reference to the caller's string would dangle after the first suspension.
    Routine FetchRoutine(std::string url, int timeout, Counted held) {
        (void)held;
        const std::shared_ptr<WebFetch> request = WebFetch::Get(std::move(url));
        request->timeout = timeout;
        co_await request->Send();
        // The fields from here on are written only if the routine resumes, so a false value means
        // it is still waiting or was stopped.
        resumed = true;
        doneWhenResumed = request->isDone();
        resumedInFrame = Clock().frameCount;
        result = request->result();
        status = request->responseCode();
    }
};

void Fetcher::Describe(TypeBuilder<Fetcher>&) {}

// A loopback server and a runtime with one fetcher in it.
struct FetchScene {
    LoopbackServer server;
    Runtime runtime;
    // Members are initialised in declaration order, so the runtime exists before the object is
    // created. Destruction goes the other way, and the server outlives the runtime that sends to
    // it.
    Fetcher& fetcher = CreateSceneObject("Fetcher").AttachComponent<Fetcher>();
};

// An address on 127.0.0.1 where nothing listens: a server's port, once it has stopped.
std::string RefusedUrl() {
    LoopbackServer gone;
    // The address is taken while the server still runs, because it contains the port that Stop
    // then gives up.
    const std::string url = gone.Url("/ok");
    gone.Stop();
    return url;
}

struct Case {
    const char* name;
    std::string path; // "" for the refused port
    Result result;
    long status;
};

TEST(WebFetchTest, ResultsOfAnswersAndOfNoAnswer) {
    LoopbackServer server;
    const Case cases[] = {
        {"200", "/ok", Result::Success, 200},
        {"404", "/status/404", Result::ProtocolError, 404},
        {"500", "/status/500", Result::ProtocolError, 500},
        {"301 without a location", "/status/301", Result::Success, 301},
        {"refused port", "", Result::ConnectionError, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case starts with no running requests and a fetcher whose flags
        // are unset, so no case can pass on the previous one's values.
        Runtime runtime;
        Fetcher& fetcher = CreateSceneObject("Fetcher").AttachComponent<Fetcher>();
        fetcher.Fetch(c.path.empty() ? RefusedUrl() : server.Url(c.path));
        ASSERT_TRUE(StepUntil(runtime, [&] { return fetcher.resumed; }));
        EXPECT_TRUE(fetcher.doneWhenResumed);
        EXPECT_EQ(fetcher.result, c.result);
        EXPECT_EQ(fetcher.status, c.status);
        EXPECT_EQ(runtime.Service<WebFetchService>().RunningCount(), 0u);
    }
}

TEST(WebFetchTest, TheRoutineResumesInTheFrameTheTransferEnds) {
    FetchScene scene;
    scene.fetcher.Fetch(scene.server.Url("/ok"));
    WebFetchService& web = scene.runtime.Service<WebFetchService>();
    // Wait for the answer outside any frame: the transfer only moves on inside one.
    for (int i = 0; i < 250 && web.RunningCount() > 0; ++i) {
        // The loop is bounded at 250 waits, so a lost answer fails the assertion below instead of
        // hanging the test.
        web.WaitAndAdvance(20);
    }
    ASSERT_EQ(web.RunningCount(), 0u);
    EXPECT_FALSE(scene.fetcher.resumed) << "completed outside a frame, seen only in the next routine phase";
    scene.runtime.Step(1.0f / 60.0f);
    EXPECT_TRUE(scene.fetcher.resumed);
    EXPECT_EQ(scene.fetcher.resumedInFrame, scene.runtime.Clock().frameCount);
}

TEST(WebFetchTest, ATricklingAnswerCompletesOverManyFramesWithinItsTimeOut) {
    FetchScene scene;
    const std::uint64_t startFrame = scene.runtime.Clock().frameCount;
    // Four bytes at 100 ms apart take about 0.4 s, well inside the time-out of 2.
    scene.fetcher.Fetch(scene.server.Url("/trickle/4/100"), 2);
    ASSERT_TRUE(StepUntil(scene.runtime, [&] { return scene.fetcher.resumed; }));
    EXPECT_EQ(scene.fetcher.result, Result::Success);
    // Four bytes 100 ms apart: the frames went on while the answer came in.
    EXPECT_GT(scene.runtime.Clock().frameCount - startFrame, 4u);
}

TEST(WebFetchTest, ATimeOutGivesUpOnAServerThatNeverAnswers) {
    FetchScene scene;
    scene.fetcher.Fetch(scene.server.Url("/hang"), 1);
    ASSERT_TRUE(StepUntil(scene.runtime, [&] { return scene.fetcher.resumed; }));
    EXPECT_EQ(scene.fetcher.result, Result::ConnectionError);
    EXPECT_EQ(scene.fetcher.status, 0);
}

TEST(WebFetchTest, WithoutATimeOutAStalledTransferIsGivenUpAfterTheStallLimit) {
    FetchScene scene;
    // Fetch leaves the request's time-out at 0 here, so the stall limit is what ends it. It is
    // lowered before sending to keep the test short.
    scene.runtime.Service<WebFetchService>().stallSeconds = 1;
    scene.fetcher.Fetch(scene.server.Url("/hang"));
    ASSERT_TRUE(StepUntil(scene.runtime, [&] { return scene.fetcher.resumed; }));
    EXPECT_EQ(scene.fetcher.result, Result::ConnectionError);
}

TEST(WebFetchTest, DestroyingTheOwnerMidRequestReleasesTheRequestAndNeverResumes) {
    FetchScene scene;
    scene.fetcher.Fetch(scene.server.Url("/hang"));
    WebFetchService& web = scene.runtime.Service<WebFetchService>();
    // Waiting until the server holds the request makes sure the destroy hits a transfer in flight,
    // not one that has yet to reach the server.
    ASSERT_TRUE(StepUntil(scene.runtime, [&] { return scene.server.HangingCount() == 1; }));
    EXPECT_EQ(web.RunningCount(), 1u);
    EXPECT_EQ(Counted::live, 1);

    DestroyObject(scene.fetcher.Object());
    // Destruction completes at the end of a frame, so one step is needed before the request, the
    // held copy and the routine can be expected to be gone.
    scene.runtime.Step(1.0f / 60.0f);
    EXPECT_EQ(web.RunningCount(), 0u);
    EXPECT_EQ(Counted::live, 0);
    EXPECT_EQ(scene.runtime.Routines().RunningCount(), 0u);
}

TEST(WebFetchTest, SendingTwiceSendsOnce) {
    LoopbackServer server;
    Runtime runtime;
    const std::shared_ptr<WebFetch> request = WebFetch::Get(server.Url("/ok"));
    EXPECT_EQ(request->Send(), request->Send());
    ASSERT_TRUE(StepUntil(runtime, [&] { return request->isDone(); }));
    EXPECT_EQ(server.RequestCount("/ok"), 1);
}

TEST(WebFetchTest, ARequestHeldPastItsRuntimeEndsAsAFailure) {
    LoopbackServer server;
    // Declared outside the block so that this pointer keeps the request alive after the runtime is
    // destroyed.
    std::shared_ptr<WebFetch> request;
    {
        Runtime runtime;
        request = WebFetch::Get(server.Url("/hang"));
        request->Send();
        runtime.Step(1.0f / 60.0f);
    }
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(request->result(), Result::ConnectionError);
}

TEST(WebFetchTest, OnlyLoopbackRefusesOtherHostsWithoutTouchingTheNetwork) {
    const char* before = std::getenv("GARAGE_WEB_ONLY_LOOPBACK");
    // Copied before setenv, which may invalidate the pointer that getenv returned. The null check
    // on the pointer itself is kept for later, since an unset variable and an empty one are
    // restored differently.
    const std::string saved = before == nullptr ? "" : before;
    setenv("GARAGE_WEB_ONLY_LOOPBACK", "1", 1);
    {
        // The inner scope destroys the runtime and the server before the variable is put back, so
        // all of their work happens under the setting.
        LoopbackServer server;
        Runtime runtime;
        const std::shared_ptr<WebFetch> away = WebFetch::Get("https://www.example.com/");
        const std::shared_ptr<WebFetch> here = WebFetch::Get(server.Url("/ok"));
        away->Send();
        here->Send();
        // Checked before any frame has run: the other host was already turned down inside Send and
        // never counted as running.
        EXPECT_EQ(runtime.Service<WebFetchService>().RunningCount(), 1u) << "only the loopback request runs";
        ASSERT_TRUE(StepUntil(runtime, [&] { return away->isDone() && here->isDone(); }));
        EXPECT_EQ(away->result(), Result::ConnectionError);
        EXPECT_NE(away->error().find("127.0.0.1"), std::string::npos) << away->error();
        EXPECT_EQ(here->result(), Result::Success);
    }
    if (before == nullptr) {
        unsetenv("GARAGE_WEB_ONLY_LOOPBACK");
    } else {
        setenv("GARAGE_WEB_ONLY_LOOPBACK", saved.c_str(), 1);
    }
}

} // namespace

GARAGE_REGISTER_COMPONENT(Fetcher)
