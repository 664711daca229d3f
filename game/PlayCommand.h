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
};

/// Runs the game headless as asked and returns the process exit status.
int RunPlay(const PlayOptions& options);
