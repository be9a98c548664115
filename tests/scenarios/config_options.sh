# A prepared TELMOX20.CFG puts schematics in SCH\ and makes one scroll step
# three pages: a rectangle drawn after Right and Down is stored on page
# (4, 4) and Alt-S saves it as SCH\AMP.SCH. The Options menu (menu bar
# screen x 336..400) then changes the scroll factor, the pins and the
# library directory, and "Save configuration." writes the record back with
# the bytes after each text's length as they were read. The new factor acts
# at once: the next Right moves two pages, to page (6, 4).
source "$(dirname "$0")/lib.sh"

# config_hex PINS SCH LIB FACTOR: a record, the bytes after each text zero.
config_hex() {
    python3 - "$@" <<'PY'
import struct, sys
pins, sch, lib, factor = int(sys.argv[1]), sys.argv[2], sys.argv[3], int(sys.argv[4])
text = lambda s: bytes([len(s)]) + s.encode().ljust(79, b"\0")
sys.stdout.write((bytes([pins]) + text(sch) + text(lib) + struct.pack("<H", factor)).hex())
PY
}

for adapter in vga cga; do
    if [ "$adapter" = vga ]; then frame=7 fill=6; else frame=1 fill=1; fi
    rm -rf ./* && mkdir SCH
    python3 -c 'import sys; open("TELMOX20.CFG", "wb").write(bytes.fromhex(sys.argv[1]))' \
        "$(config_hex 1 'SCH\' 'C:\' 3)"
    cat >script.rps <<SCRIPT
adapter $adapter
click right 200 60
key right
key down
click left 40 120
move 100 160
click right
key alt-s
type amp
key enter
click left 344 20
screenshot options.png
key f
type 2
key enter
key e
key l
type parts
key enter
screenshot changed.png
key s
key right
click left 40 120
move 100 160
click right
key alt-s
type amp
key enter
key y
key alt-x
key y
SCRIPT
    run_replay script.rps
    assert_exit 0

    # Page (4, 4): world = drawing area + (3 * 160, 3 * 50); then page (6, 4).
    assert_schematic SCH/AMP.SCH 4 "128 518 242 578 282 4 4 1 1 0 0" "128 838 242 898 282 6 4 1 1 0 0"
    assert_no_file AMP.SCH
    assert_file_bytes TELMOX20.CFG "$(config_hex 0 'SCH\' 'PARTS\' 2)"

    # The menu window, work area (16, 29)-(600, 89), frame style 5: the
    # frame colour one and three pixels out, black between, the fill inside.
    assert_pixels options.png 15,60=$frame 14,60=0 13,60=$frame 601,60=$frame 599,88=$fill 300,29=$fill
    # The third and fourth lines (screen y 49 and 58) changed, the first did not.
    [ "$(count_colour options.png $fill 16 49 600 65)" != "$(count_colour changed.png $fill 16 49 600 65)" ] ||
        fail "$adapter: the scroll factor and pins lines did not change"
    assert_eq "$adapter: the first line" "$(count_colour options.png $fill 16 31 600 38)" \
        "$(count_colour changed.png $fill 16 31 600 38)"
done

finish
