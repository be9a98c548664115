# The five basic shapes in one session, in both display classes: each tool is
# chosen in the Draw menu (the one that opens at start, then reopened from
# the menu bar), the menu closed with a right click inside it, and the shape
# dragged out in the drawing area and committed with a right click. The
# screenshot shows the committed shapes, and the saved file holds their
# records in drawing order.
#
# Draw menu tool row: screen y 30..44; screen x 141..154 rectangle, 160..184
# circle, 190..202 filled box, 211..235 filled circle, 244..254 line.
# Menu bar "Draw": screen x 122..170 on the bar (y 22..26).
source "$(dirname "$0")/lib.sh"

for adapter in vga cga; do
    # A pointer distance of 20 gives radius 20 in two-colour mode and
    # 2*20 + round(0.2*20) = 44 in 16-colour mode; the kernel draws the
    # vertical radius as round(r * 4167 / 10000): 8 and 18.
    if [ "$adapter" = vga ]; then r=44 ry=18; else r=20 ry=8; fi

    cat >script.rps <<SCRIPT
adapter $adapter
# rectangle (40,120)-(100,160)
click left 146 37
click right 200 60
click left 40 120
move 70 140
move 100 160
click right
# circle around (200,150), pointer 20 pixels away
click left 140 23
click left 171 37
click right 200 60
click left 200 150
move 210 160
move 220 150
click right
# filled box (280,120)-(340,160)
click left 140 23
click left 196 37
click right 200 60
click left 280 120
move 340 160
click right
# filled circle around (420,150)
click left 140 23
click left 223 37
click right 200 60
click left 420 150
move 440 150
click right
# a polyline of two segments: (500,120)-(560,120)-(560,170); Esc drops the
# third segment that follows the pointer to (600,190)
click left 140 23
click left 249 37
click right 200 60
click left 500 120
move 560 120
click right
move 560 170
click right
move 600 190
key esc
screenshot $adapter.png
key alt-s
type $adapter
key enter
key alt-x
key y
SCRIPT
    run_replay script.rps
    assert_exit 0

    assert_pixels "$adapter.png" \
        40,120=1 100,120=1 40,160=1 100,160=1 70,120=1 41,121=0 70,140=0 \
        $((200 - r)),150=1 $((200 + r)),150=1 200,$((150 - ry))=1 200,$((150 + ry))=1 \
        $((199 - r)),150=0 $((201 + r)),150=0 200,$((149 - ry))=0 200,$((151 + ry))=0 200,150=0 \
        280,120=1 340,160=1 310,140=1 281,121=1 339,159=1 341,140=0 \
        420,150=1 $((420 - r)),150=1 $((420 + r)),150=1 420,$((150 - ry))=1 420,$((150 + ry))=1 \
        $((419 - r)),150=0 420,$((149 - ry))=0 \
        500,120=1 560,120=1 560,170=1 530,120=1 560,145=1 561,170=0 560,171=0 600,190=0
    # Around the polyline only its two segments are lit: 61 + 51 pixels, the
    # corner shared. Nothing of the rubber band to (600,190) was left behind.
    assert_eq "$adapter: lit pixels around the polyline" 111 "$(count_colour "$adapter.png" 1 490 110 620 196)"
    # The popup that came and went over the top of the drawing area left it blank.
    assert_eq "$adapter: black pixels where the Draw menu was" $((323 * 83)) \
        "$(count_colour "$adapter.png" 0 84 28 406 110)"

    # World coordinates are screen minus (2, 28) on page (1, 1); the drawing
    # attributes are the start-up ones: colour 1, fill pattern 1, solid thin.
    assert_schematic "${adapter^^}.SCH" 1 \
        "128  38 92  98 132 1 1 1 1 0 0" \
        "130 198 122  0   0 1 1 1 1 0 $r" \
        "129 278 92 338 132 1 1 1 1 0 0" \
        "131 418 122  0   0 1 1 1 1 0 $r" \
        "132 498 92 558  92 1 1 1 0 0 0" \
        "132 558 92 558 142 1 1 1 0 0 0"
done

finish
