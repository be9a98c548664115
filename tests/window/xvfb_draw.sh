#!/usr/bin/env bash
# Real-window test: runs telmox on a virtual X display and uses it as a
# person would with xdotool. Once the Draw menu is up, Alt-Enter twice (full
# screen and back) must leave the window's screenshot as it was. It closes
# the Draw menu with a right click inside it, draws a rectangle from screen
# (200,100) to (300,150) and checks a screenshot of the window (the
# rectangle's edges in colour 1, 0000AA, its inside black). It then saves the
# drawing with Alt-S under the name WINTEST, typed with an Alt and a Ctrl
# chord in the middle of it (a window that let a chord type its letter would
# save under another name), draws a second rectangle and loads WINTEST again
# with Alt-L; the window's title follows: "Telmox 2.0", "* Telmox 2.0" after
# the first rectangle, "WINTEST.SCH - Telmox 2.0" after the save,
# "WINTEST.SCH * - Telmox 2.0" after the second rectangle and
# "WINTEST.SCH - Telmox 2.0" after the load. It answers the exit question
# with Alt-X and "y", expects exit code 0 and checks WINTEST.SCH byte by
# byte. Before that, Ctrl-P prints the drawing through the lp on the PATH
# (a stand-in), on the paper of TELMOX_PAPER. Before the save, Ctrl-Z and Ctrl-Y take the first rectangle back and
# put it back, and Ctrl-G shows the snap grid in the title. Last, a host path that drive C: cannot carry is refused in a message
# box as well as on standard error (not a terminal here).
#
# usage: bash xvfb_draw.sh PATH-TO-TELMOX
# Exit code 0 pass, 1 fail, 77 skipped (no Xvfb, xdotool or ImageMagick).

set -u

telmox=${1:?usage: xvfb_draw.sh PATH-TO-TELMOX}
telmox=$(cd "$(dirname "$telmox")" && pwd)/$(basename "$telmox")

for tool in Xvfb xdotool xwininfo import convert compare pdfinfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "SKIP: $tool is not installed"
        exit 77
    fi
done

# shellcheck source=xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"

# The running telmox's output files; the failure message ends with them.
out=$work/telmox.out
err=$work/telmox.err
fail() {
    echo "FAIL: $*"
    [ -f "$out" ] && tail -n 20 "$out" | sed 's/^/telmox stdout: /'
    [ -f "$err" ] && sed 's/^/telmox stderr: /' "$err"
    exit 1
}

# Fails, with telmox's exit code, when telmox has ended; WHEN says when.
fail_if_ended() {
    kill -0 "$telmox_pid" 2>/dev/null && return 0
    local code=0
    wait "$telmox_pid" || code=$?
    telmox_pid=""
    fail "telmox ended $1 (exit code $code)"
}

start_xvfb || { echo "SKIP: Xvfb did not start: $(cat "$work/xvfb.err")"; exit 77; }

cd "$work" || exit 1
# A stand-in for CUPS's lp on the PATH, keeping the job it is given.
mkdir -p "$work/bin"
printf '#!/bin/sh\ncat >"%s/lp-job.pdf"\n' "$work" >"$work/bin/lp"
chmod +x "$work/bin/lp"
PATH=$work/bin:$PATH TELMOX_PAPER=letter SDL_AUDIODRIVER=dummy env -u TELMOX_PRINT_COMMAND "$telmox" >"$out" 2>"$err" &
telmox_pid=$!

window=""
for _ in $(seq 50); do
    window=$(xdotool search --name "Telmox 2.0" 2>/dev/null | head -n1)
    [ -n "$window" ] && break
    fail_if_ended "before its window appeared"
    sleep 0.2
done
[ -n "$window" ] || fail "no window named \"Telmox 2.0\" within 10 s"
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

shot() {
    import -window "$window" "$work/shot.png" 2>/dev/null
}

# Waits up to 10 s for the window's title to be the one given.
wait_title() {
    local want=$1 what=$2 got=""
    for _ in $(seq 50); do
        got=$(xdotool getwindowname "$window" 2>/dev/null)
        [ "$got" = "$want" ] && return 0
        sleep 0.2
    done
    fail "title after $what: expected \"$want\", got \"$got\""
}

