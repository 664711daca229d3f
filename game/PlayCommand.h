#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

/// What `garage play` was asked to do.
struct PlayOptions {
    /// Game seconds to run; ignored when `frames` is set. Without either, a run with scripts lasts
    /// until every script is over plus one frame, and a run without lasts kDefaultSeconds.
    std::optional<double> seconds;
    /// Exact number of frames to run.
    std::optional<int> frames;
    /// Input scripts, played side by side from the start of the run.
    std::vector<std::filesystem::path> scripts;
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

/// Length of a run without scripts, --seconds or --frames.
inline constexpr double kDefaultSeconds = 2.0;
/// The ranges the command line accepts: --seconds up to about 28 hours of game time, --frames up
/// to ten million, --fps 1 to 1000 (so that seconds times the frame rate always fits a frame count).
inline constexpr double kMostSeconds = 100'000;
inline constexpr double kMostFrames = 10'000'000;
inline constexpr double kFewestFps = 1;
inline constexpr double kMostFps = 1000;

/// What `garage play --help` says about input scripts after the options.
extern const char* const kInputScriptHelp;

/// Runs the game headless as asked and returns the process exit status.
int RunPlay(const PlayOptions& options);
