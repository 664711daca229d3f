#include "game/PlayCommand.h"

#include "platform/data/GameData.h"
#include "game/InputScript.h"
#include "game/InputScriptPlayer.h"
#include "platform/scenes/SceneService.h"
#include "platform/core/DiagnosticLog.h"
#include "platform/services/PreferencesStore.h"
#include "platform/time/Runtime.h"
#include "platform/ui/UiElementScreenPoint.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

const char* const kInputScriptHelp =
    R"(Input scripts (--script FILE, repeatable; scripts run side by side from the start):
  One command per line; '#' starts a comment; words with spaces go in double quotes.
  A line runs at the script's current time (unscaled seconds since the start):
  'at T COMMAND' sets that time, 'wait S' on its own line moves it on. Holds and drags
  go on in the background while later lines run.
    tap PATH | hold PATH for S | drag PATH by DX DY over S      (UI elements by object path;
                                  a tap's finger comes up, and the element is clicked, a frame later)
    key press|release|tap KEY | key hold KEY for S              (KeyId names: W, Space, Alpha1)
    touch down|move ID X Y | touch up|cancel ID                 (pixels, origin bottom-left)
    tilt X Y Z | tilt none
    mouse move X Y | mouse scroll DY                             (pointer to pixel X, Y; the wheel for
                                  one frame; the left button is the key Mouse0)
    ads loaded interstitial|banner|rewarded... | ads loaded none
                                  (the ad types the advertising stand-in has ready from now on)
    expect text PATH "TEXT"          expect active PATH true|false     expect missing PATH
    expect store int|float KEY N     expect store string KEY "TEXT"    expect store absent KEY
    expect log "EXACT LINE"          expect log contains "PART"
    expect position PATH X Y Z       expect field PATH Type.field VALUE
                                     (a record's member, a vector's x, y, z or a rotation's
                                     x, y, z, w: Type.field.member)
  Numbers compare within 0.0001 unless the line ends with 'within TOLERANCE'.
  Without --seconds or --frames the run lasts until every script is over, plus one frame.
  Exit status: 0 every expectation held; 1 one failed or a step could not be done (one line
  each: file:line: the line; what was seen) and the preferences file is left as it was;
  2 a script cannot be read (file:line: what is wrong; nothing runs).
)";

namespace {

// Exit statuses of `garage play`.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;

// Steps frames while `keepGoing` says so; returns the number of frames run.
int RunFrames(Runtime& runtime, float frameTime, bool realtime, const std::function<bool(int)>& keepGoing) {
    using Clock = std::chrono::steady_clock;
    const auto frameLength =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameTime));
    auto next = Clock::now();
    int frames = 0;
    while (keepGoing(frames)) {
        runtime.Step(frameTime);
        ++frames;
        if (realtime) {
            next += frameLength;
            std::this_thread::sleep_until(next);
        }
    }
    return frames;
}

// Taps, holds and drags of input scripts press UI elements at the centre of their screen
// rectangles; an element that is not shown on an enabled canvas cannot be pressed.
void InstallElementLocator(InputScriptPlayer& player) {
    player.SetElementLocator(&UiElementScreenPoint);
}

} // namespace

int RunPlay(const PlayOptions& options) {
    LogLevel level = LogLevel::Info;
    if (!DiagnosticLog::ParseLevel(options.logLevel, level)) {
        std::fprintf(stderr, "garage: --log-level must be info, warning or error, not \"%s\"\n",
                     options.logLevel.c_str());
        return kExitBadInput;
    }
    DiagnosticLog::SetPrintLevel(level);

    const float frameTime = 1.0f / static_cast<float>(options.fps);

    Runtime runtime;
    std::string sceneName;
    if (!options.dataFolder.empty()) {
        // Every file is checked before anything runs, so a broken one stops the program before it
        // could touch the player's store.
        GameData& data = runtime.Service<GameData>();
        std::string error;
        if (!data.Open(options.dataFolder, error) || !data.CheckAll(error)) {
            std::fprintf(stderr, "garage: %s\n", error.c_str());
            return kExitBadInput;
        }
        sceneName = data.SceneNames().front();
    }

    // Scripts are read whole before the store is opened, for the same reason.
    std::vector<InputScript> scripts;
    for (const std::filesystem::path& file : options.scripts) {
        std::string error;
        std::optional<InputScript> script = InputScript::Load(file, error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return kExitBadInput;
        }
        scripts.push_back(std::move(*script));
    }

    const std::filesystem::path prefsFile =
        options.prefsFile.empty() ? PreferencesStore::DefaultFile() : options.prefsFile;
    // Opening reads the file and writes nothing; the file (and its folders) are written only by
    // the flush at the end of a run that passed.
    std::unique_ptr<PreferencesStore> store = PreferencesStore::OpenFile(prefsFile);
    if (!store->IsPersistent()) {
        // The store said why in one error line; a run that could save nothing does not start.
        return kExitBadInput;
    }
    PreferencesStore::SetCurrent(store.get());

    // A scripted run is a test: behaviours still flush as they play, but nothing reaches the file
    // unless every expectation holds, so a failing run leaves the player's store as it was.
    InputScriptPlayer* player = nullptr;
    if (!scripts.empty()) {
        store->HoldFlushes(true);
        player = &runtime.Service<InputScriptPlayer>();
        for (InputScript& script : scripts) {
            player->Add(std::move(script));
        }
        InstallElementLocator(*player);
    }

    if (!sceneName.empty()) {
        std::string error;
        if (!runtime.Service<SceneService>().LoadSceneNow(sceneName, error)) {
            std::fprintf(stderr, "garage: %s\n", error.c_str());
            return kExitBadInput;
        }
    }

    std::function<bool(int)> keepGoing;
    if (options.frames || options.seconds || player == nullptr) {
        const int frames =
            options.frames
                ? *options.frames
                : static_cast<int>(std::llround(options.seconds.value_or(kDefaultSeconds) * options.fps));
        keepGoing = [frames](int ran) { return ran < frames; };
    } else {
        // One frame after the scripts are over, so that what their last lines fed is seen (a
        // tap's lift, for one).
        auto last = std::make_shared<bool>(false);
        keepGoing = [player, last](int) {
            if (*last) {
                return false;
            }
            *last = player->Finished();
            return true;
        };
    }
    const int frames = RunFrames(runtime, frameTime, options.realtime, keepGoing);

    const std::string ran = sceneName.empty()
                                ? std::string("the built-in empty world")
                                : "scene \"" + runtime.Service<SceneService>().ActiveScene().name + "\"";
    std::printf("garage: ran %d frames at %d fps (%.3f s of game time), ending in %s\n", frames, options.fps,
                runtime.Clock().time, ran.c_str());

    if (player != nullptr) {
        player->EndRun();
        const std::vector<std::string>& failures = player->Failures();
        for (const std::string& failure : failures) {
            std::fprintf(stderr, "%s\n", failure.c_str());
        }
        std::printf("garage: %d expectation(s) checked, %zu failure(s)\n", player->ExpectationsChecked(),
                    failures.size());
        if (!failures.empty()) {
            return kExitFailed; // the held flushes are dropped with the store
        }
        store->HoldFlushes(false);
    }

    const bool flushed = store->Flush();
    PreferencesStore::SetCurrent(nullptr);
    return flushed ? kExitOk : kExitFailed;
}
