# telmox-export on hostile drawings: thumbnails of drawings whose fills would
# cost minutes come out with a warning for what was drawn plainly, and their
# SVGs stay well-formed for XML readers and librsvg (no attribute of millions
# of characters).
source "$(dirname "$0")/lib.sh"
EXPORT=$(dirname "$REPLAY")/telmox-export

export_run() {
    RC=0
    "$EXPORT" "$@" >"$WORK/stdout.bin" 2>"$WORK/stderr.txt" || RC=$?
}

python3 - <<'PY'
import struct
R = struct.Struct("<BhhhhHHHHHHHHHB")
def rec(kind, x1, y1, x2=0, y2=0, page=(1, 1), colour=1, fill=1, r=0):
    return R.pack(kind, x1, y1, x2, y2, page[0], page[1], colour, fill, 0, 0, 0, r, 0, 0)
def write(name, recs):
    with open(name, "wb") as f:
        f.write(bytes(9) + struct.pack("<HH", len(recs), 1) + bytes(15) + b"".join(recs))
mid = (1 + 2240 // 160, 1 + 1950 // 50)
# Combs of lines on two pages, then fills in the blank pattern that flood
# the open part of one page and of the other in turn (a fill from inside the
# region the fill before it covered changes nothing and costs nothing): each
# one costly, and as vectors one region of tens of thousands of rectangles.
other = (mid[0] + 4, mid[1])
comb = [rec(132, x + 8 * k, 1950, x + 8 * k, 2100, page=p) for x, p in ((2240, mid), (2880, other)) for k in range(60)]
fills = lambda n: [rec(135, 2300 + 640 * (i % 2), 2000, page=(mid, other)[i % 2], fill=0) for i in range(n)]
write("COMB.SCH", comb + fills(9000))
write("COMBSVG.SCH", comb + fills(700))
# Whole-sheet filled boxes.
write("BOXES.SCH", [rec(129, 0, 0, 4635, 4169, colour=1 + i % 15, fill=1 + i % 11) for i in range(10000)])
# A patterned box over the sheet and a huge filled circle over it: 84 bytes.
write("HUGE.SCH", [rec(129, 0, 0, 4635, 4169, colour=4, fill=9), rec(131, 2300, 2000, colour=14, r=30000)])
PY

# The costly ones are said; a drawing within the budget says nothing.
for f in COMB:warns BOXES:warns HUGE:quiet; do
    name=${f%:*}
    export_run --size 256 $name.SCH $name.png
    assert_exit 0
    [ -s $name.png ] || fail "no thumbnail of $name.SCH"
    if [ "${f#*:}" = warns ]; then
        assert_stderr_has "$name.SCH: "
        assert_stderr_has "drawn plainly"
    else
        assert_eq "warning for $name.SCH" "" "$(cat stderr.txt)"
    fi
done

for f in COMBSVG HUGE; do
    export_run $f.SCH $f.svg
    assert_exit 0
    xmllint --noout $f.svg 2>xmllint.txt || fail "$f.svg is refused by xmllint: $(head -c 300 xmllint.txt)"
    longest=$(awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' $f.svg)
    [ "$longest" -lt 300000 ] || fail "$f.svg has a line of $longest characters"
    rsvg-convert -o $f-rsvg.png $f.svg 2>rsvg.txt || fail "librsvg cannot render $f.svg: $(head -c 300 rsvg.txt)"
    [ -s $f-rsvg.png ] || fail "librsvg rendered nothing of $f.svg"
done
[ "$(grep -c '<path' COMBSVG.svg)" -gt 2 ] || fail "the comb's region is not split into several paths"

finish
