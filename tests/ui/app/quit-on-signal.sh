#!/usr/bin/env bash
# The real program, in a real X server, ended by the signals a user or the
# desktop sends (SIGTERM, SIGHUP at a logout, SIGINT from Ctrl+C): each must
# end it by that same signal, as a shell reports it (128 + its number), with
# its temporary folder (TMPDIR, fresh for each run) left empty: the run's
# settings folder is removed on the way out. Once with the window idle, once
# with an error box open over it, whose own event loop must end too.
# Usage: quit-on-signal.sh path/to/ledcodegen
set -euo pipefail

program=$(realpath "$1")
scratch=$(mktemp -d)
xvfb_pid=
app_pid=

stop_everything() {
    local pid
    for pid in $app_pid $xvfb_pid; do
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$scratch"
}
trap stop_everything EXIT

fail() {
    echo "FAIL: $*" >&2
    [ -s "$scratch/program.log" ] && sed 's/^/  program: /' "$scratch/program.log" >&2
    exit 1
}

# Runs a command until it succeeds, for at most the given seconds.
wait_until() {
    local seconds=$1 deadline
    shift
    deadline=$((SECONDS + seconds))
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
wait_until 20 test -s "$scratch/display" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
export DISPLAY=":$(head -n 1 "$scratch/display")"

# How many visible windows the running program has.
visible_windows() { xdotool search --onlyvisible --pid "$app_pid" --name . 2>/dev/null | wc -l; }
has_windows() { [ "$(visible_windows)" -ge "$1" ]; }

# Whether the program has ended (a zombie until it is waited for).
program_has_ended() {
    local state
    state=$(cut -d ' ' -f 3 "/proc/$app_pid/stat" 2>/dev/null) || return 0
    [ -z "$state" ] || [ "$state" = Z ]
}

# Starts the program with TMPDIR a fresh empty folder and waits for its window;
# the signals named after the folder's name are ignored, as nohup does.
start_program() {
    tmp="$scratch/tmp-$1"
    local ignored=${2:-}
    mkdir -p "$tmp" "$scratch/home" "$scratch/runtime"
    chmod 700 "$scratch/runtime"
    (cd "$scratch" && { [ -z "$ignored" ] || trap '' $ignored; } && exec env LC_ALL=C.UTF-8 QT_QPA_PLATFORM=xcb TMPDIR="$tmp" HOME="$scratch/home" \
        XDG_CONFIG_HOME="$scratch/home/.config" XDG_RUNTIME_DIR="$scratch/runtime" "$program") \
        >"$scratch/program.log" 2>&1 &
    app_pid=$!
    wait_until 20 has_windows 1 || fail "the main window did not appear"
    [ -n "$(ls -A "$tmp")" ] || fail "the program made no settings folder in TMPDIR, so this test proves nothing"
}

# Sends the signal, waits for the end and checks the status and TMPDIR.
end_by() {
    local signal=$1 number status=0
    number=$(kill -l "$signal")
    kill -s "$signal" "$app_pid"
    wait_until 20 program_has_ended || fail "SIG$signal did not end the program"
    wait "$app_pid" 2>/dev/null || status=$?
    app_pid=
    [ "$status" -eq $((128 + number)) ] ||
        fail "after SIG$signal the program ended with status $status, not $((128 + number))"
    [ -z "$(ls -A "$tmp")" ] || fail "SIG$signal left in TMPDIR: $(ls -A "$tmp")"
}

for signal in TERM HUP INT; do
    echo "== SIG$signal with the window idle"
    start_program "idle-$signal"
    end_by "$signal"
done

for signal in TERM HUP; do
    echo "== SIG$signal with an error box open over the window"
    start_program "box-$signal"
    main_window=$(xdotool search --onlyvisible --pid "$app_pid" --name . | head -n 1)
    # Сгенирировать with the fields empty opens the error box.
    xdotool mousemove --window "$main_window" $((16 + 44)) $((312 + 12)) click 1
    wait_until 20 has_windows 2 || fail "no error box appeared"
    end_by "$signal"
done

echo "== SIGHUP ignored from the start, as under nohup, stays ignored"
start_program nohup HUP
kill -s HUP "$app_pid"
sleep 1
program_has_ended && fail "SIGHUP ended a program started with it ignored"
end_by TERM

echo "quit-on-signal: all passed"
