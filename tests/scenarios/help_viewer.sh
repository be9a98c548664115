# F1 and the Help item of the menu bar (screen x 16..48) show the help file
# in a window over the drawing area, work area (4, 30)-(634, 193), frame
# style 5; the title and the menu bar stay. Only a key closes it, and the
# drawing comes back. Without a help file F1 shows nothing. The help file is
# the one the build made from data/help.txt, found in drive C: or, when C:
# holds none, in the data folder; a help file in C: comes first.
source "$(dirname "$0")/lib.sh"

DATA="$(dirname "$REPLAY")/data"
HELP="$DATA/TELMOX20.HLP"
[ -f "$HELP" ] || { echo "no built help file at $HELP" >&2; exit 1; }

for adapter in vga cga; do
    if [ "$adapter" = vga ]; then text=2 frame=14; else text=1 frame=1; fi
    rm -f ./*
    drawing="adapter $adapter
click right 200 60
click left 100 100
move 300 150
click right
screenshot before.png"

    printf '%s\nkey f1\nscreenshot nohelp.png\nkey alt-x\nkey y\n' "$drawing" >script.rps
    run_replay script.rps
    assert_exit 0
    assert_eq "$adapter: the screen after F1 without a help file" \
        "$(count_colour before.png 0 0 0 639 199)" "$(count_colour nohelp.png 0 0 0 639 199)"
    assert_pixels nohelp.png 3,100=0 100,100=1 300,150=1

    cp "$HELP" TELMOX20.HLP
    cat >script.rps <<SCRIPT
$drawing
key f1
screenshot help.png
click left 320 100
click right 320 100
screenshot clicked.png
key x
screenshot closed.png
click left 30 20
screenshot menu.png
key enter
screenshot after.png
key alt-x
key y
SCRIPT
    run_replay script.rps
    assert_exit 0
    for shot in help.png clicked.png menu.png; do
        assert_pixels "$shot" 3,100=$frame 2,100=0 1,100=$frame 635,100=$frame 300,194=$frame 100,100=0
        # The first line, "Telmox 2.0 help", at screen (6, 40).
        [ "$(count_colour "$shot" $text 6 40 125 47)" -gt 40 ] || fail "$adapter: $shot shows no first line"
    done
    # F1 leaves the menu bar as it was; the Help item highlights its name.
    for shot in help.png clicked.png; do
        assert_eq "$adapter: the menu bar under $shot" \
            "$(count_colour before.png 0 2 18 637 26)" "$(count_colour "$shot" 0 2 18 637 26)"
    done
    # 19 lines of text: every line's row band holds some text.
    for i in $(seq 1 19); do
        y=$((30 + 8 * i + 2))
        [ "$(count_colour help.png $text 6 $y 605 $((y + 7)))" -gt 0 ] || fail "$adapter: help line $i is empty"
    done
    for shot in closed.png after.png; do
        assert_pixels "$shot" 3,100=0 100,100=1 300,150=1 200,100=1
    done

    # Out of the box: no help file in C:, the data folder's is shown.
    rm -f TELMOX20.HLP
    printf 'append %s\n%s\nkey f1\nscreenshot data.png\nkey x\nkey alt-x\nkey y\n' "$DATA" "$drawing" >script.rps
    run_replay script.rps
    assert_exit 0
    assert_eq "$adapter: the data folder's help" "$(pixel_row help.png 40 6 605)" "$(pixel_row data.png 40 6 605)"

    # A help file of one line in C: shadows the data folder's.
    python3 -c 'import sys; open("TELMOX20.HLP", "wb").write(bytes([1, 0, 6]) + b"C help" + b" " * 69 + bytes(76 * 39))'
    sed -i 's/screenshot data.png/screenshot own.png/' script.rps
    run_replay script.rps
    assert_exit 0
    [ "$(count_colour own.png $text 6 40 53 47)" -gt 20 ] || fail "$adapter: the help file of C: is not shown"
    assert_eq "$adapter: nothing below the one line of C:'s help" 0 "$(count_colour own.png $text 6 48 605 190)"
done

finish