# Number of pixels of colour RRGGBB in the last screenshot within the screen
# rectangle (x1, y1)-(x2, y2), ends included.
count_colour() {
    local x1=$1 y1=$2 x2=$3 y2=$4 want=$5 left top right bottom
    left=$((box_x + x1 * box_w / 640)); right=$((box_x + (x2 + 1) * box_w / 640))
    top=$((box_y + y1 * box_h / 200)); bottom=$((box_y + (y2 + 1) * box_h / 200))
    convert "$work/shot.png" -crop "$((right - left))x$((bottom - top))+$left+$top" +repage -depth 8 \
        -format %c histogram:info:- 2>/dev/null |
        awk -v want="#$want" 'toupper($0) ~ toupper(want) { sub(":", "", $1); n += $1 } END { print n + 0 }'
}

# Waits up to 15 s until the rectangle holds at least (mode "at-least") or
# fewer than (mode "below") the given number of pixels of the colour.
wait_screen() {
    local mode=$1 limit=$2 what=$3 n=0
    shift 3
    for _ in $(seq 60); do
        fail_if_ended "while waiting for $what"
        if shot; then
            n=$(count_colour "$@")
            if [ "$mode" = at-least ] && [ "$n" -ge "$limit" ]; then return 0; fi
            if [ "$mode" = below ] && [ "$n" -lt "$limit" ]; then return 0; fi
        fi
        sleep 0.25
    done
    cp "$work/shot.png" "${TMPDIR:-/tmp}/xvfb_draw-actual.png" 2>/dev/null
    fail "no $what within 15 s ($n pixels of $5 in ($1,$2)-($3,$4); screenshot kept as ${TMPDIR:-/tmp}/xvfb_draw-actual.png)"
}

# The Draw menu's popup has a yellow (FFFF55) frame around (90,28)-(400,105).
draw_menu=(86 24 404 109 FFFF55)
# The exit question's popup is filled red (AA0000) at (200,88)-(364,98).
exit_question=(200 88 364 98 AA0000)
# The file name prompt is filled blue (0000AA) at (30,30)-(232,40); its
# left part shows white text, so count right of "Enter Filename: ".
file_prompt=(170 30 230 40 0000AA)

# The start-up (the clock calibration included) runs before the menu shows.
wait_screen at-least 300 "Draw menu at start-up" "${draw_menu[@]}"

wait_title "Telmox 2.0" "the start-up"
xdotool windowfocus "$window" 2>/dev/null
sleep 0.3

# Full screen and back: the picture fits the window again, as it was. The
# window draws it whole after the toggle, so this also holds the partial
# presents that built the start-up's screen to a full re-scale.
shot || fail "no screenshot of the window"
cp "$work/shot.png" "$work/before-fullscreen.png"
xdotool key alt+Return
sleep 1
xdotool key alt+Return
sleep 1
shot || fail "no screenshot after full screen and back"
differing=$(compare -metric AE "$work/before-fullscreen.png" "$work/shot.png" /dev/null 2>&1)
if [ "$differing" != 0 ]; then
    cp "$work/shot.png" "${TMPDIR:-/tmp}/xvfb_draw-actual.png" 2>/dev/null
    fail "after Alt-Enter twice $differing pixels differ from before (screenshot kept as ${TMPDIR:-/tmp}/xvfb_draw-actual.png)"
fi

move_to 250 60     # inside the Draw menu popup
click 3            # a right click closes it
wait_screen below 20 "Draw menu closed by the right click" "${draw_menu[@]}"
move_to 200 100
click 1            # anchor of the rectangle
move_to 300 150
sleep 0.3
click 3            # commit it
wait_title "* Telmox 2.0" "the first rectangle"
# The top edge in colour 1 once the rectangle is drawn (the counts are of
# window pixels: a screen pixel covers several).
wait_screen at-least 50 "rectangle on the screen" 200 100 300 100 0000AA
sleep 0.5

shot || fail "no screenshot of the window"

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

