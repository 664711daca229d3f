// garage: plays the game headless from its data, with scripted input.

#include "game/PlayCommand.h"

#include <CLI/CLI.hpp>

int main(int argc, char** argv) {
    CLI::App app{"Garage: a driving and car-tuning sandbox, played headless.", "garage"};
    app.require_subcommand(1);

    PlayOptions play;
    CLI::App* playCommand = app.add_subcommand("play", "Run the game headless at a fixed frame rate.");
    playCommand
        ->add_option("--seconds", play.seconds,
                     "Game seconds to run (default: 2, or until the scripts are over plus one frame)")
        ->check(CLI::NonNegativeNumber);
    playCommand->add_option("--frames", play.frames, "Exact number of frames to run (overrides --seconds)")
        ->check(CLI::NonNegativeNumber);
    playCommand->add_option("--fps", play.fps, "Fixed frame rate")->default_val(play.fps)->check(CLI::Range(1, 1000));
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
        // CLI11 reports through exceptions; a bad command line is exit status 2 with one line.
        const int code = app.exit(error);
        return code == 0 ? 0 : 2;
    }
    if (playCommand->parsed()) {
        return RunPlay(play);
    }
    return 0;
}
