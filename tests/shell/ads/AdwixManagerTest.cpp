/*
 * Runs the ad wrapper inside a real runtime and checks its effect through two records: the calls
 * the ad network lists in order, and the captured log lines. A scene puts the application key in
 * the environment, tells the network which ad types are ready, attaches the wrapper and steps one
 * frame, so each test begins after start-up. Requests made on the wrapper then show up as entries
 * such as "IsLoaded 3" or "Show 3". The last test leaves the wrapper out and drives the network
 * directly from game data.
 */
#include "shell/ads/AdwixManager.h"

#include "platform/core/Scene.h"
#include "platform/data/GameData.h"
#include "platform/services/AdNetwork.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/time/Runtime.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// These three texts are compared with the logged lines as exact strings, so a change of wording in
// the wrapper has to be repeated here.
constexpr const char* kStarted = "Adwix инициализирован. Баннер не показывается автоматически.";
constexpr const char* kNoInterstitial = "Межстраничная реклама не загружена";
constexpr const char* kNoRewardedVideo = "Вознаграждающее видео не загружено";
// A well-formed key made up for the tests; no account has it.
constexpr const char* kTestKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

// Sets the application key of the build's configuration for one test, and puts it back after.
class ConfiguredKey {
public:
    // Copies the old value into a string before calling setenv, because the pointer from getenv
    // may stop being valid once the environment changes.
    explicit ConfiguredKey(const char* key) {
        if (const char* before = std::getenv(kVariable)) {
            before_ = before;
        }
        setenv(kVariable, key, 1);
    }
    // A variable that was not set before is removed again rather than left empty, so later tests
    // see the environment as it was.
    ~ConfiguredKey() {
        if (before_) {
            setenv(kVariable, before_->c_str(), 1);
        } else {
            unsetenv(kVariable);
        }
    }
    // A copy would restore the variable a second time, at the end of its own lifetime.
    ConfiguredKey(const ConfiguredKey&) = delete;
    ConfiguredKey& operator=(const ConfiguredKey&) = delete;

private:
    static constexpr const char* kVariable = "GARAGE_ADWIX_APP_KEY";
    // Empty means the variable was not set at all, which differs from being set to an empty
    // string.
    std::optional<std::string> before_;
};

// A runtime with one started wrapper and the ad types the network has ready.
struct AdScene {
    // The loaded types are set before the wrapper exists, and the step completes its start-up, so
    // "Initialize" is already the first recorded call when the constructor returns.
    explicit AdScene(int loadedTypes, const char* appKey = kTestKey) : key(appKey) {
        ads.SetLoadedTypes(loadedTypes);
        wrapper = &CreateSceneObject("Ads").AttachComponent<AdwixManager>();
        runtime.Step(0.02f);
    }
    // The calls made since the start-up.
    std::vector<std::string> CallsAfterStart() const {
        // Skips the first call by position, so it needs at least one recorded call, which the
        // start-up provides.
        return {ads.Calls().begin() + 1, ads.Calls().end()};
    }

    // Member order matters: the key is set and the log is capturing before the runtime is built,
    // and `ads` refers to a service of that runtime. Destruction runs in reverse, so the key is
    // put back last.
    ConfiguredKey key;
    LogCapture log;
    Runtime runtime;
    AdNetwork& ads = runtime.Service<AdNetwork>();
    AdwixManager* wrapper = nullptr;
};

// The calls name the types as 3, 4 and 128; combined they give 3 + 4 + 128 = 135, the number
// expected in "Initialize 135".
constexpr int kAll = AdType::Interstitial | AdType::Banner | AdType::RewardedVideo;

TEST(AdwixManagerTest, TheStartUpInitialisesFirstThenLogsAndShowsNoBanner) {
    AdScene scene(kAll);
    EXPECT_EQ(scene.ads.Calls(), std::vector<std::string>{"Initialize 135"});
    const std::vector<std::string> lines = scene.log.Texts();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "AdNetwork: initialised for ad types 135");
    EXPECT_EQ(lines[1], kStarted);
    EXPECT_FALSE(scene.ads.IsBannerShowing());

    scene.wrapper->ShowBannerAd();
    EXPECT_TRUE(scene.ads.IsBannerShowing());
    scene.wrapper->HideBannerAd();
    EXPECT_FALSE(scene.ads.IsBannerShowing());
}

