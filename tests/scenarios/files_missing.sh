# Esc at the file name prompt cancels Load and Save without a trace, and
# loading a name that does not exist shows the I/O error dialog and keeps the
# drawing. The failed load still remembers the name: the next save offers it.
source "$(dirname "$0")/lib.sh"

for adapter in vga cga; do
    rm -f ./*.SCH
    cat >script.rps <<SCRIPT
adapter $adapter
click right 200 60
# a rectangle (120,60)-(520,180) whose sides pass under the error dialog
click left 120 60
move 520 180
click right
screenshot before.png
key alt-l
key esc
key alt-s
key esc
screenshot cancelled.png
key alt-l
type nosuch
key enter
screenshot error.png
key enter
screenshot after.png
key alt-s
key y
key alt-x
key y
SCRIPT
    run_replay script.rps
    assert_exit 0

    cmp -s before.png cancelled.png || fail "$adapter: the screen changed after Esc at the prompts"

    # The dialog's work area (100,80)-(500,160): frame style 8, dashed
    # rectangles one and three pixels outside with a black one between;
    # filled red with yellow text in 16-colour mode, colour 1 text on black
    # in two-colour mode. It covers the rectangle's sides.
    if [ "$adapter" = vga ]; then f=15 text=14 fill=4; else f=1 text=1 fill=0; fi
    for x in 97 99 501 503; do
        lit=$(count_colour error.png $f $x 90 $x 150)
        [ "$lit" -gt 20 ] && [ "$lit" -lt 61 ] || fail "$adapter: column $x of the frame is not dashed ($lit lit)"
    done
    assert_eq "$adapter: frame pixels in the black columns" 0 \
        "$(( $(count_colour error.png $f 98 79 98 161) + $(count_colour error.png $f 502 79 502 161) ))"
    assert_pixels error.png 120,100=$fill 480,150=$fill 101,81=$fill 120,60=1 120,70=1 520,170=1
    [ "$(count_colour error.png $text 100 80 500 160)" -gt 300 ] || fail "$adapter: too little text in the error dialog"

    # The key closes the dialog; the screen is as it was before the load.
    cmp -s before.png after.png || fail "$adapter: the drawing changed after the failed load"

    # Alt-S offered "NOSUCH.SCH" and Y took it: the rectangle, still the
    # only record, is saved under the name of the failed load.
    assert_schematic NOSUCH.SCH 1 "128 118 32 518 152 1 1 1 1 0 0"
    assert_eq "$adapter: schematic files" NOSUCH.SCH "$(ls ./*.SCH | sed 's|^\./||')"
done

finish
