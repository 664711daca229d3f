#!/usr/bin/env bash
# The game's data with the creator's settings switched to on-screen controls (a phone build), and
# a script that drives the creator in "GameScene" that way.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"

cp -r "$source_dir/game" "$work/game"
cat >"$work/game/assets/CR_Settings.json" <<'JSON'
{"type": "CR_Settings", "mobileController": true, "objectLayer": "CR_Object"}
JSON
"$garage" play --data "$work/game" --prefs "$work/prefs.sqlite" \
    --script "$source_dir/tests/e2e/creator_mobile.txt" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || { fail "the phone build's creator script gave exit status $status"; cat "$work/err" >&2; }
finish
