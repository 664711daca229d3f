#!/usr/bin/env bash
# The game's main job: every run the README promises, one after another. Stops at the first
# run that does not exit 0.
set -euo pipefail
garage="$1"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"

run() {
    echo "+ garage $*" >&2
    "$garage" "$@"
}

run play --seconds 2
