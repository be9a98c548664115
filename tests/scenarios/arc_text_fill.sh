# An arc built from its handles, a label typed and a fill inside a rectangle,
# in both display classes, then saved. Draw menu tool row: screen y 30..44;
# x 141..154 rectangle, 272..296 arc, 301..309 text; a right click inside
# the menu closes it; "Draw" on the menu bar at screen x 122..170.
#
# The arc: a press at screen (300, 120) puts the centre at drawing-area
# (298, 92) and the pointer on the vertical handle; the pointer raised to row
# 100 gives the vertical radius 20. A left click moves it onto the horizontal
# handle, drawn out to x 340 (radius 40). The middle button goes on to the
# angle handles: the start handle raised 45 degrees up and right (60), a
# left click onto the end handle, which goes straight left (180).
source "$(dirname "$0")/lib.sh"

for adapter in vga cga; do
    cat >script.rps <<SCRIPT
adapter $adapter
click left 284 37
click right 200 60
click left 300 120
move 300 100
click left
move 340 120
click middle
move 340 80
click left
move 260 120
click right
# a label "R1" at screen (102, 78)
click left 140 23
click left 305 37
click right 200 60
click left 102 78
type R1
key enter
# a rectangle (400,120)-(500,170) and a fill inside it
click left 140 23
click left 146 37
click right 200 60
click left 400 120
move 500 170
click right
click middle 450 140
screenshot $adapter.png
key alt-s
type $adapter
key enter
key alt-x
key y
SCRIPT
    run_replay script.rps
    assert_exit 0
    # The arc's end at 180 degrees (260, 120), its top (300, 100) and its
    # start near 60 degrees (320, 103); nothing of the handle lines, the
    # bottom or the right end. The label's dots in the 8x8 font at screen
    # (102, 75). The box's inside filled solid in colour 1, the outside not.
    assert_pixels "$adapter.png" \
        260,120=1 300,100=1 320,103=1 300,140=0 340,120=0 310,110=0 280,120=0 330,120=0 \
        401,121=1 450,140=1 499,169=1 399,140=0 501,140=0
    assert_eq "$adapter: the label's dots" 1 "$(( $(count_colour "$adapter.png" 1 100 73 120 84) > 20 ))"
    assert_eq "$adapter: the filled box" $((101 * 51)) "$(count_colour "$adapter.png" 1 400 120 500 170)"
    # kind x1 y1 x2 y2 pageCol pageRow colour fillPattern startAngle endAngle
    # lineStyle radius radiusX character
    assert_schematic "${adapter^^}.SCH" 1 \
        "133 298 92 0 0 1 1 1 0 60 180 0 20 40 0" \
        "134 100 47 0 0 1 1 1 0 0 0 0 0 0 82" \
        "134 108 47 0 0 1 1 1 0 0 0 0 0 0 49" \
        "128 398 92 498 142 1 1 1 1 0 0" \
        "135 448 112 0 0 1 1 1 1 0 0"
done

finish
