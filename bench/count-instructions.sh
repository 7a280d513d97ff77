#!/bin/sh
# Instructions per block of one dense-move case, counted by callgrind (immune to the machine's
# load): the mean, median, p99 and worst block, and the first and restart blocks on their own.
#
#   bench/count-instructions.sh BUILD_DIR CASE [BLOCKS]
#
# BUILD_DIR holds bench/playback_instructions; `playback_instructions --list` names the cases.
set -eu

build=$1
name=$2
blocks=${3:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out/cg.%p" \
    "$build/bench/playback_instructions" "$name" $blocks >"$out/stdout" 2>"$out/stderr"

ramp=$(awk '/^blocks/ { print $4 }' "$out/stdout")

# One dump per block, numbered in order (the last file is the dump at exit, with nothing in it).
for f in $(cd "$out" && ls cg.*.* | sort -t. -k3 -n); do
    awk '/^totals:/ { print $2; found = 1 } END { if (! found) print 0 }' "$out/$f"
done | awk -v ramp="$ramp" -v name="$name" '
    { n[NR - 1] = $1 + 0; count = NR }
    END {
        blocks = 0; sum = 0; restarts = 0; restartSum = 0; restartWorst = 0
        for (i = 0; i < count; ++i) {
            if (i == 0) { first = n[i]; continue }
            if (i % ramp == 0) { restarts++; restartSum += n[i]; if (n[i] > restartWorst) restartWorst = n[i]; continue }
            steady[blocks++] = n[i]; sum += n[i]
        }
        # Insertion sort is plenty for a few thousand blocks.
        for (i = 1; i < blocks; ++i) { v = steady[i]; j = i - 1; while (j >= 0 && steady[j] > v) { steady[j + 1] = steady[j]; j-- } steady[j + 1] = v }
        p99 = int(0.99 * blocks); if (p99 >= blocks) p99 = blocks - 1
        printf "%s: steady mean %.3f M, median %.3f M, p99 %.3f M, worst %.3f M; first %.3f M; restart %.3f M (worst %.3f M, %d)\n",
            name, sum / blocks / 1e6, steady[int(blocks / 2)] / 1e6, steady[p99] / 1e6, steady[blocks - 1] / 1e6,
            first / 1e6, (restarts ? restartSum / restarts : 0) / 1e6, restartWorst / 1e6, restarts
    }'
