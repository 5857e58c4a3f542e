#!/usr/bin/env bash
# Runs a widget test in an X server of its own (Xvfb, no window manager) on
# Qt's xcb platform, where Qt's key bindings are X11's, and exits with the
# test's status. Stops the server when the test ends.
# Usage: in-x-server.sh path/to/test [arguments...]
set -euo pipefail

scratch=$(mktemp -d)
xvfb_pid=

stop_server() {
    if [ -n "$xvfb_pid" ]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$scratch"
}
trap stop_server EXIT

# The screen of the offscreen tests' largest layouts.
Xvfb -displayfd 3 -screen 0 1680x1050x24 -nolisten tcp -noreset 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 200); do
    [ -s "$scratch/display" ] && break
    sleep 0.1
done
if [ ! -s "$scratch/display" ]; then
    echo "Xvfb did not start: $(cat "$scratch/xvfb.log")" >&2
    exit 1
fi

DISPLAY=":$(head -n 1 "$scratch/display")" QT_QPA_PLATFORM=xcb "$@"
