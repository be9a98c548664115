# The starter library: every data/library/NAME.replay, run on an empty drive
# C:, makes exactly the NAME.LIB shipped beside it, so the symbols and their
# sources never drift apart; and the whole set, placed from the data folder
# on one page, draws where the sheet script puts it.
source "$(dirname "$0")/lib.sh"
LIBRARY="$SCENARIOS/../../data/library"

count=0
for script in "$LIBRARY"/*.replay; do
    name=$(basename "$script" .replay)
    [ "$name" = sheet ] && continue
    upper=$(echo "$name" | tr a-z A-Z)
    rm -f ./*.LIB
    run_replay "$script"
    assert_exit 0
    if [ ! -f "$upper.LIB" ]; then
        fail "$name.replay saved no $upper.LIB"
    elif ! cmp -s "$upper.LIB" "$LIBRARY/$upper.LIB"; then
        fail "$name.replay makes a $upper.LIB that differs from the shipped one (run scripts/make-starter-library.sh)"
    fi
    count=$((count + 1))
done
[ "$count" -ge 37 ] || fail "only $count starter symbols"

# Every pin on the grid (10 across, 5 down) from its frame's top-left corner,
# so a symbol placed with the grid on meets a wire drawn with it; the two-pin
# symbols drawn across have both leads 10 rows below the corner, so parts
# placed on one row join with one straight wire; each upright variant has
# its leads up and down on one column.
out=$(python3 - "$LIBRARY" <<'PY'
import glob, os, struct, sys
across = ["RESISTOR", "CAP", "CAPPOL", "INDUCTOR", "DIODE", "LED", "ZENER", "FUSE", "BATTERY", "CRYSTAL", "SWITCH"]
upright = {"RESISTOR": "RESISTV", "CAP": "CAPV", "CAPPOL": "CAPPOLV", "INDUCTOR": "INDUCTV", "DIODE": "DIODEV", "LED": "LEDV",
           "ZENER": "ZENERV", "FUSE": "FUSEV", "BATTERY": "BATTERYV", "CRYSTAL": "CRYSTALV", "SWITCH": "SWITCHV"}
def pins(name):
    b = open(os.path.join(sys.argv[1], name + ".LIB"), "rb").read()
    v = struct.unpack_from("<4h14h14hh14s", b, 4)
    n = v[32]
    return [(v[4 + i] - v[0], v[18 + i] - v[1], chr(v[33][i])) for i in range(n)]
for path in sorted(glob.glob(os.path.join(sys.argv[1], "*.LIB"))):
    name = os.path.basename(path)[:-4]
    for x, y, d in pins(name):
        if x % 10 or y % 5:
            print(f"{name}: pin ({x}, {y}) is off the grid")
for name in across + ["NOT"]:
    p = pins(name)
    if len(p) != 2 or [(y, d) for _, y, d in p] != [(10, "L"), (10, "R")] or p[0][0] != 0:
        print(f"{name}: leads {p}, not left and right 10 rows below the corner")
for name in across:
    p = pins(upright[name])
    if len(p) != 2 or [d for _, _, d in p] != ["U", "D"] or p[0][0] != p[1][0] or p[0][1] != 0:
        print(f"{upright[name]}: leads {p}, not up and down on one column")
PY
)
[ -z "$out" ] || fail "$out"

# The sheet: each symbol is loaded through the data folder and placed on
# the grid, wires join their pins, and the drawing is saved; a white pixel
# of a few, where the sheet puts them, and the picture in the docs is the
# export tool's view of that drawing.
rm -f ./*.LIB
run_replay "$LIBRARY/sheet.replay" --append "$LIBRARY"
assert_exit 0
# the resistor's left lead, the upright parts' upper bus, the ground's bar
assert_pixels sheet.png 15,48=15 100,98=15 572,184=15
"$(dirname "$REPLAY")/telmox-export" --view 1,1 SHEET.SCH sheet-export.png || fail "the sheet does not export"
cmp -s sheet-export.png "$SCENARIOS/../../docs/starter-library.png" ||
    fail "docs/starter-library.png is not the sheet's picture (telmox-export --view 1,1 SHEET.SCH)"

# SUPPLY's arrow stands on its bar and is the same on both sides of the
# lead: the sheet places its frame at screen (502, 148), the lead's column
# is 512 and the bar is row 158.
out=$(PYTHONPATH="$SCENARIOS" python3 - sheet.png <<'PY'
import sys
from pngpixel import read_indexed_png
_, _, rows_px = read_indexed_png(sys.argv[1])
at = lambda x, y: rows_px[y][x]
rows = [y for y in range(148, 158) if any(at(x, y) == 15 for x in range(502, 523) if x != 512)]
for y in rows:
    if [at(512 - d, y) for d in range(1, 11)] != [at(512 + d, y) for d in range(1, 11)]:
        print(f"row {y} of the supply is lopsided")
if not rows or rows[-1] != 157:
    print(f"the supply's arrow ends on rows {rows}, not on the bar at row 158")
PY
)
[ -z "$out" ] || fail "$out"

finish
