# telmox-export's vector files and command line: SVG and PDF from a
# schematic, several inputs into a folder with the worst exit code and each
# failure named, standard output, the thumbnailer's form, a non-UTF-8 name,
# and a PDF onto a full disk, which fails and keeps the old file.
source "$(dirname "$0")/lib.sh"
EXPORT=$(dirname "$REPLAY")/telmox-export

export_run() {
    RC=0
    "$EXPORT" "$@" >"$WORK/stdout.bin" 2>"$WORK/stderr.txt" || RC=$?
}

# A drawing on page (3, 4) and one on page (5, 9): a box, its fill, a line
# of text.
python3 - <<'PY'
import struct
R = struct.Struct("<BhhhhHHHHHHHHHB")
def rec(kind, x1, y1, x2=0, y2=0, page=(3, 4), colour=14, fill=0, style=0, r=0, ch=0):
    return R.pack(kind, x1, y1, x2, y2, page[0], page[1], colour, fill, 0, 0, style, r, 0, ch)
recs = [
    rec(128, 330, 160, 420, 200, colour=12),
    rec(135, 340, 170, colour=12, fill=9),
    rec(131, 500, 180, colour=10, r=15),
] + [rec(134, 340 + 8 * i, 210, colour=15, ch=ord(c)) for i, c in enumerate("R1 10K")] + [
    rec(128, 700, 420, 760, 440, page=(5, 9), colour=9),
]
with open("T.SCH", "wb") as f:
    f.write(bytes(9) + struct.pack("<HH", len(recs), 4) + bytes(15))
    f.write(b"".join(recs))
PY
cp T.SCH U.SCH

# Several inputs into a folder: the good ones written, each bad one named, exit 1.
mkdir out
head -c 20 T.SCH >BAD.SCH
export_run --format svg T.SCH MISSING.SCH BAD.SCH U.SCH out/
assert_exit 1
assert_stderr_has "MISSING.SCH"
assert_stderr_has "BAD.SCH"
for f in out/T.svg out/U.svg; do
    [ -s "$f" ] || fail "$f was not written"
    xmllint --noout "$f" 2>/dev/null || fail "$f is not well-formed XML"
done
assert_no_file out/MISSING.svg
assert_no_file out/BAD.svg
export_run --format pdf T.SCH out
assert_exit 0
assert_eq "PDF in the folder" "%PDF" "$(head -c 4 out/T.pdf)"
export_run T.SCH U.SCH out/
assert_exit 0
[ -s out/U.png ] || fail "the batch's default format is not PNG"
export_run T.SCH U.SCH both.png
assert_exit 2
# Inputs of one name would write one output: the first keeps it, even with
# --force, and the later is named as failed.
SAMPLE="$SCENARIOS/../../data/sample/SAMPLE"
mkdir -p other same
cp "$SAMPLE.SCH" other/T.SCH
export_run --force --format svg T.SCH other/T.SCH same/
assert_exit 1
assert_stderr_has "other/T.SCH: would write same/T.svg as T.SCH does"
cmp -s same/T.svg out/T.svg || fail "the later T.SCH replaced the first one's SVG"
export_run --format csv "$SAMPLE.TPD" "$SAMPLE.PRT" same/
assert_exit 1
grep -q "^Test Point ID," same/SAMPLE.csv || fail "the test points' CSV was replaced by the parts list's"
assert_stderr_has "SAMPLE.PRT: would write same/SAMPLE.csv"

# Standard output: the format from --format.
export_run --format svg --view 3,4 T.SCH -
assert_exit 0
grep -q "R1 10K</text>" "$WORK/stdout.bin" || fail "the SVG on standard output lacks the text"
export_run --format pdf T.SCH -
assert_exit 0
assert_eq "PDF on standard output" "%PDF" "$(head -c 4 "$WORK/stdout.bin")"
assert_eq "text of the PDF" "R1 10K" "$(pdftotext "$WORK/stdout.bin" - | grep -o 'R1 10K' | head -1)"

# --pages: one page for each page holding records; the title in the metadata.
export_run --pages T.SCH pages.pdf
assert_exit 0
assert_eq "pages" "2" "$(pdfinfo pages.pdf | sed -n 's/^Pages: *//p')"
assert_eq "title" "T.SCH" "$(pdfinfo pages.pdf | sed -n 's/^Title: *//p')"
assert_eq "no image" "2" "$(pdfimages -list pages.pdf | wc -l)"

# --tiles: portrait pages of paper, the empty ones left out, each numbered;
# --landscape turns them; --scale of a PDF goes with --tiles alone.
export_run --tiles T.SCH tile.pdf
assert_exit 0
assert_eq "one tile at the default scale" "1" "$(pdfinfo tile.pdf | sed -n 's/^Pages: *//p')"
export_run --tiles --scale 2 T.SCH tiles.pdf
assert_exit 0
assert_eq "tiles" "2" "$(pdfinfo tiles.pdf | sed -n 's/^Pages: *//p')"
assert_eq "tile's paper" "595.28 x 841.89 pts (A4)" "$(pdfinfo tiles.pdf | sed -n 's/^Page size: *//p')"
assert_eq "tile's number" "T.SCH, page 2 of 2" "$(pdftotext -f 2 -l 2 tiles.pdf - | grep -o 'T.SCH, page 2 of 2')"
export_run --force --tiles --landscape --scale 3 --paper letter T.SCH tiles.pdf
assert_exit 0
assert_eq "landscape tile" "792 x 612 pts (letter)" "$(pdfinfo tiles.pdf | sed -n 's/^Page size: *//p')"
assert_eq "text over the tiles" "R1 10K" "$(pdftotext tiles.pdf - | tr -d '\n' | grep -o 'R1 10K')"
export_run --scale 2 T.SCH scaled.pdf
assert_exit 2
assert_stderr_has "--tiles"