// The two requests run in a fixed order, and each must ask about its own type before showing it.
// With only the video loaded, the interstitial request stops after "IsLoaded 3" and logs its
// message, while the video request goes on to "Show 128".
TEST(AdwixManagerTest, EachFullScreenAdIsShownOnlyWhenLoadedAndNeverTheOtherKindInstead) {
    struct Case {
        const char* name;
        int loaded;
        std::vector<std::string> calls;
        std::vector<std::string> notLoadedLines;
    };
    const Case cases[] = {
        {"both loaded", kAll, {"IsLoaded 3", "Show 3", "IsLoaded 128", "Show 128"}, {}},
        {"none loaded", 0, {"IsLoaded 3", "IsLoaded 128"}, {kNoInterstitial, kNoRewardedVideo}},
        {"only the interstitial", AdType::Interstitial, {"IsLoaded 3", "Show 3", "IsLoaded 128"}, {kNoRewardedVideo}},
        {"only the video", AdType::RewardedVideo, {"IsLoaded 3", "IsLoaded 128", "Show 128"}, {kNoInterstitial}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AdScene scene(c.loaded);
        // Drops the start-up lines, so that what remains comes from the two requests below.
        scene.log.Clear();
        scene.wrapper->ShowInterstitialAd();
        scene.wrapper->ShowRewardedVideoAd();
        EXPECT_EQ(scene.CallsAfterStart(), c.calls);
        std::vector<std::string> wrapperLines;
        for (const std::string& line : scene.log.Texts()) {
            // Searching backwards from position 0 can match only at the start of the line, which
            // makes this a prefix test. It leaves out the network's own lines.
            if (line.rfind("AdNetwork: ", 0) != 0) {
                wrapperLines.push_back(line);
            }
        }
        EXPECT_EQ(wrapperLines, c.notLoadedLines);
    }
}

TEST(AdwixManagerTest, BannerRequestsArePassedOnWithoutAskingFirst) {
    AdScene scene(0);
    scene.wrapper->HideBannerAd();
    scene.wrapper->ShowBannerAd();
    EXPECT_EQ(scene.CallsAfterStart(), (std::vector<std::string>{"Hide 4", "Show 4"}));
    EXPECT_FALSE(scene.ads.IsBannerShowing()) << "no banner is loaded";
    // Only the loaded types change here; no second show request is made, so the banner appears
    // because of the earlier one.
    scene.ads.SetLoadedTypes(AdType::Banner);
    EXPECT_TRUE(scene.ads.IsBannerShowing()) << "the request stands until the banner loads";
}

TEST(AdwixManagerTest, TwoWrappersInitialiseTheNetworkTwice) {
    AdScene scene(kAll);
    CreateSceneObject("MoreAds").AttachComponent<AdwixManager>();
    scene.runtime.Step(0.02f);
    // Two is the total for both wrappers: the second adds its own call, and the first does not
    // repeat its call in the later frame.
    EXPECT_EQ(scene.ads.InitializeCount(), 2);
    EXPECT_EQ(scene.ads.Calls(), (std::vector<std::string>{"Initialize 135", "Initialize 135"}));
}

TEST(AdwixManagerTest, TheApplicationKeyNeverAppearsInTheLog) {
    const char* malformed = "NOT-A-KEY-but-still-a-secret-0123456789abcdef0123";
    // The list holds the `kTestKey` pointer itself, so the comparison with `kTestKey` further down
    // compares addresses and is true for the first pass only.
    for (const char* key : {kTestKey, malformed, ""}) {
        SCOPED_TRACE(key);
        AdScene scene(kAll, key);
        scene.wrapper->ShowInterstitialAd();
        scene.wrapper->ShowRewardedVideoAd();
        scene.wrapper->ShowBannerAd();
        scene.wrapper->HideBannerAd();
        ASSERT_FALSE(scene.log.Entries().empty());
        for (const LogEntry& entry : scene.log.Entries()) {
            // An empty string is found at position 0 of every text, so searching for the empty key
            // would fail on each line.
            if (*key != '\0') {
                EXPECT_EQ(entry.text.find(key), std::string::npos) << entry.text;
            }
        }
        for (const std::string& call : scene.ads.Calls()) {
            // Both non-empty keys contain this fragment, so a call that held just part of a key
            // would be noticed too.
            EXPECT_EQ(call.find("0123456789abcdef"), std::string::npos) << call;
        }
        // Only a well-formed key starts the network; the start-up line is written either way.
        EXPECT_EQ(scene.ads.IsLoaded(AdType::Interstitial), key == kTestKey);
        EXPECT_TRUE(scene.log.Contains(kStarted));
    }
}

TEST(AdwixManagerTest, TheRewardLineUsesTheShortestNumberText) {
    AdScene scene(kAll);
    // A whole number loses its decimal part (5.0 becomes "5"), while 2.5 keeps the digit it needs.
    scene.wrapper->OnRewardedVideoFinished(5.0, "coins");
    scene.wrapper->OnRewardedVideoFinished(2.5, "gems");
    EXPECT_TRUE(scene.log.Contains("Пользователь получил награду: 5 coins"));
    EXPECT_TRUE(scene.log.Contains("Пользователь получил награду: 2.5 gems"));
}

TEST(AdNetworkTest, TheLoadedTypesComeFromTheGamesData) {
    TempFolder data;
    data.Write("scenes.json", R"({"scenes": ["Menu"]})");
    data.Write("scenes/Menu.json", R"({"objects": []})");
    data.Write("assets/AdInventory.json",
               R"({"type": "AdInventory", "interstitialLoaded": false, "bannerLoaded": true, "rewardedVideoLoaded": true})");
    ConfiguredKey key(kTestKey);
    LogCapture log;
    Runtime runtime;
    std::string error;
    // The game data is opened before the network is initialised, so the inventory asset is there
    // to be read.
    ASSERT_TRUE(runtime.Service<GameData>().Open(data.Path(), error)) << error;
    AdNetwork& ads = runtime.Service<AdNetwork>();
    ads.Initialize(AdNetwork::ConfiguredAppKey(), kAll, nullptr);
    EXPECT_FALSE(ads.IsLoaded(AdType::Interstitial));
    EXPECT_TRUE(ads.IsLoaded(AdType::Banner));
    EXPECT_TRUE(ads.IsLoaded(AdType::RewardedVideo));
    // The data still lists the video as loaded, but this start names only the banner: a type has
    // to be both in the data and among the requested types.
    ads.Initialize(AdNetwork::ConfiguredAppKey(), AdType::Banner, nullptr);
    EXPECT_FALSE(ads.IsLoaded(AdType::RewardedVideo)) << "only types the network was started for load";
}

} // namespace
