#!/usr/bin/env bash
# Real-window test: runs telmox on a virtual X display and uses it as a
# person would with xdotool. It closes the Draw menu that opens at start-up
# with a right click inside it, draws a rectangle from screen (200,100) to
# (300,150), checks a screenshot of the window (the rectangle's edges in
# colour 1, 0000AA, its inside black), then answers the exit question with
# Alt-X and "y" and expects exit code 0.
#
# usage: bash xvfb_draw.sh PATH-TO-TELMOX
# Exit code 0 pass, 1 fail, 77 skipped (no Xvfb, xdotool or ImageMagick).

set -u

telmox=${1:?usage: xvfb_draw.sh PATH-TO-TELMOX}
telmox=$(cd "$(dirname "$telmox")" && pwd)/$(basename "$telmox")

for tool in Xvfb xdotool import convert; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=""
telmox_pid=""
cleanup() {
    [ -n "$telmox_pid" ] && kill "$telmox_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    [ -f "$work/telmox.err" ] && sed 's/^/telmox stderr: /' "$work/telmox.err"
    exit 1
}

# A display number nobody uses: Xvfb picks it and writes it to fd 5.
Xvfb -displayfd 5 -screen 0 1600x1200x24 -nolisten tcp 5>"$work/display" 2>"$work/xvfb.err" &
xvfb_pid=$!
for _ in $(seq 50); do
    [ -s "$work/display" ] && break
    sleep 0.2
done
[ -s "$work/display" ] || { echo "SKIP: Xvfb did not start: $(cat "$work/xvfb.err")"; exit 77; }
export DISPLAY=":$(head -n1 "$work/display")"

cd "$work" || exit 1
SDL_AUDIODRIVER=dummy "$telmox" >"$work/telmox.out" 2>"$work/telmox.err" &
telmox_pid=$!

window=""
for _ in $(seq 50); do
    window=$(xdotool search --name "Telmox 2.0" 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    kill -0 "$telmox_pid" 2>/dev/null || fail "telmox ended before its window appeared"
    sleep 0.2
done
[ -n "$window" ] || fail "no window named \"Telmox 2.0\" within 10 s"
# The start-up (the clock calibration included) runs before the menu shows.
sleep 3

eval "$(xdotool getwindowgeometry --shell "$window")"
win_w=$WIDTH
win_h=$HEIGHT
# The 640x200 screen fills the largest 4:3 box in the window, centred.
if [ $((win_w * 3)) -gt $((win_h * 4)) ]; then
    box_h=$win_h; box_w=$((win_h * 4 / 3))
else
    box_w=$win_w; box_h=$((win_w * 3 / 4))
fi
box_x=$(((win_w - box_w) / 2))
box_y=$(((win_h - box_h) / 2))

# Window pixel at the centre of screen pixel (x, y).
to_window() {
    echo "$((box_x + (2 * $1 + 1) * box_w / 1280)) $((box_y + (2 * $2 + 1) * box_h / 400))"
}

move_to() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(to_window "$1" "$2")
    sleep 0.3
}

click() {
    xdotool click "$1"
    sleep 0.4
}

# Colour of screen pixel (x, y) in the window's screenshot, as RRGGBB.
pixel() {
    read -r wx wy <<<"$(to_window "$1" "$2")"
    convert "$work/shot.png" -crop "1x1+$wx+$wy" -depth 8 txt:- | tail -n1 | grep -o '#[0-9A-Fa-f]\{6\}' | tr -d '#'
}

xdotool windowfocus "$window" 2>/dev/null
move_to 250 60     # inside the Draw menu popup
click 3            # a right click closes it
move_to 200 100
click 1            # anchor of the rectangle
move_to 300 150
sleep 0.3
click 3            # commit it
sleep 0.5

import -window "$window" "$work/shot.png" || fail "no screenshot of the window"

status=0
check() {
    local x=$1 y=$2 want=$3 what=$4 got
    got=$(pixel "$x" "$y")
    if [ "${got^^}" != "$want" ]; then
        echo "FAIL: screen ($x,$y), $what: expected $want, got ${got:-nothing}"
        status=1
    fi
}
check 250 100 0000AA "top edge"
check 250 150 0000AA "bottom edge"
check 200 125 0000AA "left edge"
check 300 125 0000AA "right edge"
check 250 125 000000 "inside"
check 210 110 000000 "inside near the top left corner"
if [ $status -ne 0 ]; then
    cp "$work/shot.png" "${TMPDIR:-/tmp}/xvfb_draw-actual.png" 2>/dev/null &&
        echo "screenshot kept as ${TMPDIR:-/tmp}/xvfb_draw-actual.png"
    exit 1
fi

xdotool key alt+x
sleep 1
xdotool type y

for _ in $(seq 50); do
    kill -0 "$telmox_pid" 2>/dev/null || break
    sleep 0.2
done
if kill -0 "$telmox_pid" 2>/dev/null; then
    import -window "$window" "${TMPDIR:-/tmp}/xvfb_draw-actual.png" 2>/dev/null
    fail "telmox still runs 10 s after Alt-X and y"
fi
wait "$telmox_pid"
code=$?
telmox_pid=""
[ $code -eq 0 ] || fail "telmox ended with exit code $code, expected 0"

echo "PASS: rectangle drawn in 0000AA, exit question answered, exit code 0"
exit 0
