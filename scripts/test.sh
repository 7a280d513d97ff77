#!/usr/bin/env bash
# Builds and runs every test twice: a normal build (with the plug-in, the host stand-in and the
# end-to-end tests) and a build with AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes
# the saved-state reader for a minute.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORA_BUILD_DIR:-$root/build}
jobs=$(nproc)

"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build/release" -j "$jobs"

cmake -S "$root" -B "$build/asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_PLUGIN=OFF -DVELMORA_BUILD_BENCH=OFF
cmake --build "$build/asan" -j "$jobs"

# Tests that open windows need an X server with a window manager.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
"$root/scripts/with-display.sh" bash -c "
    status=0
    (cd '$build/release' && ctest -j $jobs --output-on-failure --timeout 600) || status=1
    echo '== the same tests with AddressSanitizer and UndefinedBehaviorSanitizer =='
    (cd '$build/asan' && ctest -j $jobs --output-on-failure --timeout 900) || status=1
    exit \$status
"

# A minute of the fuzzers (clang's libFuzzer, with AddressSanitizer and UBSan) in two processes,
# shared by the saved state's and those of the other readers of outside input; it stops the run
# on a crash, a sanitizer report, a hang or a reader that breaks its promise.
"$root/scripts/fuzz.sh" 60 2
