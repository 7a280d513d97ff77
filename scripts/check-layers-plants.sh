#!/usr/bin/env bash
# The layer check must catch what it exists for: in a scratch copy of src/, README.md and the
# check, an include planted upward and one planted sideways each make it fail, naming the file,
# the line and the include; the untouched copy passes.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

mkdir -p "$scratch/tree/scripts"
cp -r "$root/src" "$root/README.md" "$scratch/tree/"
cp "$root/scripts/check-layers.py" "$scratch/tree/scripts/"
"$scratch/tree/scripts/check-layers.py" "$scratch/tree" >/dev/null

expect_fault() { # file, include, what the report must name; the planted line goes again after
    sed -i "1a $2" "$scratch/tree/$1"
    if out=$("$scratch/tree/scripts/check-layers.py" "$scratch/tree"); then
        echo "not caught: $2 in $1"; exit 1
    fi
    grep -qF "$3" <<<"$out" || { echo "report does not name '$3':"; echo "$out"; exit 1; }
    sed -i "2d" "$scratch/tree/$1"
}

expect_fault src/engine/Scheduler.cpp '#include "processor/VlmProcessor.h"' \
    'src/engine/Scheduler.cpp:2: #include "processor/VlmProcessor.h": engine (layer 3) may not include processor (layer 5, above it)'
expect_fault src/consoles/Labels.cpp '#include "engine/ClipPlayer.h"' \
    'src/consoles/Labels.cpp:2: #include "engine/ClipPlayer.h": consoles (layer 3) may not include engine (layer 3, beside it)'
expect_fault src/model/Fields.h '#include "state/Settings.h"' 'src/model/Fields.h:2:'
echo "The layer check catches planted includes"
