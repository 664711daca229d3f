#!/usr/bin/env bash
# End-to-end checks of `garage play --script`: a passing script, a script with a bad line, a
# failing expectation and a step that cannot be done, with the store file's bytes unchanged by
# every run that does not pass.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"

# Runs garage play on the game's data with the given options; sets $status, output in out and err.
play() {
    "$garage" play --data "$source_dir/game" --prefs "$prefs" "$@" >"$work/out" 2>"$work/err"
    status=$?
}

prefs="$work/prefs.sqlite"

# A script whose expectations hold: exit 0, and the run lasts to its last line plus one frame.
cat >"$work/pass.txt" <<'SCRIPT'
# The main menu is up and nothing is stored yet.
expect active Canvas/Play true
expect missing Canvas/Settings
key press W
at 0.25 key release W
key tap Space
expect position "Main Camera" 0 1 -10 within 0.001
at 0.5 expect store absent SelectedVellVehicle
SCRIPT
play --script "$work/pass.txt"
[ "$status" -eq 0 ] || { fail "a passing script gave exit status $status, not 0"; cat "$work/err" >&2; }
grep -q 'ran 31 frames' "$work/out" || fail "a script ending at 0.5 s did not run 31 frames: $(cat "$work/out")"
grep -q '4 expectation(s) checked, 0 failure(s)' "$work/out" || fail "the summary is wrong: $(cat "$work/out")"
[ -f "$prefs" ] || fail "a passing run did not write the store file"
before="$(sha256sum "$prefs")"

# A bad line: exit 2, one line naming the file and line, nothing run, the store untouched.
printf 'key press W\n# fine so far\nat 1 key press Jump\n' >"$work/bad.txt"
play --script "$work/pass.txt" --script "$work/bad.txt"
[ "$status" -eq 2 ] || fail "a script with a bad line gave exit status $status, not 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || { fail "a bad line did not give exactly one line:"; cat "$work/err" >&2; }
grep -q "bad.txt:3: unknown key \"Jump\"" "$work/err" || fail "the error does not name the line: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "a run with a bad script ran anyway: $(cat "$work/out")"
[ "$(sha256sum "$prefs")" = "$before" ] || fail "the store file changed after a bad script"

# A script that cannot be read.
play --script "$work/none.txt"
[ "$status" -eq 2 ] || fail "a missing script gave exit status $status, not 2"
grep -q "none.txt:0: cannot be read" "$work/err" || fail "a missing script is not named: $(cat "$work/err")"

# A failing expectation beside a passing script: exit 1, the failure named, the store untouched.
cat >"$work/fail.txt" <<'SCRIPT'
key press W
at 0.1 expect active Canvas/Play true
at 0.2 expect log "Машина выбрана"
at 0.3 expect active Canvas/Title false
SCRIPT
play --script "$work/pass.txt" --script "$work/fail.txt"
[ "$status" -eq 1 ] || fail "a failing expectation gave exit status $status, not 1"
# The menu logs its own start-up lines, so what was seen is the count and the last of them.
grep -qx "$work/fail.txt:3: expectation failed: at 0.2 expect log \"Машина выбрана\"; saw no such line among [0-9]* logged (the last: .*)" "$work/err" ||
    fail "the first failure is not named with its line: $(cat "$work/err")"
grep -qx "$work/fail.txt:4: expectation failed: at 0.3 expect active Canvas/Title false; saw it active" "$work/err" ||
    fail "the second failure is not named with its line: $(cat "$work/err")"
[ "$(grep -c 'failed' "$work/err")" -eq 2 ] || fail "passing lines were reported: $(cat "$work/err")"
[ "$(sha256sum "$prefs")" = "$before" ] || fail "the store file changed after a failing run"

# A failing run on a store file that did not exist leaves neither the file nor its new folders.
fresh="$work/fresh/deeper/prefs.sqlite"
"$garage" play --data "$source_dir/game" --prefs "$fresh" --script "$work/fail.txt" >/dev/null 2>&1
status=$?
[ "$status" -eq 1 ] || fail "a failing run on a new store file gave exit status $status, not 1"
[ ! -e "$fresh" ] || fail "a failing run left a new store file behind"
[ ! -e "$work/fresh" ] || fail "a failing run left the store's new folders behind"

# An empty file (which opening sets up as a new store) is still empty after a failing run.
empty="$work/empty.sqlite"
: >"$empty"
"$garage" play --data "$source_dir/game" --prefs "$empty" --script "$work/fail.txt" >/dev/null 2>&1
[ ! -s "$empty" ] || fail "a failing run wrote into an empty store file"

# A tap on an element that does not exist fails clearly.
printf 'tap Canvas/NoSuchButton\n' >"$work/tap.txt"
play --script "$work/tap.txt"
[ "$status" -eq 1 ] || fail "a tap that cannot be done gave exit status $status, not 1"
grep -q "tap.txt:1: step failed: tap Canvas/NoSuchButton; " "$work/err" ||
    fail "the failed tap is not named: $(cat "$work/err")"

# A run cut short by --seconds reports the lines it never reached.
play --script "$work/pass.txt" --seconds 0.2
[ "$status" -eq 1 ] || fail "a run too short for its script gave exit status $status, not 1"
grep -q "pass.txt:5: not reached: at 0.25 key release W; the run ended at 0.200 s" "$work/err" ||
    fail "the unreached line is not named: $(cat "$work/err")"
[ "$(sha256sum "$prefs")" = "$before" ] || fail "the store file changed after a run cut short"

finish
