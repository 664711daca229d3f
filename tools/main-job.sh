#!/usr/bin/env bash
# The game's main job: every run the README promises, one after another. Stops at the first
# run that does not exit 0. Scripted runs use a preferences file of their own in a fresh folder,
# so they start as a first launch and never touch the player's store.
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

scripts=game/scripts
run play --seconds 2 --prefs "$work/plain.sqlite"
run play --prefs "$work/driving.sqlite" --script "$scripts/driving.txt"
run play --prefs "$work/launches.sqlite" --script "$scripts/first_run.txt"
run play --prefs "$work/launches.sqlite" --script "$scripts/second_run.txt"
run play --prefs "$work/features.sqlite" --script "$scripts/car_features.txt"
run play --prefs "$work/creator.sqlite" --script "$scripts/creator_input.txt"
