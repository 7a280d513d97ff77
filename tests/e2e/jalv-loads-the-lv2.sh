#!/usr/bin/env bash
# A lilv-based host (jalv, on a JACK server with the dummy driver) finds the built LV2 by its URI,
# instantiates it and runs it. Usage: jalv-loads-the-lv2.sh BUNDLE.lv2 URI
set -uo pipefail
bundle=${1:?bundle}
uri=${2:?uri}

for tool in jackd jalv; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/install-deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
trap 'kill "$jack" 2>/dev/null; wait "$jack" 2>/dev/null; rm -rf "$work"' EXIT

# A private JACK server, so that parallel tests and a user's own server are left alone.
export JACK_DEFAULT_SERVER="velmora-e2e-$$"
export JACK_NO_AUDIO_RESERVATION=1
export HOME="$work"
jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 64 > "$work/jackd.log" 2>&1 &
jack=$!
sleep 1

mkdir -p "$work/lv2"
cp -r "$bundle" "$work/lv2/"

# jalv runs until it is stopped (its console waits for commands on an open, silent input); one
# that fails to instantiate the plug-in exits at once.
sleep 5 | LV2_PATH="$work/lv2" timeout 4 jalv -n velmora "$uri" > "$work/jalv.log" 2>&1
status=${PIPESTATUS[1]}
cat "$work/jalv.log"

if grep -q -E "Failed to instantiate|Failed to find|No plugin|Missing plugin|Failed to connect" "$work/jalv.log"; then
    echo "FAILED: jalv did not run the plug-in"
    exit 1
fi
if [ "$status" -ne 124 ]; then
    echo "FAILED: jalv stopped by itself (status $status)"
    exit 1
fi
echo "jalv ran the plug-in"
