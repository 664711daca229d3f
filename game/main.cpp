// garage: plays the game headless from its data, with scripted input.

#include "game/PlayCommand.h"
#include "platform/services/MessageText.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// Accepts a finite number from `least` to `most` (a whole one when `whole`); the refusal gives
// the range in plain digits. CLI11's own range checks let NaN through and print the widest
// double in full.
CLI::Validator NumberFrom(double least, double most, bool whole) {
    const std::string kind = whole ? "a whole number" : "a number";
    const std::string range = kind + " from " + std::to_string(static_cast<long long>(least)) + " to " +
                              std::to_string(static_cast<long long>(most));
    return CLI::Validator(
        [=](std::string& text) -> std::string {
            double value = 0.0;
            const char* first = text.data();
            const char* last = first + text.size();
            const auto [end, status] = std::from_chars(first, last, value);
            const bool number = !text.empty() && status == std::errc() && end == last && std::isfinite(value);
            if (!number || value < least || value > most || (whole && value != std::floor(value))) {
                return "must be " + range + ", not " + Quoted(text);
            }
            return {};
        },
        range);
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Garage: a driving and car-tuning sandbox, played headless.", "garage"};
    app.require_subcommand(1);

    PlayOptions play;
    CLI::App* playCommand = app.add_subcommand("play", "Run the game headless at a fixed frame rate.");
    playCommand
        ->add_option("--seconds", play.seconds,
                     "Game seconds to run (default: 2, or until the scripts are over plus one frame)")
        ->check(NumberFrom(0, kMostSeconds, false));
    playCommand->add_option("--frames", play.frames, "Exact number of frames to run (overrides --seconds)")
        ->check(NumberFrom(0, kMostFrames, true));
    playCommand->add_option("--fps", play.fps, "Fixed frame rate")
        ->default_val(play.fps)
        ->check(NumberFrom(kFewestFps, kMostFps, true));
    playCommand->add_option("--prefs", play.prefsFile,
                            "Preferences store file (default: $XDG_DATA_HOME/garage/preferences.sqlite, "
                            "else ~/.local/share/garage/preferences.sqlite)");
    playCommand->add_option("--data", play.dataFolder,
                            "The game's data folder (scene list, scenes, templates, assets); empty for a "
                            "built-in empty world")
        ->default_val(play.dataFolder.string());
    playCommand->add_option("--script", play.scripts, "Input script to play (repeatable; see \"Input scripts\" below)")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    playCommand->footer(kInputScriptHelp);
    playCommand->add_flag("--realtime", play.realtime, "Pace frames to real time instead of running flat out");
    playCommand->add_option("--log-level", play.logLevel, "Lowest log level printed: info, warning or error")
        ->default_val(play.logLevel)
        ->check(CLI::IsMember({"info", "warning", "error"}));

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports through exceptions, for --help too.
        if (error.get_exit_code() == 0) {
            return app.exit(error);
        }
        // A bad command line is exit status 2 with one line, whatever the words given were.
        std::fprintf(stderr, "garage: %s (see garage --help)\n", PrintableText(error.what()).c_str());
        return 2;
    }
    if (playCommand->parsed()) {
        return RunPlay(play);
    }
    return 0;
}
