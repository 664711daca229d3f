#include "game/PlayCommand.h"

#include "platform/services/DiagnosticLog.h"
#include "platform/services/PreferencesStore.h"
#include "platform/time/Runtime.h"

#include <cmath>
#include <cstdio>

int RunPlay(const PlayOptions& options) {
    LogLevel level = LogLevel::Info;
    if (!DiagnosticLog::ParseLevel(options.logLevel, level)) {
        std::fprintf(stderr, "garage: --log-level must be info, warning or error, not \"%s\"\n",
                     options.logLevel.c_str());
        return 2;
    }
    DiagnosticLog::SetPrintLevel(level);

    const std::filesystem::path prefsFile =
        options.prefsFile.empty() ? PreferencesStore::DefaultFile() : options.prefsFile;
    std::unique_ptr<PreferencesStore> store = PreferencesStore::OpenFile(prefsFile);
    PreferencesStore::SetCurrent(store.get());

    const float frameTime = 1.0f / static_cast<float>(options.fps);
    const int frames = options.frames ? *options.frames
                                      : static_cast<int>(std::llround(options.seconds * options.fps));
    int status = 0;
    {
        Runtime runtime;
        runtime.StepFrames(frames, frameTime);
        std::printf("garage: ran %d frames at %d fps (%.3f s of game time) on the built-in empty world\n", frames,
                    options.fps, runtime.Clock().time);
    }
    if (!store->Flush()) {
        status = 1;
    }
    PreferencesStore::SetCurrent(nullptr);
    return status;
}
