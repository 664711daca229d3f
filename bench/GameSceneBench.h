#pragma once

#include "platform/data/GameData.h"
#include "platform/scenes/SceneService.h"
#include "platform/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <string>

/// Opens the game's data folder and loads "GameScene" into the runtime, as the program does; on
/// failure marks the benchmark as skipped with the reason and answers false.
inline bool LoadGameScene(Runtime& runtime, benchmark::State& state) {
    std::string error;
    if (!runtime.Service<GameData>().Open(GARAGE_GAME_DATA_DIR, error) ||
        !runtime.Service<SceneService>().LoadSceneNow("GameScene", error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    return true;
}
