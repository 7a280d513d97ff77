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
echo "Its parameters, as a host sees them (first lines):"
"$host" "$plugin" --list | head -n 12
