#!/usr/bin/env bash
# End-to-end table of bad input to `garage play`: every row must give its exit status and exactly
# one line on standard error matching its pattern, and leave the store's file byte for byte as it
# was (or not there at all, when there was none).
source "$(dirname "${BASH_SOURCE[0]}")/common.sh" "$@"

prefs="$work/prefs.sqlite"
"$garage" play --data "$source_dir/game" --prefs "$prefs" --frames 2 >/dev/null 2>&1 ||
    fail "a clean run to make the store did not exit 0"
before="$(sha256sum "$prefs")"

# A fresh copy of the game's data for each row; `setup` may break it.
row() {
    local what="$1" expected_status="$2" pattern="$3" setup="$4"
    shift 4
    rm -rf "$work/game" && cp -r "$source_dir/game" "$work/game"
    (cd "$work" && eval "$setup")
    (cd "$work" && timeout 120 "$garage" play --data game --prefs "$prefs" "$@" >"$work/out" 2>"$work/err")
    local status=$?
    [ "$status" -eq "$expected_status" ] || fail "$what: exit status $status, not $expected_status: $(head -c 300 "$work/err")"
    [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$what: not exactly one line: $(head -c 300 "$work/err")"
    grep -Eq -- "$pattern" "$work/err" || fail "$what: the line does not match '$pattern': $(head -c 300 "$work/err")"
    [ "$(sha256sum "$prefs")" = "$before" ] || fail "$what: the store file changed"
    [ ! -e "$prefs-wal" ] || fail "$what: a log was left beside the store"
}

scene='game/scenes/MainMenu.json'
deep() { python3 -c "import sys; n=int(sys.argv[1]); print('{\"objects\": ' + '['*n + ']'*n + '}')" "$1"; }

row "a number beyond a double" 2 'MainMenu\.json:1:41: invalid JSON \(a number out of the range of a double at objects/0/position/0: 1e400\)$' \
    "echo '{\"objects\": [{\"name\": \"A\", \"position\": [1e400, 0, 0]}]}' > $scene"
row "a 100 000-digit number nothing reads" 2 'invalid JSON \(a number out of the range of a double at objects/0/x: 9+\.\.\. \(100000 bytes\)\)$' \
    "python3 -c \"print('{\\\"objects\\\": [{\\\"name\\\": \\\"A\\\", \\\"x\\\": ' + '9'*100000 + '}]}')\" > $scene"
row "a number beyond a double in the scene list" 2 'scenes\.json:1:[0-9]+: invalid JSON \(a number out of the range' \
    "echo '{\"scenes\": [\"MainMenu\", 1e400]}' > game/scenes.json"
row "text after a NUL byte" 2 'MainMenu\.json:[0-9]+:1: invalid JSON \(a NUL byte\)$' \
    "printf '\\0 not JSON {{{' >> $scene"
row "lists nested 100 000 deep" 2 'MainMenu\.json:1:524: invalid JSON \(lists and objects nest deeper than 512 levels\)$' \
    "deep 100000 > $scene"
row "lists nested 1 000 000 deep in a template" 2 'VellCar_Sport\.json:1:513: invalid JSON \(lists and objects nest deeper than 512 levels\)$' \
    "deep 1000000 | cut -c13- | sed 's/}\$//' > game/templates/VellCar_Sport.json"
row "a template instancing itself" 2 'refers to itself: "Loop" -> "Loop"$' \
    "echo '{\"name\": \"Loop\", \"children\": [{\"template\": \"Loop\"}]}' > game/templates/Loop.json"
row "a name holding a line break" 2 'object "A\\nB": unknown member "colour"$' \
    "printf '{\"objects\": [{\"name\": \"A\\\\nB\", \"colour\": 1}]}' > $scene"
row "a scene file that is a folder" 2 'MainMenu\.json: is a folder, not a file$' \
    "rm $scene && mkdir $scene"
row "a script that is a folder" 2 'scripts:0: is a folder, not a file$' "mkdir -p scripts" --script scripts
row "a missing script" 2 'none\.txt:0: cannot be read \(No such file or directory\)$' ":" --script none.txt
row "raw bytes in a script" 2 'bad\.txt:1: unknown command "\\x01\\xff\\x00"' "printf '\\001\\377\\000 now\\n' > bad.txt" --script bad.txt
row "a 10 MB script word" 2 'long\.txt:1: unknown command "x+\.\.\. \(10000000 bytes\)"' \
    "python3 -c \"print('x'*10000000)\" > long.txt" --script long.txt
row "--seconds nan" 2 '^garage: --seconds: must be a number from 0 to 100000, not "nan"' ":" --seconds nan
row "--seconds 1e300" 2 'must be a number from 0 to 100000, not "1e300"' ":" --seconds 1e300
row "--seconds 40000000" 2 'must be a number from 0 to 100000, not "40000000"' ":" --seconds 40000000
row "--frames -5" 2 '^garage: --frames: must be a whole number from 0 to 10000000, not "-5"' ":" --frames -5
row "--frames 2.5" 2 'must be a whole number from 0 to 10000000, not "2\.5"' ":" --frames 2.5
row "--fps 0" 2 '^garage: --fps: must be a whole number from 1 to 1000, not "0"' ":" --fps 0
row "--log-level with a line break" 2 '^garage: --log-level: .*\\n' ":" --log-level "$(printf 'a\nb')"
row "a 100 000-character option value" 2 '^garage: --log-level: x+\.\.\. \([0-9]+ bytes\)' ":" --log-level "$(printf 'x%.0s' $(seq 100000))"
row "a failing expectation" 1 'fail\.txt:1: expectation failed: expect active Canvas/Play false; ' \
    "echo 'expect active Canvas/Play false' > fail.txt" --log-level error --script fail.txt

# A refused store in write-ahead-log mode gets nothing beside it either.
foreign="$work/foreign.sqlite"
python3 -c "import sqlite3,sys; c=sqlite3.connect(sys.argv[1]); c.execute('PRAGMA journal_mode=WAL'); c.execute('CREATE TABLE t(x)'); c.commit(); c.close()" "$foreign"
foreign_before="$(sha256sum "$foreign")"
"$garage" play --data "$source_dir/game" --prefs "$foreign" --frames 2 >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 2 ] || fail "a refused store gave exit status $status, not 2"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "a refused store did not give exactly one line: $(cat "$work/err")"
grep -q "foreign.sqlite' is a database of another program" "$work/err" || fail "the refused store's line: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "a run on a refused store ran anyway: $(cat "$work/out")"
[ "$(sha256sum "$foreign")" = "$foreign_before" ] || fail "a refused store's file changed"
[ ! -e "$foreign-wal" ] && [ ! -e "$foreign-shm" ] || fail "a refused store left files beside it: $(ls "$work")"

# A failing run on a store that does not exist makes neither the file nor its folders.
"$garage" play --data "$source_dir/game" --prefs "$work/fresh/deeper/prefs.sqlite" --frames 1 --fps 0 >/dev/null 2>&1
[ ! -e "$work/fresh" ] || fail "a refused command line made the store's folders"

finish
