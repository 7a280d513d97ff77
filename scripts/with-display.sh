#!/usr/bin/env bash
# Runs a command with a virtual X display and a window manager (JUCE's windows need one).
set -euo pipefail
if [ -n "${DISPLAY:-}" ]; then
    exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    sleep 1
    status=0
    "$@" || status=$?
    kill $wm 2>/dev/null || true
    exit $status
' with-display "$@"
