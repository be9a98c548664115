# Replicate and erase as a user works with them, in both display classes.
#
# Replicate: F2 marks the end of the drawing, a rectangle (150,120)-(170,140)
# is drawn, F3 asks direction, times and pixels: R, 3, 30. The saved file
# holds the rectangle and its three copies 30, 60 and 90 pixels to the right,
# each stamped with the page that holds its first corner (column 2 from
# world x 160, row 2 from world y 50).
#
# Erase: a drawing of six lines is loaded; Ctrl-Left erases the last three,
# Ctrl-Right restores two, Ctrl-End the rest, Alt-minus deletes the last two
# for good (Ctrl-End brings nothing back then), and a right click on the
# third line's first point erases it and the one after it. After each step
# the saved file holds exactly the visible records (the first save is told
# no to "Use "SIX.SCH" ?"; each is given a name of its own).
source "$(dirname "$0")/lib.sh"

for adapter in vga cga; do
    cat >script.rps <<SCRIPT
adapter $adapter
click right 200 60
key f2
click left 150 120
move 170 140
click right
key f3
type r
type 3
key enter
type 30
key enter
screenshot rep.png
key alt-s
type rep
key enter
key alt-x
key y
SCRIPT
    run_replay script.rps
    assert_exit 0
    assert_schematic REP.SCH 1 \
        "128 148 92 168 112 1 1 1 1 0 0" "128 178 92 198 112 2 2 1 1 0 0" \
        "128 208 92 228 112 2 2 1 1 0 0" "128 238 92 258 112 2 2 1 1 0 0"
    assert_pixels rep.png 150,120=1 180,130=1 210,140=1 260,120=1 240,130=1 261,130=0
    rm -f REP.SCH

    lines=()
    for i in 1 2 3 4 5 6; do lines+=("132 $((100 + 30 * i)) 50 $((110 + 30 * i)) 60 1 1 1 1 0 0"); done
    write_schematic SIX.SCH 1 "${lines[@]}"
    cat >script.rps <<SCRIPT
adapter $adapter
key ctrl-left
type 3
key enter
key alt-s
key n
type a
key enter
key ctrl-right
type 2
key enter
key alt-s
type b
key enter
key ctrl-end
key alt-minus
type 2
key enter
key ctrl-end
key alt-s
type c
key enter
click right 192 78
screenshot pick.png
key alt-s
type d
key enter
key alt-x
key y
SCRIPT
    run_replay_args script.rps SIX
    assert_exit 0
    assert_schematic A.SCH 1 "${lines[@]:0:3}"
    assert_schematic B.SCH 1 "${lines[@]:0:5}"
    assert_schematic C.SCH 1 "${lines[@]:0:4}"
    assert_schematic D.SCH 1 "${lines[@]:0:2}"
    # The two lines left are drawn, the erased third is gone from the screen.
    assert_pixels pick.png 132,78=1 162,78=1 192,78=0 222,78=0
    rm -f ./*.SCH
done

finish
