#!/usr/bin/env bash
# Runs a command with a virtual X display and a window manager (JUCE's windows need one).
#   scripts/with-display.sh [--own] COMMAND...
# The display already set is used when there is one; --own always starts a display of its own,
# for tests that take the keyboard focus, cover the screen or type through the X server, so that
# windows of other tests running at the same time neither take their keys nor get them.
set -euo pipefail
own=0
if [ "${1:-}" = "--own" ]; then
    own=1
    shift
fi
if [ -n "${DISPLAY:-}" ] && [ $own -eq 0 ]; then
    exec "$@"
fi
exec xvfb-run -a -s "-screen 0 1920x1080x24" bash -c '
    openbox >/dev/null 2>&1 &
    wm=$!
    # The command starts once the window manager has announced itself on the root window (a
    # window opened before that is never managed), however long a loaded machine takes.
    for _ in $(seq 600); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
        kill -0 $wm 2>/dev/null || { echo "with-display: openbox ended before it started" >&2; exit 1; }
        sleep 0.1
    done
    status=0
    "$@" || status=$?
    kill $wm 2>/dev/null || true
    exit $status
' with-display "$@"
