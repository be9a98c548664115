# Alt-M shows the memory report, work area (30, 30)-(400, 98): right after
# start-up and after Clear memory it is the same window (nothing allocated,
# every record's memory back), after drawing it is not. Alt-C asks "Clear
# Memory? [Y/N]" in (175, 85)-(355, 95): N keeps the drawing, Y clears the
# drawing area and the store, so a save afterwards writes no records, and
# switches the guides and the measurement window (over the title, from
# (5, 5)) off.
source "$(dirname "$0")/lib.sh"

for adapter in vga cga; do
    if [ "$adapter" = vga ]; then rframe=5 rfill=8 qframe=3 qfill=14; else rframe=1 rfill=1 qframe=1 qfill=0; fi
    rm -f ./*
    cat >script.rps <<SCRIPT
adapter $adapter
click right 200 60
key alt-m
screenshot m0.png
key x
click left 100 120
move 300 150
click right
click left 120 160
move 200 190
click right
key alt-m
screenshot m1.png
key x
key alt-c
screenshot question.png
key n
screenshot kept.png
key alt-s
type keep
key enter
key alt-v
key alt-h
key alt-t
screenshot guides.png
key alt-c
key y
screenshot cleared.png
key alt-m
screenshot m2.png
key x
key alt-s
type empty
key enter
key alt-x
key y
SCRIPT
    run_replay script.rps
    assert_exit 0

    assert_pixels m0.png 29,60=$rframe 401,60=$rframe 31,31=$rfill 399,97=$rfill
    window() { python3 - "$SCENARIOS" "$1" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from pngpixel import read_indexed_png
_, _, rows = read_indexed_png(sys.argv[2])
print("".join("%x" % rows[y][x] for y in range(27, 102) for x in range(27, 404)))
PY
    }
    [ "$(window m0.png)" = "$(window m2.png)" ] || fail "$adapter: the report after Clear memory differs from the one at start"
    [ "$(window m0.png)" != "$(window m1.png)" ] || fail "$adapter: the report does not change after drawing"

    assert_pixels question.png 174,90=$qframe 356,90=$qframe 350,94=$qfill
    assert_pixels kept.png 100,120=1 300,150=1 120,160=1 200,190=1 174,90=0
    assert_schematic KEEP.SCH 1 "128 98 92 298 122 1 1 1 1 0 0" "128 118 132 198 162 1 1 1 1 0 0"
    # The title band as it was before the measurement window opened over it.
    band() { python3 - "$SCENARIOS" "$1" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from pngpixel import read_indexed_png
_, _, rows = read_indexed_png(sys.argv[2])
print("".join("%x" % rows[y][x] for y in range(0, 18) for x in range(0, 640)))
PY
    }
    [ "$(band kept.png)" != "$(band guides.png)" ] || fail "$adapter: no measurement window over the title"
    [ "$(band kept.png)" = "$(band cleared.png)" ] || fail "$adapter: the title is not restored after Clear memory"
    assert_pixels cleared.png 100,120=0 300,150=0 120,160=0 200,190=0 174,90=0
    assert_eq "$adapter: lit pixels in the drawing area after Clear memory" 0 \
        "$(( 169 * 636 - $(count_colour cleared.png 0 2 28 637 196) ))"
    assert_schematic EMPTY.SCH 1
done

finish
