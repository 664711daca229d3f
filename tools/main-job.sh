#!/usr/bin/env bash
# The game's main job: a plain 2 s run, then every input script under game/scripts/, in the order
# of their file names. Stops at the first run that does not exit 0.
#
# Each script runs on a preferences file of its own in a fresh folder, so it starts as a first
# launch and never touches the player's store. Scripts that play one after another on one store
# (a first and a second launch) say so with a line of their own
#     # preferences: NAME
# and run on the file NAME in the order of their file names.
set -euo pipefail
garage="$1"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

run() {
    echo "+ garage $*" >&2
    "$garage" "$@"
}

run play --seconds 2 --prefs "$work/plain.sqlite"

shopt -s nullglob
scripts=(game/scripts/*.txt)
if [ ${#scripts[@]} -eq 0 ]; then
    echo "main job: no input scripts under game/scripts" >&2
    exit 1
fi
for script in "${scripts[@]}"; do
    store="$(sed -n 's/^# preferences: *\([A-Za-z0-9_-]\{1,\}\) *$/\1/p' "$script" | head -n 1)"
    [ -n "$store" ] || store="$(basename "$script" .txt)"
    run play --prefs "$work/$store.sqlite" --script "$script"
done
