#!/usr/bin/env bash
# The game's main job: a plain 2 s run, then every input script under game/scripts/, in the order
# of their file names. Stops at the first run that does not exit 0.
#
# Each script runs on a preferences file of its own in a fresh folder, so it starts as a first
# launch and never touches the player's store. A script says with lines of its own when it needs
# more:
#     # preferences: NAME    runs on the file NAME, shared by every script that names it, in the
#                            order of their file names (a first and a second launch)
#     # server: loopback     runs against the loopback test server (garage_test_server, built
#                            beside garage), on a copy of the game's data whose probe addresses
#                            point at it, in real time (the server answers in real time)
set -euo pipefail
garage="$1"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
work="$(mktemp -d)"
server_pid=""
trap '[ -n "$server_pid" ] && kill "$server_pid"; rm -rf "$work"' EXIT

# No run of the main job reaches past 127.0.0.1: the menu's probes of public addresses fail at once.
export GARAGE_WEB_ONLY_LOOPBACK=1
# The advertising stand-in needs a well-formed key to load ads; this one belongs to no account.
export GARAGE_ADWIX_APP_KEY="${GARAGE_ADWIX_APP_KEY:-000000000000000000000000000000000000000000000000}"

run() {
    echo "+ garage $*" >&2
    "$garage" "$@"
}

# Starts the loopback server once and makes the data copy that points the probes at it.
loopback_data=""
start_loopback_server() {
    [ -z "$loopback_data" ] || return 0
    mkfifo "$work/port"
    "$(dirname "$garage")/garage_test_server" >"$work/port" &
    server_pid=$!
    local port
    read -r port <"$work/port"
    loopback_data="$work/game"
    cp -r game "$loopback_data"
    printf '{"type": "ProbeAddresses", "watchdogUrl": "http://127.0.0.1:%s/once/500/watchdog", "popupUrl": "http://127.0.0.1:%s/once/404/check"}\n' \
        "$port" "$port" >"$loopback_data/assets/ProbeAddresses.json"
}

header() { sed -n "s/^# $1: *\\([A-Za-z0-9_-]\\{1,\\}\\) *\$/\\1/p" "$2" | head -n 1; }

run play --seconds 2 --prefs "$work/plain.sqlite"

shopt -s nullglob
scripts=(game/scripts/*.txt)
if [ ${#scripts[@]} -eq 0 ]; then
    echo "main job: no input scripts under game/scripts" >&2
    exit 1
fi
for script in "${scripts[@]}"; do
    store="$(header preferences "$script")"
    [ -n "$store" ] || store="$(basename "$script" .txt)"
    case "$(header server "$script")" in
    "")
        run play --prefs "$work/$store.sqlite" --script "$script"
        ;;
    loopback)
        start_loopback_server
        run play --realtime --data "$loopback_data" --prefs "$work/$store.sqlite" --script "$script"
        ;;
    *)
        echo "main job: $script names a server this job does not know (only \"loopback\")" >&2
        exit 1
        ;;
    esac
done
