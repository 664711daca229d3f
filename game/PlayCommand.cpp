#include "game/PlayCommand.h"

#include "platform/data/GameData.h"
#include "platform/scenes/SceneService.h"
#include "platform/services/DiagnosticLog.h"
#include "platform/services/PreferencesStore.h"
#include "platform/time/Runtime.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

namespace {

// Exit statuses of `garage play`.
constexpr int kExitOk = 0;
constexpr int kExitFailed = 1;
constexpr int kExitBadInput = 2;

void RunFrames(Runtime& runtime, int frames, float frameTime, bool realtime) {
    using Clock = std::chrono::steady_clock;
    const auto frameLength = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(frameTime));
    auto next = Clock::now();
    for (int i = 0; i < frames; ++i) {
        runtime.Step(frameTime);
        if (realtime) {
            next += frameLength;
            std::this_thread::sleep_until(next);
        }
    }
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
    const int frames =
        options.frames ? *options.frames : static_cast<int>(std::llround(options.seconds * options.fps));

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

    const std::filesystem::path prefsFile =
        options.prefsFile.empty() ? PreferencesStore::DefaultFile() : options.prefsFile;
    std::unique_ptr<PreferencesStore> store = PreferencesStore::OpenFile(prefsFile);
    PreferencesStore::SetCurrent(store.get());

    if (!sceneName.empty()) {
        std::string error;
        if (!runtime.Service<SceneService>().LoadSceneNow(sceneName, error)) {
            std::fprintf(stderr, "garage: %s\n", error.c_str());
            PreferencesStore::SetCurrent(nullptr);
            return kExitBadInput;
        }
    }

    RunFrames(runtime, frames, frameTime, options.realtime);
    const std::string ran = sceneName.empty() ? std::string("the built-in empty world")
                                              : "scene \"" + runtime.Service<SceneService>().ActiveScene().name + "\"";
    std::printf("garage: ran %d frames at %d fps (%.3f s of game time), ending in %s\n", frames, options.fps,
                runtime.Clock().time, ran.c_str());

    const bool flushed = store->Flush();
    PreferencesStore::SetCurrent(nullptr);
    return flushed ? kExitOk : kExitFailed;
}
