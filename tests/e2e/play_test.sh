#!/usr/bin/env bash
# End-to-end checks of `garage play` on the game's data: a clean run, and a broken scene file
# that must be refused with one line, exit status 2 and the store file left as it was.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"

cp -r "$source_dir/game" "$work/game"
prefs="$work/prefs.sqlite"

# A clean run of the game's data.
if ! "$garage" play --data "$work/game" --prefs "$prefs" --seconds 2 >"$work/out" 2>"$work/err"; then
    fail "garage play on the game's data did not exit 0"; cat "$work/err" >&2
fi
[ -f "$prefs" ] || fail "the store file was not written on a clean exit"

# The same run on a broken scene file.
before="$(sha256sum "$prefs")"
printf '{"objects": [ {"name": "Ground",, } ]}\n' >"$work/game/scenes/GameScene.json"
"$garage" play --data "$work/game" --prefs "$prefs" --seconds 2 >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "a broken scene file gave exit status $status, not 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || { fail "a broken scene file did not give exactly one line:"; cat "$work/err" >&2; }
grep -q 'scenes/GameScene.json:1:' "$work/err" || fail "the error line does not name the file and line: $(cat "$work/err")"
[ "$(sha256sum "$prefs")" = "$before" ] || fail "the store file changed after a refused start"

# A bad command line.
"$garage" play --fps 0 >/dev/null 2>&1
status=$?
[ "$status" -eq 2 ] || fail "--fps 0 gave exit status $status, not 2"

finish
