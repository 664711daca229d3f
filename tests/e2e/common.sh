# Shared by the end-to-end checks; sourced with the program and the source folder as arguments.
# Sets $garage, $source_dir and a scratch folder $work (removed on exit); fail() counts failures,
# and `finish` exits 0 only when there were none.
set -uo pipefail

garage="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

finish() {
    exit $((failures > 0))
}