# Ctrl-Z takes the rectangle back, Ctrl-Y puts it back; Ctrl-G puts the
# snap grid on, which the title shows, and off again.
xdotool key ctrl+z
wait_screen below 10 "rectangle gone after Ctrl-Z" 200 100 300 100 0000AA
xdotool key ctrl+y
wait_screen at-least 50 "rectangle back after Ctrl-Y" 200 100 300 100 0000AA
xdotool key ctrl+g
wait_title "* Telmox 2.0 [grid]" "Ctrl-G"
xdotool key ctrl+g
wait_title "* Telmox 2.0" "a second Ctrl-G"

# Save: Alt-S opens the prompt (no name was loaded, so it asks at once). The
# name is typed in two parts with Alt-A and Ctrl-B between them: the line
# editor drops the extended Alt key and refuses Ctrl-B's character 2, so
# only a window that also typed "a" or "b" changes the name.
xdotool key alt+s
wait_screen at-least 200 "file name prompt after Alt-S" "${file_prompt[@]}"
sleep 0.5
xdotool type --delay 150 WIN
sleep 0.3
xdotool key alt+a
sleep 0.3
xdotool key ctrl+b
sleep 0.3
xdotool type --delay 150 TEST
sleep 0.5
xdotool key Return
wait_screen below 20 "file name prompt closed after Return" "${file_prompt[@]}"
wait_title "WINTEST.SCH - Telmox 2.0" "the save"
sleep 0.5

# A second rectangle marks the drawing changed; loading WINTEST again (the
# prompt asks, as nothing was loaded yet) puts the saved drawing back.
move_to 400 120
click 1
move_to 450 160
sleep 0.3
click 3
wait_title "WINTEST.SCH * - Telmox 2.0" "a rectangle drawn after the save"
xdotool key alt+l
wait_screen at-least 200 "file name prompt after Alt-L" "${file_prompt[@]}"
sleep 0.5
xdotool type --delay 150 WINTEST
sleep 0.3
xdotool key Return
wait_title "WINTEST.SCH - Telmox 2.0" "the load"
sleep 0.5

# Ctrl-P with no print command set: lp, found on the PATH, gets the
# drawing's PDF on TELMOX_PAPER's paper, and a message box says so until a
# key; no PDF is left beside the drawing.
xdotool key ctrl+p
wait_screen at-least 1500 "the message box after Ctrl-P" 220 85 420 105 555555
paper=$(pdfinfo "$work/lp-job.pdf" 2>/dev/null | sed -n 's/^Page size: *//p')
[ "$paper" = "792 x 612 pts (letter)" ] || fail "lp got no letter-sized PDF of the drawing: ${paper:-nothing}"
[ -e "$work/WINTEST.PDF" ] && fail "a print lp took was kept as WINTEST.PDF too"
xdotool key Return
wait_screen below 100 "the message box closed by a key" 220 85 420 105 555555

xdotool key alt+x
wait_screen at-least 500 "exit question after Alt-X" "${exit_question[@]}"
sleep 0.5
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

# The saved drawing: a count record and the rectangle's record, 28 bytes each.
saved=$(ls -- *.SCH *.sch 2>/dev/null | tr '\n' ' ')
[ "$saved" = "WINTEST.SCH " ] || fail "expected exactly WINTEST.SCH in drive C:, found: ${saved:-no schematic}"
file=$work/WINTEST.SCH
size=$(stat -c %s "$file")
[ "$size" -eq 56 ] || fail "WINTEST.SCH has $size bytes, expected 56 (count record and one record)"

# field OFFSET LENGTH EXPECTED WHAT: LENGTH 1 an unsigned byte, 2 a signed
# little-endian 16-bit value.
field() {
    local off=$1 len=$2 want=$3 what=$4 got
    if [ "$len" -eq 1 ]; then
        got=$(od -An -tu1 -j "$off" -N1 "$file" | tr -d ' ')
    else
        got=$(od -An -td2 --endian=little -j "$off" -N2 "$file" | tr -d ' ')
    fi
    if [ "$got" != "$want" ]; then
        echo "FAIL: WINTEST.SCH byte $off, $what: expected $want, got $got"
        status=1
    fi
}
# zeros FROM TO WHAT: every byte of the range is 0.
zeros() {
    local from=$1 to=$2 what=$3 i
    for ((i = from; i <= to; i++)); do field "$i" 1 0 "$what"; done
}

