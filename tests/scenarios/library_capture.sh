# Components end to end in both display classes: a capture of three shapes
# with two pins saved (the .LIB checked byte for byte; Esc at the direction
# question is no answer), loaded back and placed twice with a scroll in
# between (the schematic holds the translated records on their pages), and
# the refusals: a wrong signature, a truncated file, a capture of too many
# records; and a library of the data folder shadowed by one on drive C:.
source "$(dirname "$0")/lib.sh"

# expected_lib: the TEST.LIB the capture below writes, as hex.
expected_lib() {
    python3 - <<'PY'
import struct
rec = struct.Struct("<BhhhhHHHHHHHHHB")
head = struct.pack("<4h", 178, 67, 278, 87)
head += struct.pack("<14h", 178, 278, *[0] * 12) + struct.pack("<14h", 77, 77, *[0] * 12)
head += struct.pack("<h", 2) + b"LR" + bytes(12) + struct.pack("<H", 3)
body = rec.pack(128, 198, 72, 258, 82, 0, 0, 1, 1, 0, 0, 0, 0, 0, 0)
body += rec.pack(132, 178, 77, 198, 77, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0)
body += rec.pack(132, 258, 77, 278, 77, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0)
print((b"\x03QWZ" + head + body).hex())
PY
}

for adapter in vga cga; do
    rm -rf ./*.LIB ./*.SCH DATA
    cat >capture.rps <<SCRIPT
adapter $adapter
key esc
key f6
# a rectangle (200,100)-(260,110), then two leads with the line tool
click left 200 100
move 260 110
click right
click left 140 23
click left 247 38
key esc
click left 180 105
move 200 105
click right
key esc
click left 260 105
move 280 105
click right
key esc
key f7
# the frame, then a pin on each side
click left 180 95
move 280 115
click right
click left 180 105
key esc
key l
click left 280 105
key r
key f5
type test
key enter
key alt-x
key y
SCRIPT
    run_replay capture.rps
    assert_exit 0
    assert_file_bytes TEST.LIB "$(expected_lib)"

    cat >place.rps <<SCRIPT
adapter $adapter
key esc
click left 80 23
key g
type test
key enter
screenshot preview.png
key x
move 52 48
click right
key right
move 302 128
click right
screenshot placed.png
key esc
key alt-s
type two
key enter
key alt-x
key y
SCRIPT
    run_replay place.rps
    assert_exit 0
    # The preview: the component alone, its frame corner at (267, 75) of the
    # drawing area.
    assert_pixels preview.png 289,108=1 349,118=1 269,113=1 100,100=0
    assert_schematic TWO.SCH 1 \
        "128 70 25 130 35 1 1 1 1 0 0" "132 50 30 70 30 1 1 1 0 0 0" "132 130 30 150 30 1 1 1 0 0 0" \
        "128 480 105 540 115 2 1 1 1 0 0" "132 460 110 480 110 2 1 1 0 0 0" "132 540 110 560 110 2 1 1 0 0 0"
    assert_pixels placed.png 322,133=1 382,143=1

    # Refusals. BAD: another signature; SHORT: a record missing; both leave
    # the drawing without placement, so the right click erases nothing and
    # the save holds the one rectangle.
    python3 -c "import sys; d=open('TEST.LIB','rb').read(); open('BAD.LIB','wb').write(b'\x03QWX'+d[4:]); open('SHORT.LIB','wb').write(d[:-28])"
    cat >refuse.rps <<SCRIPT
adapter $adapter
key esc
click left 300 150
move 320 160
click right
click left 80 23
key g
type bad
key enter
screenshot bad.png
click left 80 23
key g
key n
type short
key enter
screenshot short.png
key x
key alt-s
type one
key enter
key alt-x
key y
SCRIPT
    run_replay refuse.rps
    assert_exit 0
    if [ "$adapter" = vga ]; then err=4; else err=0; fi
    assert_pixels bad.png 300,120=0 300,150=1 320,160=1
    assert_pixels short.png 300,120=$err
    assert_schematic ONE.SCH 1 "128 298 122 318 132 1 1 1 1 0 0"

    # F7 after 501 records is refused: the next rectangle is a rectangle.
    {
        echo "adapter $adapter"
        echo "key esc"
        echo "key f6"
        for i in $(seq 0 500); do
            echo "click left $((10 + i % 600)) 40"
            echo "move $((12 + i % 600)) 42"
            echo "click right"
        done
        echo "key f7"
        echo "click left 100 100"
        echo "move 200 150"
        echo "click right"
        echo "key alt-s"
        echo "type many"
        echo "key enter"
        echo "key alt-x"
        echo "key y"
    } >many.rps
    run_replay many.rps
    assert_exit 0
    assert_eq "$adapter: records after the refused capture" 14084 "$(stat -c %s MANY.SCH)"

    # The data folder: TEST.LIB on C: shadows DATA/TEST.LIB; ONLY.LIB is
    # found in DATA alone.
    mkdir DATA
    python3 -c "d=open('TEST.LIB','rb').read(); open('DATA/test.lib','wb').write(d[:84]+b'\x00\x00'); open('DATA/ONLY.LIB','wb').write(d)"
    cat >data.rps <<SCRIPT
adapter $adapter
append DATA
key esc
click left 80 23
key g
type test
key enter
screenshot shadowed.png
key x
key esc
click left 80 23
key g
key n
type only
key enter
screenshot only.png
key x
key esc
key alt-x
key y
SCRIPT
    run_replay data.rps
    assert_exit 0
    assert_pixels shadowed.png 289,108=1 349,118=1
    assert_pixels only.png 289,108=1 349,118=1
done

finish
