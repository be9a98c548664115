# A schematic named on the command line: it is loaded at start and no menu
# opens. "Load file" in the File menu (menu bar screen x 58..114; the item at
# screen y 39..47) then offers the name last loaded, 'Use "AMP.SCH" ? ':
# yes loads it again, no asks for a name, and the named file replaces the
# drawing.
source "$(dirname "$0")/lib.sh"

for adapter in vga cga; do
    if [ "$adapter" = vga ]; then c=12; else c=1; fi
    rm -f ./*.SCH
    # AMP: a rectangle at screen (100,100)-(200,150) and a line from
    # (300,100) to (400,150); OTHER: a circle of radius 30 around (320,140),
    # drawn with vertical radius round(30 * 0.4167) = 13.
    write_schematic AMP.SCH 1 "128 98 72 198 122 1 1 $c 1 0 0" "132 298 72 398 122 1 1 $c 0 0 0"
    write_schematic OTHER.SCH 1 "130 318 112 0 0 1 1 $c 1 0 30"
    cat >script.rps <<SCRIPT
adapter $adapter
screenshot loaded.png
# a rectangle (20,160)-(60,190) that is not in the file
click left 20 160
move 60 190
click right
screenshot extra.png
click left 80 23
click left 60 43
screenshot offer.png
key y
screenshot reloaded.png
click left 80 23
click left 60 43
key n
type other
key enter
screenshot other.png
key alt-x
key y
SCRIPT
    run_replay_args script.rps AMP
    assert_exit 0

    # The drawing is on screen and the Draw menu did not open (its frame
    # would be at x 87 and its rectangle icon at (141,32)); "DRAW" is still
    # the highlighted menu name.
    amp="100,100=$c 200,100=$c 100,150=$c 200,150=$c 150,100=$c 150,125=0 300,100=$c 350,125=$c 400,150=$c"
    assert_pixels loaded.png $amp 87,60=0 141,32=0 146,32=0 20,160=0
    assert_eq "$adapter: black pixels where the Draw menu would be" $((317 * 71)) \
        "$(count_colour loaded.png 0 87 28 403 98)"
    [ "$(count_colour loaded.png "$( [ $adapter = vga ] && echo 15 || echo 1)" 136 19 159 19)" -gt 5 ] ||
        fail "$adapter: DRAW is not highlighted after a command-line load"
    assert_pixels extra.png $amp 20,160=1 60,190=1

    # The offer is in the file prompt popup: frame colour 3 on a blue fill
    # (two-colour: 1 without fill).
    if [ "$adapter" = vga ]; then
        assert_pixels offer.png 29,29=3 31,31=1 31,39=1
    else
        assert_pixels offer.png 29,29=1 31,31=0
    fi

    # Yes reloaded AMP: the extra rectangle, never saved, is gone.
    assert_pixels reloaded.png $amp 20,160=0 60,190=0 40,190=0

    # No, then "other": the circle alone.
    assert_pixels other.png 290,140=$c 350,140=$c 320,127=$c 320,153=$c 320,140=0 \
        100,100=0 200,150=0 300,100=0 400,150=0
    assert_eq "$adapter: pixels of colour $c after loading OTHER" \
        "$(count_colour other.png $c 285 120 355 160)" "$(count_colour other.png $c 2 28 637 197)"
done

finish
