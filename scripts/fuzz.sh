#!/usr/bin/env bash
# Builds the saved-state fuzzer with clang's libFuzzer (AddressSanitizer and UBSan on) and runs
# it for a bounded time: scripts/fuzz.sh [SECONDS [PROCESSES]]. Its corpus lives in the build
# folder and grows from run to run; it starts from the seeds the fuzzer writes itself. A crash, a
# sanitizer report or a refused blob that changed the copy stops the run with a non-zero status
# and leaves the input as crash-* in the build's fuzz folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORA_BUILD_DIR:-$root/build}
seconds=${1:-60}
processes=${2:-1}
jobs=$(nproc)

if ! command -v clang++ > /dev/null; then
    echo "fuzz: clang++ is not installed; the corpus test (fuzz_tests) covers the state reader instead"
    exit 0
fi

CC=clang CXX=clang++ cmake -S "$root" -B "$build/fuzz" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_FUZZ=ON -DVELMORA_SANITIZE=ON -DVELMORA_BUILD_PLUGIN=OFF -DVELMORA_BUILD_BENCH=OFF > /dev/null
cmake --build "$build/fuzz" --target state_fuzzer -j "$jobs"

corpus="$build/fuzz/state-corpus"
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
mkdir -p "$corpus"
# The older versions' fixture blobs are small seeds beside the full states the fuzzer writes.
cp "$root"/tests/fixtures/state-*.bin "$corpus"/

export HOME="$home" XDG_CONFIG_HOME="$home/.config"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
parallel=()
[ "$processes" -gt 1 ] && parallel=(-fork="$processes")
VELMORA_FUZZ_SEEDS="$corpus" "$build/fuzz/tests/fuzz/state_fuzzer" "${parallel[@]}" -max_total_time="$seconds" \
    -dict="$root/tests/fuzz/state.dict" \
    -rss_limit_mb=4096 -max_len=262144 -timeout=30 -detect_leaks=0 -print_final_stats=1 \
    -artifact_prefix="$build/fuzz/" "$corpus"
