#pragma once

#include <filesystem>
#include <optional>
#include <string>

/// What `garage play` was asked to do.
struct PlayOptions {
    /// Game seconds to run; ignored when `frames` is set.
    double seconds = 2.0;
    /// Exact number of frames to run.
    std::optional<int> frames;
    /// Fixed frame rate of the run.
    int fps = 60;
    /// Preferences store file; empty: the default location.
    std::filesystem::path prefsFile;
    /// Lowest log level printed: "info", "warning" or "error".
    std::string logLevel = "info";
    /// The game's data folder; empty: a built-in empty world.
    std::filesystem::path dataFolder = "game";
    /// Pace frames to real time instead of running as fast as possible.
    bool realtime = false;
};

/// Runs the game headless as asked and returns the process exit status.
int RunPlay(const PlayOptions& options);