zeros 0 8 "count record, unused"
field 9 2 1 "count of records"
field 11 2 1 "page row"
zeros 13 27 "count record, unused"
# Record 1 at byte 28, in drawing-area coordinates (screen minus (2, 28))
# plus the offsets of page (1, 1), which are 0.
field 28 1 128 "kind (rectangle)"
field 29 2 198 "x1 (press at screen x 200)"
field 31 2 72 "y1 (press at screen y 100)"
field 33 2 298 "x2 (right click at screen x 300)"
field 35 2 122 "y2 (right click at screen y 150)"
field 37 2 1 "pageCol"
field 39 2 1 "pageRow"
field 41 2 1 "colour"
field 43 2 1 "fillPattern"
zeros 45 50 "angles and lineStyle"
zeros 51 55 "radius fields and spare"
if [ $status -ne 0 ]; then
    od -An -tu1 -w28 "$file" | sed 's/^/WINTEST.SCH:/'
    exit 1
fi

# A path drive C: cannot carry (no such folder): the refusal also comes in a message box,
# which Return closes; the exit code is still 1.
out=$work/refused.out
err=$work/refused.err
"$telmox" "$work/missing/amp.sch" </dev/null >"$out" 2>"$err" &
telmox_pid=$!
box=""
for _ in $(seq 50); do
    # xdotool's search passes over the message box's window; xwininfo lists it.
    box=$(xwininfo -root -tree 2>/dev/null | awk '/"Telmox 2.0"/ {print $1; exit}')
    [ -n "$box" ] && break
    fail_if_ended "before its message box for a path drive C: cannot carry appeared"
    sleep 0.2
done
[ -n "$box" ] || fail "no message box for a host name drive C: cannot carry"
xdotool windowfocus "$box" 2>/dev/null
sleep 0.3
xdotool key --window "$box" Return
for _ in $(seq 50); do
    kill -0 "$telmox_pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$telmox_pid" 2>/dev/null && fail "the message box did not close on Return"
wait "$telmox_pid"
code=$?
telmox_pid=""
[ $code -eq 1 ] || fail "exit code $code after the refusal, expected 1"
grep -q "missing/amp.sch: the folder .* does not exist" "$err" || fail "no refusal on standard error"

# Another program's .sch asks before it is opened; Return is Cancel, which
# opens nothing and exits 1, leaving the file as it was.
printf 'v 20130117 2\nC 40000 40000 0 0 0 title-B.sym\n' >"$work/foreign.sch"
before=$(od -An -tx1 "$work/foreign.sch")
out=$work/foreign.out
err=$work/foreign.err
"$telmox" "$work/foreign.sch" </dev/null >"$out" 2>"$err" &
telmox_pid=$!
box=""
for _ in $(seq 50); do
    box=$(xwininfo -root -tree 2>/dev/null | awk '/"Telmox 2.0"/ {print $1; exit}')
    [ -n "$box" ] && break
    fail_if_ended "before its question for a file that is not a Telmox schematic appeared"
    sleep 0.2
done
[ -n "$box" ] || fail "no question for a file that is not a Telmox schematic"
xdotool windowfocus "$box" 2>/dev/null
sleep 0.3
xdotool key --window "$box" Return
for _ in $(seq 50); do
    kill -0 "$telmox_pid" 2>/dev/null || break
    sleep 0.2
done
kill -0 "$telmox_pid" 2>/dev/null && fail "the question did not close on Return"
wait "$telmox_pid"
code=$?
telmox_pid=""
[ $code -eq 1 ] || fail "exit code $code after Cancel, expected 1"
grep -q "foreign.sch: not opened" "$err" || fail "no 'not opened' on standard error"
[ "$before" = "$(od -An -tx1 "$work/foreign.sch")" ] || fail "the foreign file changed"

echo "PASS: Alt-Enter twice leaves the picture as it was; rectangle drawn in 0000AA, saved as WINTEST.SCH (56 bytes as expected, chords typed nothing), the title follows the changes, the save and the load; Ctrl-P printed through lp on letter paper; exit code 0; a refused name shown in a message box; a foreign .sch asked about and cancelled"
exit 0
