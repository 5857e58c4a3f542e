#!/usr/bin/env bash
# Drives the real program in a real X server, as a user with a mouse would:
# types into the fields, ticks cells, draws a stroke and presses the button,
# then checks the code file byte for byte. Starts its own Xvfb (no window manager) and stops
# everything it started. Usage: end-to-end.sh path/to/ledcodegen
set -euo pipefail

program=$(realpath "$1")
scratch=$(mktemp -d)
xvfb_pid=
app_pid=

stop_everything() {
    local pid
    for pid in $app_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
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

# The title rule of the program: the file name cut at its first "." with all
# but its first character in lower case.
expected_title() {
    local name
    name=$(basename "$program")
    name=${name%%.*}
    printf '%s%s' "${name:0:1}" "$(printf '%s' "${name:1}" | tr '[:upper:]' '[:lower:]')"
}

start_x_server() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
        3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_until 20 test -s "$scratch/display" || fail "Xvfb did not start: $(cat "$scratch/xvfb.log")"
    export DISPLAY=":$(head -n 1 "$scratch/display")"
}

# The visible window of the running program whose caption is exactly $1.
window_captioned() {
    local window
    for window in $(xdotool search --onlyvisible --pid "$app_pid" --name . 2>/dev/null); do
        if [ "$(xdotool getwindowname "$window")" = "$1" ]; then
            echo "$window"
            return 0
        fi
    done
    return 1
}

# Starts the program in folder $1 with the locale settings given after it.
start_program() {
    local folder=$1
    shift
    mkdir -p "$folder" "$scratch/runtime"
    chmod 700 "$scratch/runtime"
    (cd "$folder" && exec env -u LC_ALL -u LC_NUMERIC -u LANG "$@" QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$scratch/runtime" "$program") \
        >"$scratch/program.log" 2>&1 &
    app_pid=$!
    wait_until 20 window_captioned "Генератор кода " >/dev/null || fail "the main window did not appear"
    main_window=$(window_captioned "Генератор кода ")
}

stop_program() {
    kill "$app_pid"
    wait "$app_pid" 2>/dev/null || true
    app_pid=
}

# Clicks at x, y of the main window's client area.
click_at() { xdotool mousemove --window "$main_window" "$1" "$2" click 1; }

type_into() { # field left, field top, text
    click_at $(($1 + 20)) $(($2 + 10))
    xdotool key ctrl+a BackSpace type --delay 20 "$3"
}

type_speed() { type_into 128 8 "$1"; }
type_radius() { type_into 176 40 "$1"; }

# Clicks the box of cell k: column (k-1)/7 and row (k-1)%7 of the grid whose
# boxes start at 16, 184 and lie 16 pixels apart.
tick_cell() {
    local k=$1
    click_at $((16 + 16 * ((k - 1) / 7) + 8)) $((184 + 16 * ((k - 1) % 7) + 8))
}

press_generate() { click_at $((16 + 44)) $((312 + 12)); }

expect_file() { # folder, expected content file
    wait_until 10 cmp -s "$1/input.txt" "$2" ||
        fail "input.txt differs: $(cmp "$1/input.txt" "$2" 2>&1)"
}

crlf_lines() { printf '%s\r\n' "$@"; }

start_x_server
title=$(expected_title)

echo "== pressing the button with empty fields shows an error box and writes nothing"
start_program "$scratch/dot" LC_ALL=C.UTF-8
press_generate
wait_until 10 window_captioned "$title" >/dev/null || fail "no error box captioned '$title'"
box=$(window_captioned "$title")
[ ! -e "$scratch/dot/input.txt" ] || fail "input.txt was written by a failed run"
xdotool windowfocus --sync "$box" key Return
wait_until 10 bash -c "! xdotool search --onlyvisible --pid $app_pid --name . | grep -qx $box" ||
    fail "the error box did not close"
kill -0 "$app_pid" || fail "the program ended after the error"

echo "== speed 1500, radius 50, cells 1, 3 and 9 under a \".\" locale"
type_speed 1500
type_radius 50
for k in 1 3 9; do tick_cell "$k"; done
press_generate
crlf_lines "//1" "PORTB.4=1;" "//3" "PORTB.2=1;" "delay_us(407);" "PORTB=0;" "PORTD=0;" \
    "//9" "PORTB.3=1;" "//end" "delay_us(1421);" "PORTB=0;" "PORTD=0;" "delay_ms(5);" >"$scratch/expected-dot"
expect_file "$scratch/dot" "$scratch/expected-dot"
window_captioned "$title" >/dev/null && fail "an error box appeared for a good run"
stop_program

echo "== radius 62,5 and the last cell under LANG=ru_RU.UTF-8"
start_program "$scratch/comma" LANG=ru_RU.UTF-8
type_speed 1500
type_radius "62,5"
tick_cell 280
press_generate
{
    for column in $(seq 1 39); do crlf_lines "delay_us(326);" "PORTB=0;" "PORTD=0;"; done
    crlf_lines "//280" "PORTD.6=1;" "delay_us(326);" "PORTB=0;" "PORTD=0;"
    crlf_lines "//end" "delay_us(1421);" "PORTB=0;" "PORTD=0;" "delay_ms(5);"
} >"$scratch/expected-comma"
expect_file "$scratch/comma" "$scratch/expected-comma"
stop_program

echo "== a stroke along the top row from cell 1 to cell 29, the last move skipping two cells"
start_program "$scratch/stroke" LC_ALL=C.UTF-8
type_speed 1500
type_radius 50
# The middles of the top row's boxes in columns 0, 1 and 4: cells 1, 8 and 29.
top_row_y=$((184 + 8))
xdotool mousemove --window "$main_window" $((16 + 8)) "$top_row_y" mousedown 1
xdotool mousemove --window "$main_window" $((16 + 16 + 8)) "$top_row_y"
xdotool mousemove --window "$main_window" $((16 + 16 * 4 + 8)) "$top_row_y" mouseup 1
press_generate
{
    for k in 1 8 15 22; do crlf_lines "//$k" "PORTB.4=1;" "delay_us(407);" "PORTB=0;" "PORTD=0;"; done
    crlf_lines "//29" "PORTB.4=1;" "//end" "delay_us(1421);" "PORTB=0;" "PORTD=0;" "delay_ms(5);"
} >"$scratch/expected-stroke"
expect_file "$scratch/stroke" "$scratch/expected-stroke"
stop_program

echo "end-to-end: all passed"
