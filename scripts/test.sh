#!/usr/bin/env bash
# Builds and runs every test twice: a normal build (with the plug-in, the host stand-in and the
# end-to-end tests) and a build with AddressSanitizer and UndefinedBehaviorSanitizer; then fuzzes
# the readers of outside input for a minute. Prints the time of each phase at its end.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORA_BUILD_DIR:-$root/build}
jobs=$(nproc)

# Each phase's name and seconds, printed at the end however the run ends.
phases=()
phase_start=0
begin_phase() { phase_start=$(date +%s); }
end_phase() { phases+=("$(printf '%-18s %5d s' "$1" $(($(date +%s) - phase_start)))"); }
report_phases() {
    local status=$?
    # The report must not change the run's status: `head` ends its pipe early, for one.
    set +e +o pipefail
    for run in release asan; do
        local costs="$build/$run/Testing/Temporary/CTestCostData.txt"
        [ -f "$costs" ] || continue
        echo "== the slowest tests ($run) =="
        # Each line: name, runs, seconds of the last run; the list ends at a "---" line.
        # A name may hold spaces (a parameter's description): the runs and seconds are the last two.
        sed '/^---/,$d' "$costs" | awk '$(NF - 1) > 0 { cost = $NF; NF -= 2; printf "%8.1f s  %s\n", cost, $0 }' | sort -g -r | head -8
    done
    echo "== phase times =="
    printf '%s\n' "${phases[@]}"
    exit $status
}
trap report_phases EXIT

begin_phase
"$root/scripts/install-deps.sh"
end_phase install

begin_phase
cmake -S "$root" -B "$build/release" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build/release" -j "$jobs"
end_phase "release build"

begin_phase
cmake -S "$root" -B "$build/asan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_PLUGIN=OFF -DVELMORA_BUILD_BENCH=OFF
cmake --build "$build/asan" -j "$jobs"
end_phase "sanitized build"

# Tests that open windows need an X server with a window manager. A failure in the first run
# still lets the sanitized one run, so that one CI run shows both.
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
status=0
begin_phase
"$root/scripts/with-display.sh" bash -c "cd '$build/release' && ctest -j $jobs --output-on-failure --timeout 600" || status=1
end_phase "release tests"

echo '== the same tests with AddressSanitizer and UndefinedBehaviorSanitizer =='
begin_phase
"$root/scripts/with-display.sh" bash -c "cd '$build/asan' && ctest -j $jobs --output-on-failure --timeout 900" || status=1
end_phase "sanitized tests"
[ $status -eq 0 ] || exit $status

# A minute of the fuzzers (clang's libFuzzer, with AddressSanitizer and UBSan) in two processes,
# shared by the saved state's and those of the other readers of outside input; it stops the run
# on a crash, a sanitizer report, a hang or a reader that breaks its promise.
begin_phase
"$root/scripts/fuzz.sh" 60 2
end_phase fuzzing
