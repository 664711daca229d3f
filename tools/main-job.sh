#!/usr/bin/env bash
# The game's main job: every run the README promises, one after another. Stops at the first
# run that does not exit 0. Scripted runs use a preferences file of their own in a fresh folder,
# so they start as a first launch and never touch the player's store.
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

scripts=game/scripts
run play --seconds 2 --prefs "$work/plain.sqlite"
run play --prefs "$work/driving.sqlite" --script "$scripts/driving.txt"
run play --prefs "$work/launches.sqlite" --script "$scripts/first_run.txt"
run play --prefs "$work/launches.sqlite" --script "$scripts/second_run.txt"
run play --prefs "$work/features.sqlite" --script "$scripts/car_features.txt"
run play --prefs "$work/ads.sqlite" --script "$scripts/ads.txt"

# The web probes against the loopback test server, on a copy of the game's data that points the
# probe addresses at it.
mkfifo "$work/port"
"$(dirname "$garage")/garage_test_server" >"$work/port" &
server_pid=$!
read -r port <"$work/port"
cp -r game "$work/game"
printf '{"type": "ProbeAddresses", "watchdogUrl": "http://127.0.0.1:%s/once/500/watchdog", "popupUrl": "http://127.0.0.1:%s/once/404/check"}\n' \
    "$port" "$port" >"$work/game/assets/ProbeAddresses.json"
run play --realtime --data "$work/game" --prefs "$work/connectivity.sqlite" --script "$scripts/connectivity.txt"
