# Group editing as a user does it, in both display classes: a part drawn
# with the tools (a body, a lead and the label "Q1"), framed with Ctrl-E and
# moved 40 pixels to the right, copied with Ctrl-C and pasted twice below it
# with Ctrl-V, then the second copy framed again and mirrored with Ctrl-M so
# that it faces the other way, its label still reading "Q1"; saved with
# Ctrl-S. The file holds the DOS program's records; the screenshots show the
# dotted box of the selection and the drawing after it.
#
# Draw menu tool row: screen y 30..44; x 244..254 line, 301..309 text; a
# right click inside the menu closes it; "Draw" on the menu bar at x 122..170.
source "$(dirname "$0")/lib.sh"

for adapter in vga cga; do
    cat >script.rps <<SCRIPT
adapter $adapter
# the part: a body, a lead and its label
click right 200 60
click left 100 100
move 140 120
click right
click left 140 23
click left 249 37
click right 200 60
click left 140 110
move 180 110
click right
key esc
click left 140 23
click left 305 37
click right 200 60
click left 104 92
type Q1
key enter
# the part framed and carried 40 to the right
key ctrl-e
click left 90 80
move 190 130
click right
screenshot $adapter-selected.png
click left 120 110
move 160 110
click right
# copied twice below it; the second copy framed and mirrored
key ctrl-c
key ctrl-v
move 140 140
click right
move 300 140
click right
key esc
key ctrl-e
click left 290 130
move 400 180
click right
key ctrl-m
key esc
screenshot $adapter.png
key ctrl-s
type $adapter
key enter
key alt-x
key y
SCRIPT
    run_replay script.rps
    assert_exit 0
    # Moved by (40, 0) from where it was drawn (the rectangle at world
    # (98, 72)-(138, 92), the lead from (138, 82), the label 3 rows above the
    # click), each record stamped with the page shown, (1, 1); the
    # copies 51 rows below, the second 160 to the right and mirrored about
    # its box's middle (x 298..378): the body's corners and the lead's ends
    # change sides, the label keeps its order.
    assert_schematic "${adapter^^}.SCH" 1 \
        "128 138 72 178 92 1 1 1 1 0 0" \
        "132 178 82 218 82 1 1 1 0 0 0" \
        "134 142 61 0 0 1 1 1 0 0 0 0 0 0 81" \
        "134 150 61 0 0 1 1 1 0 0 0 0 0 0 49" \
        "128 138 123 178 143 1 1 1 1 0 0" \
        "132 178 133 218 133 1 1 1 0 0 0" \
        "134 142 112 0 0 1 1 1 0 0 0 0 0 0 81" \
        "134 150 112 0 0 1 1 1 0 0 0 0 0 0 49" \
        "128 378 123 338 143 1 1 1 1 0 0" \
        "132 338 133 298 133 1 1 1 0 0 0" \
        "134 359 112 0 0 1 1 1 0 0 0 0 0 0 81" \
        "134 367 112 0 0 1 1 1 0 0 0 0 0 0 49"
    # The selection's box, dotted a pixel outside the part's extents (screen
    # x 99..181, y 88..121): half of its top side lit right of the label.
    assert_eq "$adapter: the dotted top side of the box" 20 "$(count_colour "$adapter-selected.png" 1 130 88 169 88)"
    # Nothing left where the part was drawn or of any box; the moved body,
    # the first copy's lead to the right of its body, the mirrored copy's
    # lead to the left of its body.
    assert_pixels "$adapter.png" 120,100=0 100,110=0 99,88=0 \
        160,100=1 200,110=1 200,161=1 310,161=1 390,161=0
    # The mirrored copy's label reads as the first copy's, dot for dot.
    for y in 140 142 144 146; do
        assert_eq "$adapter: the mirrored label's row $y" "$(pixel_row "$adapter.png" $y 144 159)" \
            "$(pixel_row "$adapter.png" $y 361 376)"
    done
done

finish
