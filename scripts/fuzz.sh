#!/usr/bin/env bash
# Builds the fuzzers with clang's libFuzzer (AddressSanitizer and UBSan on) and runs them for a
# bounded time: scripts/fuzz.sh [SECONDS [PROCESSES [HARNESS...]]].
#   Without harness names every fuzzer runs and they share SECONDS: the saved state's gets three
#   tenths, the readers of outside input (preset, pack, updates-xml, update-answer, library-json,
#   settings-xml, span-edits, typed-text) share the rest equally. With names, each named one runs
#   SECONDS.
# Corpora live in the build folder and grow from run to run; the state fuzzer starts from the
# seeds it writes itself and the older versions' fixtures, the others from tests/fuzz/corpus. A
# crash, a sanitizer report, a hang, or a reader that breaks its promise stops the run with a
# non-zero status and leaves the input as crash-* (or timeout-*) in the build's fuzz folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORA_BUILD_DIR:-$root/build}
seconds=${1:-60}
processes=${2:-1}
shift $(($# < 2 ? $# : 2))
jobs=${VELMORA_FUZZ_JOBS:-$(nproc)}
outside=(preset pack updates-xml update-answer library-json settings-xml span-edits typed-text)

if ! command -v clang++ > /dev/null; then
    echo "fuzz: clang++ is not installed; the corpus tests (fuzz_tests) cover the readers instead"
    exit 0
fi

if [ $# -gt 0 ]; then
    named=("$@")
else
    named=(state "${outside[@]}")
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_PLUGIN=OFF -DVELMORA_BUILD_BENCH=OFF > /dev/null
cmake --build "$build/fuzz" -j "$jobs" --target "${named[@]/%/_fuzzer}"

home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_CONFIG_HOME="$home/.config"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
parallel=()
[ "$processes" -gt 1 ] && parallel=(-fork="$processes")

for harness in "${named[@]}"; do
    corpus="$build/fuzz/corpus-$harness"
    mkdir -p "$corpus"
    if [ $# -gt 0 ]; then
        time=$seconds
    elif [ "$harness" = state ]; then
        time=$((seconds * 3 / 10))
    else
        time=$(((seconds - seconds * 3 / 10) / ${#outside[@]}))
    fi
    time=$((time < 1 ? 1 : time))
    echo "fuzz: $harness for ${time}s"

    if [ "$harness" = state ]; then
        # The older versions' fixture blobs are small seeds beside the full states the fuzzer
        # writes. The copy lives until exit, so leaks are not looked for here.
        cp "$root"/tests/fixtures/state-*.bin "$corpus"/
        ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 VELMORA_FUZZ_SEEDS="$corpus" "$build/fuzz/tests/fuzz/state_fuzzer" "${parallel[@]}" -max_total_time="$time" \
            -dict="$root/tests/fuzz/state.dict" \
            -rss_limit_mb=4096 -max_len=262144 -timeout=30 -detect_leaks=0 -print_final_stats=1 \
            -artifact_prefix="$build/fuzz/" "$corpus"
    else
        "$build/fuzz/tests/fuzz/${harness}_fuzzer" "${parallel[@]}" -max_total_time="$time" \
            -rss_limit_mb=4096 -max_len=131072 -timeout=60 -print_final_stats=1 \
            -artifact_prefix="$build/fuzz/$harness-" "$corpus" "$root/tests/fuzz/corpus/$harness"
    fi
done
