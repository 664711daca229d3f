#!/usr/bin/env bash
# One entry point for building and running Garage on a fresh machine.
#
#   tools/garage.sh play [garage play options...]   build (Release) and run the game's main job
#   tools/garage.sh test                             build with ASan + UBSan and run every test
#   tools/garage.sh bench [benchmark options...]     build (Release) and run the benchmarks
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 4)"

configure_and_build() {
    local dir="$1"
    shift
    cmake -S "$root" -B "$dir" -G Ninja "$@" >/dev/null
    cmake --build "$dir" -j "$jobs"
}

command="${1:-}"
[ $# -gt 0 ] && shift
case "$command" in
play)
    "$root/tools/setup.sh"
    configure_and_build "$root/build/release" -DCMAKE_BUILD_TYPE=Release -DGARAGE_BUILD_TESTS=OFF -DGARAGE_BUILD_BENCH=OFF
    cd "$root"
    if [ $# -eq 0 ]; then
        exec "$root/tools/main-job.sh" "$root/build/release/garage"
    fi
    exec "$root/build/release/garage" play "$@"
    ;;
test)
    "$root/tools/setup.sh"
    # The benchmarks are built too (not timed), so a change that breaks them shows here.
    configure_and_build "$root/build/asan" -DCMAKE_BUILD_TYPE=Debug -DGARAGE_SANITIZE=ON -DGARAGE_BUILD_BENCH=ON
    cd "$root/build/asan"
    exec ctest --output-on-failure -j "$jobs"
    ;;
bench)
    "$root/tools/setup.sh"
    configure_and_build "$root/build/bench" -DCMAKE_BUILD_TYPE=Release -DGARAGE_BUILD_TESTS=OFF
    exec "$root/build/bench/garage_bench" "$@"
    ;;
*)
    echo "usage: tools/garage.sh play|test|bench [options]" >&2
    exit 2
    ;;
esac
