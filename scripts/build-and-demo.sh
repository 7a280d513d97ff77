#!/usr/bin/env bash
# Builds the plug-in (VST3 and LV2) and the host stand-in, then runs the plug-in once through it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${VELMORA_BUILD_DIR:-$root/build}/release

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j "$(nproc)" --target Velmora_VST3 Velmora_LV2 velmora-host

host="$build/tools/host/velmora-host_artefacts/RelWithDebInfo/velmora-host"
plugin="$build/Velmora_artefacts/RelWithDebInfo/VST3/Velmora.vst3"
echo
echo "Plug-in: $plugin"
echo "It has $("$host" "$plugin" --list | head -n 1 | cut -d' ' -f2) parameters."
echo
echo "Slot 1 is triggered by note 36 and plays its default curve, a line from 0 to 127 over two"
echo "bars at 120 BPM, as CC 21 on channel 1. Playing that note for 5 seconds, with the copy's"
echo "Output set to \"Down the strip\", sends (sample at 48 kHz, MIDI bytes):"
"$host" "$plugin" --set "output=Down the strip" --note 36,0,5 --seconds 5 | awk 'NR <= 3 || NR % 16 == 0 || /7F$/'
echo
echo "With the default Output, \"Velmora port\", the same note plays the ramp on the shared virtual"
echo "MIDI source \"Velmora\" instead, in real time (milliseconds from the start, MIDI bytes):"
"$host" "$plugin" --note 36,0,5 --seconds 5 --port --quiet | awk 'NR <= 3 || NR % 16 == 0 || /7F$/'
