#!/usr/bin/env bash
# Runs the window test programs again and again beside busy loops, to find tests that fail only
# on a loaded machine:
#   scripts/stress-windows.sh BUILD_DIR [RUNS [BUSY_LOOPS]]     (defaults: 20 runs, 16 loops)
# Each run starts every window program on a display of its own, all at once, as CTest does. Prints
# each failing run's output and a count at the end; exits non-zero if any run failed.
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?usage: stress-windows.sh BUILD_DIR [RUNS [BUSY_LOOPS]]}
runs=${2:-20}
loops=${3:-16}
programs=(tests/editor/editor_window_tests tests/browser/browser_window_tests)
# The host stand-in's window tests exist only in a build with the plug-in.
[ -x "$build/tests/e2e/e2e_window_tests" ] && programs+=(tests/e2e/e2e_window_tests)

busy=()
for _ in $(seq "$loops"); do
    (while :; do :; done) &
    busy+=($!)
done
trap 'kill "${busy[@]}" 2>/dev/null' EXIT

export VELMORA_TEST_DATA="$root/tests" ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
logs=$(mktemp -d)
failed=0
for run in $(seq "$runs"); do
    pids=()
    for program in "${programs[@]}"; do
        name=$(basename "$program")
        VELMORA_TEST_DATA="$root/tests/$(basename "$(dirname "$program")")" \
            "$root/scripts/with-display.sh" --own "$build/$program" > "$logs/$name-$run.log" 2>&1 &
        pids+=($!)
    done
    for i in "${!pids[@]}"; do
        name=$(basename "${programs[$i]}")
        if ! wait "${pids[$i]}"; then
            failed=$((failed + 1))
            echo "== run $run: $name failed"
            grep -E "^\[  FAILED  \]|Failure|error|ERROR|Sanitizer" "$logs/$name-$run.log" | head -20
        fi
    done
    echo "run $run of $runs done ($failed failures so far)"
done
echo "stress: $failed failing program runs in $runs runs of ${#programs[@]} programs beside $loops busy loops (logs in $logs)"
[ $failed -eq 0 ]
