# telmox-export on a schematic: a --view picture equals, pixel for pixel, the
# replay's screenshot of the drawing area with the same page current, in
# both display classes; the PDF and the command line's answers and exit codes.
source "$(dirname "$0")/lib.sh"
EXPORT=$(dirname "$REPLAY")/telmox-export

# Every record kind, on page (3, 4) (world offsets 320, 150) and beside it;
# the last record is stamped far away and must be culled in both.
python3 - <<'PY'
import struct
R = struct.Struct("<BhhhhHHHHHHHHHB")
ox, oy = 320, 150
def rec(kind, x1, y1, x2=0, y2=0, page=(3, 4), colour=14, fill=0, a1=0, a2=0, style=0, r=0, rx=0, ch=0):
    return R.pack(kind, x1 + ox, y1 + oy, x2 + ox, y2 + oy, page[0], page[1], colour, fill, a1, a2, style, r, rx, ch)
recs = [
    rec(128, 10, 10, 200, 100, colour=14, style=2),
    rec(129, 20, 20, 100, 60, colour=4, fill=7),
    rec(130, 300, 80, colour=10, style=128, r=40),
    rec(131, 400, 80, colour=12, r=20),
    rec(133, 500, 100, colour=11, a1=0, a2=180, r=30, rx=60),
    rec(134, 50, 120, colour=13, ch=ord("A")),
    rec(134, 630, 120, colour=13, ch=ord("B")),
    rec(135, 150, 30, colour=14, fill=9),
    rec(132, -40, -20, 700, 190, colour=15, style=1, page=(2, 4)),
    rec(128, 100, 100, 150, 150, colour=9, page=(10, 10)),
]
with open("T.SCH", "wb") as f:
    f.write(bytes(9) + struct.pack("<HH", len(recs), 4) + bytes(15))
    f.write(b"".join(recs))
PY

# same_area SCREENSHOT PICTURE: the picture is the screenshot's drawing area.
same_area() {
    local out
    out=$(python3 - "$SCENARIOS" "$1" "$2" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from pngpixel import read_indexed_png
sw, sh, screen = read_indexed_png(sys.argv[2])
pw, ph, picture = read_indexed_png(sys.argv[3])
if (pw, ph) != (636, 170):
    print(f"picture is {pw}x{ph}, the drawing area 636x170"); sys.exit(1)
bad = [(x, y) for y in range(ph) for x in range(pw) if picture[y][x] != screen[y + 28][x + 2]]
drawn = sum(1 for y in range(ph) for x in range(pw) if picture[y][x] != 0)
if bad:
    x, y = bad[0]
    print(f"{len(bad)} pixels differ; first at area ({x},{y}): picture {picture[y][x]}, screen {screen[y + 28][x + 2]}")
    sys.exit(1)
if drawn < 1000:
    print(f"only {drawn} pixels drawn"); sys.exit(1)
PY
) || fail "$2 against $1: $out"
}

for adapter in vga cga; do
    cat >script.rps <<SCRIPT
adapter $adapter
key right
key right
key down
key down
key down
screenshot screen-$adapter.png
key alt-x
key y
SCRIPT
    run_replay_args script.rps T
    assert_exit 0
    RC=0
    "$EXPORT" --raw --adapter "$adapter" --view 3,4 T.SCH "view-$adapter.png" 2>"$WORK/stderr.txt" || RC=$?
    assert_exit 0
    same_area "screen-$adapter.png" "view-$adapter.png"
done

# export ARG...: runs the export tool, output in stdout.txt and stderr.txt.
export_run() {
    RC=0
    "$EXPORT" "$@" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" || RC=$?
}

# The picture at the monitor's shape: 170 rows become 408.
export_run --view 3,4 T.SCH shaped.png
assert_exit 0
assert_eq "size of the shaped view" "636x408" "$(python3 -c "
import sys; sys.path.insert(0, '$SCENARIOS')
from pngpixel import read_indexed_png
w, h, _ = read_indexed_png('shaped.png'); print(f'{w}x{h}')")"

export_run T.SCH sheet.pdf
assert_exit 0
assert_eq "PDF signature" "%PDF" "$(head -c 4 sheet.pdf)"

# Answers of the command line.
export_run --help
assert_exit 0
assert_output_has "usage: telmox-export"
export_run --version
assert_exit 0
assert_output_line "telmox-export 2.0"
for bad in "T.SCH" "--view 27,1 T.SCH a.png" "--view 3 T.SCH a.png" "--scale 0 T.SCH a.png" \
    "--adapter none T.SCH a.png" "--bogus T.SCH a.png" "T.SCH a.txt" "--paper a4 T.SCH a.png" \
    "--raw T.SCH a.pdf"; do
    # shellcheck disable=SC2086
    export_run $bad
    assert_eq "exit code of '$bad'" 2 "$RC"
done
assert_no_file a.png

