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

# The server picks a free display number itself and says which (-displayfd): displays started at
# the same moment by tests running side by side cannot pick the same one, as a search for a free
# number before starting the server could.
scratch=$(mktemp -d)
xvfb=""
wm=""
cleanup() {
    [ -n "$wm" ] && kill "$wm" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    [ -n "$xvfb" ] && wait "$xvfb" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap "exit 143" TERM INT
Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb=$!
# Each wait below is for a condition, with a generous limit for a loaded machine.
for _ in $(seq 600); do
    [ -s "$scratch/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { echo "with-display: Xvfb did not start:" >&2; cat "$scratch/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
export DISPLAY=":$(head -n 1 "$scratch/display")"
unset XAUTHORITY
# The server may name its display a moment before it answers on it.
for _ in $(seq 600); do
    xprop -root >/dev/null 2>&1 && break
    sleep 0.1
done

# The command starts once the window manager has announced itself on the root window (a window
# opened before that is never managed). A window manager that could not reach the display on a
# loaded machine is started again.
announced=0
for attempt in 1 2 3 4 5; do
    openbox >"$scratch/openbox.log" 2>&1 &
    wm=$!
    for _ in $(seq 600); do
        if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
            announced=1
            break
        fi
        kill -0 "$wm" 2>/dev/null || break
        sleep 0.1
    done
    [ $announced -eq 1 ] && break
    wm=""
done
if [ $announced -eq 0 ]; then
    echo "with-display: openbox never started:" >&2
    cat "$scratch/openbox.log" >&2
    exit 1
fi
status=0
"$@" || status=$?
exit $status
