# The guides and the measurement window as a user works with them, in both
# display classes: a rectangle is drawn, both guides are switched on with
# Alt-H and Alt-V and given ticks with F8, they follow the pointer, the
# measurement window opens with Alt-T, follows the pointer and closes again,
# the guides are switched off; the drawing under them is unchanged and the
# saved file holds only the rectangle. The window also comes through the
# full-screen view (Alt-P) whole, though the frame is drawn anew under it.
source "$(dirname "$0")/lib.sh"

# same_screen A B: the two screenshots hold the same pixels.
same_screen() {
    python3 - "$SCENARIOS" "$1" "$2" <<'PY' || fail "$1 and $2 differ"
import sys
sys.path.insert(0, sys.argv[1])
import pngpixel
a = pngpixel.read_indexed_png(sys.argv[2])
b = pngpixel.read_indexed_png(sys.argv[3])
sys.exit(0 if a == b else 1)
PY
}

# same_box A B X1 Y1 X2 Y2: the two screenshots hold the same pixels in the
# box (ends included).
same_box() {
    python3 - "$SCENARIOS" "$@" <<'PY' || fail "$1 and $2 differ in ($3, $4)-($5, $6)"
import sys
sys.path.insert(0, sys.argv[1])
import pngpixel
_, _, a = pngpixel.read_indexed_png(sys.argv[2])
_, _, b = pngpixel.read_indexed_png(sys.argv[3])
x1, y1, x2, y2 = map(int, sys.argv[4:8])
sys.exit(0 if all(a[y][x1:x2 + 1] == b[y][x1:x2 + 1] for y in range(y1, y2 + 1)) else 1)
PY
}

for adapter in vga cga; do
    if [ "$adapter" = vga ]; then text=15; else text=0; fi
    cat >script.rps <<SCRIPT
adapter $adapter
click right 200 60
click left 150 120
move 300 170
click right
move 400 100
screenshot base.png
key alt-h
key alt-v
key f8
move 200 150
screenshot guides.png
key alt-t
move 250 140
screenshot measure.png
key alt-p
key x
click right 200 60
move 250 140
screenshot measure_p.png
key alt-t
key alt-h
key alt-v
move 420 90
screenshot off.png
key alt-s
type $adapter
key enter
key alt-x
key y
SCRIPT
    run_replay script.rps
    assert_exit 0
    # The guides through the pointer at screen (200, 150): the horizontal
    # one along row 150 (a gap at each 16-colour tick, x 3, 12, ..), the
    # vertical one down column 200, and nothing left at the position they
    # were switched on at (400, 100).
    if [ "$adapter" = vga ]; then
        assert_pixels guides.png 10,150=1 400,150=1 12,150=0 12,148=1 200,62=1 200,190=1 400,100=0 450,100=0
    else
        assert_pixels guides.png 10,150=1 400,150=1 200,62=1 200,190=1 400,100=0 450,100=0
    fi
    # The window at the top left: 50 right and 10 up of where it opened,
    # "Length =   50 Height =   10" in the default font from (7, 7), on the
    # window's fill of colour 1, which reaches to x 224 so the whole text
    # fits in it.
    assert_pixels measure.png 6,10=1 223,10=1
    assert_eq "$adapter: lit dots of the window's text" 1 \
        "$(( $(count_colour measure.png $text 7 7 222 14) > 60 ))"
    same_box measure.png measure_p.png 0 0 639 26
    same_screen base.png off.png
    assert_schematic "${adapter^^}.SCH" 1 "128 148 92 298 142 1 1 1 1 0 0"
done

finish