export_run MISSING.SCH a.png
assert_exit 1
assert_stderr_has "MISSING.SCH"
assert_no_file a.png

export_run T.SCH nofolder/a.png
assert_exit 1
assert_stderr_has "nofolder"

# An existing output is kept unless --force is given.
echo keep >old.png
export_run T.SCH old.png
assert_exit 1
assert_stderr_has "old.png"
assert_eq "the old output" keep "$(cat old.png)"
export_run --force T.SCH old.png
assert_exit 0
assert_eq "the replaced output's signature" "PNG" "$(head -c 4 old.png | tail -c 3)"

# The output is written under a hidden temporary of fixed length, so a name
# of 255 bytes works; a run killed before leaves one, which the next run into
# the folder removes, and nothing is left beside the output.
long=$(printf 'L%.0s' $(seq 1 251)).png
export_run T.SCH "$long"
assert_exit 0
[ -f "$long" ] || fail "no output of a 255-byte name"
sh -c 'exec cp T.SCH ".telmox-$$-Killed"'
export_run --force T.SCH old.png
assert_exit 0
left=$(ls -A | grep -e '^\.telmox-' -e '\.png\.' || true)
assert_eq "temporaries left beside the outputs" "" "$left"

# A damaged schematic is drawn as far as it is sound, with a warning; a
# file without a count record is refused.
head -c $((28 * 4 + 10)) T.SCH >CUT.SCH
export_run CUT.SCH cut.png
assert_exit 0
assert_stderr_has "warning: CUT.SCH: ends after 3 of its 10 records"
# A count beyond the drawing's 10000 records: the warning tells a file that
# holds more from one that ends at the capacity.
big() {
    python3 -c 'import struct, sys
count, held = int(sys.argv[1]), int(sys.argv[2])
line = bytes([132]) + struct.pack("<hhhh", 10, 10, 40, 20) + bytes(19)
sys.stdout.buffer.write(bytes(9) + struct.pack("<H", count) + bytes(17) + line * held)' "$1" "$2"
}
big 10001 10001 >BIG.SCH
export_run BIG.SCH big.png
assert_exit 0
assert_stderr_has "warning: BIG.SCH: holds 10001 records, more than the 10000 a drawing takes; the first 10000 are drawn"
big 10001 10000 >EDGE.SCH
export_run EDGE.SCH edge.png
assert_exit 0
assert_stderr_has "warning: EDGE.SCH: ends after 10000 of its 10001 records"
head -c 20 T.SCH >TINY.SCH
export_run TINY.SCH tiny.png
assert_exit 1
assert_stderr_has "TINY.SCH"
assert_no_file tiny.png

# Another program's .sch (a KiCad schematic is text) is refused with one
# line, as a thumbnail too, and nothing is written; a Telmox one needs no
# --force to be drawn.
printf 'EESchema Schematic File Version 4\nEELAYER 30 0\nEELAYER END\n$Descr A4 11693 8268\n' >kicad.sch
for args in "kicad.sch kicad.png" "--size 128 kicad.sch kicad.png" "--format svg kicad.sch -"; do
    # shellcheck disable=SC2086
    export_run $args
    assert_exit 1
    assert_eq "stderr of $args" "telmox-export: kicad.sch: not a Telmox schematic" "$(cat "$WORK/stderr.txt")"
    assert_eq "standard output of $args" "" "$(cat "$WORK/stdout.txt")"
    assert_no_file kicad.png
done
cp T.SCH ours.sch
export_run --size 128 ours.sch ours.png
assert_exit 0
assert_eq "ours.sch's thumbnail's signature" "PNG" "$(head -c 4 ours.png | tail -c 3)"

# Standard input as the INPUT is read as a file of the format's input: the
# same picture as from the file, the same vectors but for the title, which
# names "-"; a format made from several kinds cannot tell which it is.
"$EXPORT" T.SCH file.png && "$EXPORT" --format svg T.SCH - >file.svg || fail "T.SCH's pictures"
"$EXPORT" --format png - - <T.SCH >piped.png || fail "a PNG of standard input"
cmp -s file.png piped.png || fail "the PNG of standard input is not the file's"
"$EXPORT" - piped2.png <T.SCH && cmp -s file.png piped2.png || fail "- to a .png file is not the file's PNG"
cat T.SCH | "$EXPORT" --format svg - - >piped.svg || fail "an SVG of a pipe"
assert_eq "the piped SVG but for its title" "$(sed 's|<title>T.SCH</title>|<title>-</title>|' file.svg)" "$(cat piped.svg)"
export_run --format svg - - <kicad.sch
assert_exit 1
assert_stderr_has "-: not a Telmox schematic"
export_run --format csv - - </dev/null
assert_exit 2
assert_stderr_has "cannot tell what - is"
ls ./*.png.* 2>/dev/null && fail "a temporary file was left behind"
finish
