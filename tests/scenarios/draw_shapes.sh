# Drawing a rectangle in the 16-colour and the two-colour mode: close the Draw
# menu that opens at start, press the left button at one corner, move, click
# right at the other, save it with Alt-S. The drawing area's viewport starts at screen (2, 28)
# and the pointer stays in x 2..637, y 22..197, so the rectangle's corners are
# the screen positions the pointer was at.
source "$(dirname "$0")/lib.sh"

for adapter in vga cga; do
    cat >script.rps <<SCRIPT
adapter $adapter
# A right click inside the Draw menu closes it.
click right 200 60
click left 150 120
move 220 150
move 300 170
click right
screenshot $adapter.png
key alt-s
type $adapter
key enter
key alt-x
key y
SCRIPT
    run_replay script.rps
    assert_exit 0
    # The outline in colour 1 through the corners and along each side,
    # nothing inside or just outside it.
    assert_pixels "$adapter.png" \
        150,120=1 300,120=1 150,170=1 300,170=1 \
        225,120=1 225,170=1 150,145=1 300,145=1 \
        225,145=0 151,121=0 299,169=0 149,145=0 301,145=0 225,119=0 225,171=0
    # The rubber band left nothing behind: the only lit pixels of the drawing
    # area around the figure are those of the rectangle's outline.
    edge=$(( (300 - 150 + 1) * 2 + (170 - 120 - 1) * 2 ))
    assert_eq "$adapter: colour-1 pixels around the rectangle" "$edge" \
        "$(count_colour "$adapter.png" 1 140 110 320 190)"
    # The count record (one record, page row 1), then the rectangle in world
    # coordinates (screen minus (2, 28) on page 1,1): kind 128, (148, 92) to
    # (298, 142), page 1,1, colour 1, fill pattern 1, solid thin line.
    assert_file_bytes "${adapter^^}.SCH" "$(printf '%s' \
        000000000000000000 0100 0100 000000000000000000000000000000 \
        80 9400 5c00 2a01 8e00 0100 0100 0100 0100 0000 0000 0000 0000 0000 00)"
done

finish
