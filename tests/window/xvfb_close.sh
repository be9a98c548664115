#!/usr/bin/env bash
# The window closed by the window manager's protocol (a WM_DELETE_WINDOW
# client message, as a close button sends it) and ended by signals, on a
# virtual X display:
# - with nothing unsaved, the close ends the program at once (exit code 0)
#   at the first screen (the Draw menu open), in the help page and at the
#   load prompt;
# - with a rectangle drawn, the close asks in a message box; Escape goes on
#   editing, Return saves: the drawing has no name, so the program's own
#   save prompt asks for one, over the load prompt that is open; the file
#   is then the drawing and no recovery file is left;
# - SIGTERM, SIGHUP and SIGKILL a few seconds after a change leave the
#   recovery file beside the drawing (exit status 143 and 129 for the two
#   signals, as without a handler); the next start says so, "y" recovers the
#   drawing marked as changed, and a close that saves writes it whole to the
#   drawing's own name and takes the recovery file away.
#
# usage: bash xvfb_close.sh PATH-TO-TELMOX
# Exit code 0 pass, 1 fail, 77 skipped (no Xvfb, xdotool, xwininfo or python3).
set -u
telmox=${1:?usage: xvfb_close.sh PATH-TO-TELMOX}
telmox=$(cd "$(dirname "$telmox")" && pwd)/$(basename "$telmox")
for tool in Xvfb xdotool xwininfo python3; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=xvfb_lib.sh
. "$here/xvfb_lib.sh"
start_xvfb || { echo "SKIP: Xvfb did not start: $(cat "$work/xvfb.err")"; exit 77; }
mkdir "$work/drive"
cd "$work/drive" || exit 1
export XDG_STATE_HOME="$work/state"

fail() {
    echo "FAIL: $*"
    [ -f "$work/err" ] && sed 's/^/telmox stderr: /' "$work/err"
    exit 1
}

window=""
# start [ARG]: telmox in the drive, its window found.
start() {
    SDL_AUDIODRIVER=dummy "$telmox" "$@" >"$work/out" 2>"$work/err" &
    telmox_pid=$!
    window=""
    for _ in $(seq 50); do
        window=$(xdotool search --name "Telmox 2.0" 2>/dev/null | head -n1)
        [ -n "$window" ] && break
        sleep 0.2
    done
    [ -n "$window" ] || fail "no window within 10 s"
    # The start-up (the clock calibration) runs before the program reads input.
    sleep 1.5
    focus
}

# ended WHAT CODE: telmox ends within 10 s with that exit status.
ended() {
    local code=0
    for _ in $(seq 50); do
        kill -0 "$telmox_pid" 2>/dev/null || break
        sleep 0.2
    done
    kill -0 "$telmox_pid" 2>/dev/null && fail "$1: telmox still runs 10 s later"
    wait "$telmox_pid" || code=$?
    telmox_pid=""
    [ "$code" = "$2" ] || fail "$1: exit status $code, expected $2"
}

running() {
    sleep 1
    kill -0 "$telmox_pid" 2>/dev/null || fail "$1: telmox ended"
}

close_window() { python3 "$here/wm_delete.py" "$window" || fail "no close sent"; sleep 0.8; }
focus() { xdotool windowfocus --sync "$window" 2>/dev/null; }
key() { focus; xdotool key "$@"; sleep 0.4; }
type_text() { focus; xdotool type --delay 80 "$1"; sleep 0.4; }

# The message box is a window of its own with the program's title and no
# class (which xdotool's search passes over).
answer_box() {
    local box=""
    for _ in $(seq 25); do
        box=$(xwininfo -root -tree 2>/dev/null | awk '/"Telmox 2.0": \(\)/ { print $1; exit }')
        [ -n "$box" ] && break
        sleep 0.2
    done
    [ -n "$box" ] || fail "no message box after the close with unsaved changes"
    xdotool windowfocus --sync "$box" 2>/dev/null
    xdotool key "$1"
    sleep 0.8
}

# A rectangle in the drawing area (the pointer in window pixels of a
# 1280x960 window: 2 across and 4.8 down a screen pixel).
draw_rectangle() {
    xdotool mousemove --window "$window" 400 480 click 1
    sleep 0.3
    xdotool mousemove --window "$window" 600 720
    sleep 0.3
    xdotool click 3
    sleep 0.5
}

close_draw_menu() { xdotool mousemove --window "$window" 500 290 click 3; sleep 0.5; }

wait_title() {
    local got=""
    for _ in $(seq 50); do
        got=$(xdotool getwindowname "$window" 2>/dev/null)
        [ "$got" = "$1" ] && return 0
        sleep 0.2
    done
    fail "title: expected \"$1\", got \"$got\""
}

# Nothing unsaved: the close ends the program wherever it stands.
start
close_window
ended "close at the first screen" 0
start
key F1
close_window
ended "close in the help page" 0
start
close_draw_menu
key alt+l
close_window
ended "close at the load prompt" 0

# Unsaved changes: the close asks; Escape goes on, Return saves, and the
# unnamed drawing gets the program's save prompt.
start
close_draw_menu
draw_rectangle
wait_title "* Telmox 2.0"
key alt+l
close_window
answer_box Escape
running "go on editing"
close_window
answer_box Return
type_text WCLOSE
key Return
ended "a close that saved" 0
[ "$(stat -c %s WCLOSE.SCH 2>/dev/null)" = 56 ] || fail "WCLOSE.SCH is not the drawing of one rectangle"
[ -z "$(ls -A | grep -v '^WCLOSE.SCH$\|^TELMOX20.CFG$')" ] || fail "files left beside the drawing: $(ls -A)"

# Ended from outside a few seconds after a change: the recovery file is
# there, and the next start offers the drawing back whole.
for end in TERM:143 HUP:129 KILL:137; do
    start WCLOSE
    wait_title "WCLOSE.SCH - Telmox 2.0"
    draw_rectangle
    wait_title "WCLOSE.SCH * - Telmox 2.0"
    sleep 3.5
    kill -"${end%%:*}" "$telmox_pid"
    ended "SIG${end%%:*}" "${end##*:}"
    [ -f .WCLOSE.SCH.recovery ] || fail "no recovery file after SIG${end%%:*}: $(ls -A)"
    [ "$(stat -c %s .WCLOSE.SCH.recovery)" = $(( $(stat -c %s WCLOSE.SCH) + 28 )) ] ||
        fail "the recovery file after SIG${end%%:*} is not the drawing and one rectangle more"
    start WCLOSE
    key y
    wait_title "WCLOSE.SCH * - Telmox 2.0"
    close_window
    answer_box Return
    ended "the recovered drawing saved at the close" 0
    [ ! -e .WCLOSE.SCH.recovery ] || fail "the recovery file is still there after the save"
done
[ "$(stat -c %s WCLOSE.SCH)" = $((28 * 5)) ] || fail "WCLOSE.SCH does not hold the four rectangles recovered"
echo "PASS: the close ends or asks in every state; after SIGTERM, SIGHUP and SIGKILL the drawing comes back whole"