# A name that is not UTF-8 (code page 437 E-acute) makes a valid title.
cp T.SCH "$(printf 'CAF\220.SCH')"
export_run "$(printf 'CAF\220.SCH')" cafe.pdf
assert_exit 0
assert_eq "title of a code page 437 name" "CAFÉ.SCH" "$(pdfinfo cafe.pdf | sed -n 's/^Title: *//p')"

# Every character of code page 437 reads back as Unicode, control bytes'
# glyphs and those WinAnsi lacks too, and so does a caption in Cyrillic.
python3 - <<'PY'
import struct
R = struct.Struct("<BhhhhHHHHHHHHHB")
text = bytes([0xC9, 0xCD, 0xBB, 0x20, 0xE0, 0xE1, 0xE2, 0x20, 0x07, 0x9F, 0x01, 0x28, 0x29, 0x5C])
recs = [R.pack(134, 20 + 8 * i, 20, 0, 0, 1, 1, 15, 1, 0, 0, 0, 0, 0, c) for i, c in enumerate(text)]
with open("Схема.SCH", "wb") as f:
    f.write(bytes(9) + struct.pack("<HH", len(recs), 1) + bytes(15) + b"".join(recs))
PY
export_run Схема.SCH cyrillic.pdf
assert_exit 0
assert_eq "code page 437 text" "╔═╗ αßΓ •ƒ☺()\\" "$(pdftotext cyrillic.pdf - | grep -o '╔.*')"
assert_eq "Cyrillic caption" "Схема.SCH" "$(pdftotext cyrillic.pdf - | grep -o 'Схема.SCH')"

# A label whose last characters the font draws blank, then two spaces, alone
# on the sheet: the searchable text holds the label as typed.
python3 - <<'PY'
import struct
R = struct.Struct("<BhhhhHHHHHHHHHB")
text = b"R2 4K7" + bytes([0xEA, 0xE6]) + b"  "
recs = [R.pack(134, 300 + 8 * i, 60, 0, 0, 2, 2, 15, 1, 0, 0, 0, 0, 0, c) for i, c in enumerate(text)]
with open("BLANKS.SCH", "wb") as f:
    f.write(bytes(9) + struct.pack("<HH", len(recs), 1) + bytes(15) + b"".join(recs))
PY
export_run BLANKS.SCH blanks.pdf
assert_exit 0
assert_eq "label ending in blank glyphs, PDF" "R2 4K7Ωµ" "$(pdftotext blanks.pdf - | grep -o 'R2.*')"
export_run BLANKS.SCH blanks.svg
assert_exit 0
assert_eq "label ending in blank glyphs, SVG" "R2 4K7Ωµ  " "$(sed -n 's/.*<text[^>]*>\(R2[^<]*\)<\/text>.*/\1/p' blanks.svg)"

# The thumbnailer: --size N, an output named as the caller likes that it
# may have made empty beforehand.
: >thumb.tmp
export_run --size 128 T.SCH thumb.tmp
assert_exit 0
assert_eq "thumbnail's longer side" "128" "$(python3 -c "
import sys; sys.path.insert(0, '$SCENARIOS')
from pngpixel import read_indexed_png
w, h, _ = read_indexed_png('thumb.tmp'); print(max(w, h))")"
export_run --size 128 T.SCH thumb.tmp
assert_exit 1
# A schematic without the .SCH ending is known by its first records, as the
# MIME type knows it; anything else without a known ending is still refused.
cp T.SCH "drawing without ending"
export_run --size 64 "drawing without ending" thumb2.png
assert_exit 0
printf 'v 20130925 2\n' > other.sch.bak
export_run --size 64 other.sch.bak thumb3.png
assert_exit 2

# Wrong command lines.
for bad in "--format gif T.SCH -" "--colours grey T.SCH a.svg" "--pages T.SCH a.svg" "--pages --view 3,4 T.SCH a.pdf" \
    "--size 0 T.SCH a.png" "--size 64 T.SCH a.svg" "--size 64 --scale 2 T.SCH a.png" "--format svg T.SCH a.pdf" \
    "--format csv T.SCH out/"; do
    # shellcheck disable=SC2086
    export_run $bad
    assert_eq "exit code of '$bad'" 2 "$RC"
done

# A full disk: the PDF fails, exit 1, and the old file stays as it was.
# Where the test may mount a small file system it fills one; it always
# also runs with a file size limit, which fails the writes the same way.
echo "the old PDF" >old.pdf
"$EXPORT" --pages T.SCH whole.pdf 2>/dev/null
[ "$(stat -c %s whole.pdf)" -gt 2048 ] || fail "the PDF is too small to meet the file size limit"
(
    trap '' XFSZ
    ulimit -f 1
    exec "$EXPORT" --force --pages T.SCH old.pdf
) 2>"$WORK/stderr.txt"
RC=$?
assert_exit 1
assert_stderr_has "old.pdf"
assert_eq "the old PDF after a full disk" "the old PDF" "$(cat old.pdf)"
ls .old.pdf* old.pdf.* 2>/dev/null && fail "a temporary file was left behind"
mkdir small
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=12k tmpfs small 2>/dev/null; then
    echo "the old PDF" >small/old.pdf
    head -c 8000 /dev/zero >small/filler
    export_run --force --pages T.SCH small/old.pdf
    assert_exit 1
    assert_eq "the old PDF on a full file system" "the old PDF" "$(cat small/old.pdf)"
    assert_eq "files left on the full file system" "filler old.pdf" "$(ls small | tr '\n' ' ' | sed 's/ $//')"
    umount small
fi
finish
