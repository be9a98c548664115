# The snap grid with the starter library: with Ctrl-G on, a resistor and a
# capacitor placed with the pointer off the grid land with their frames'
# corners on grid points, on one row, and a wire drawn between their leads
# with the pointer a pixel or two off meets both pins exactly.
source "$(dirname "$0")/lib.sh"
LIBRARY="$SCENARIOS/../../data/library"

cat >grid.replay <<'SCRIPT'
adapter vga
key esc
key ctrl-g
click left 80 23
key g
type resistor
key enter
key x
move 105 62
click right
key esc
click left 80 23
key g
key n
type cap
key enter
key x
move 187 61
click right
key esc
click left 140 23
click left 247 38
key esc
click left 163 74
move 190 72
click right
key esc
key alt-s
type grid
key enter
key alt-x
key y
SCRIPT
run_replay grid.replay --append "$LIBRARY"
assert_exit 0
out=$(python3 - "$LIBRARY" GRID.SCH <<'PY'
import struct, sys
lib_dir, sch = sys.argv[1], sys.argv[2]
REC = struct.Struct("<BhhhhHHHHHHHHHB")
def records(b, start, n):
    return [REC.unpack_from(b, start + 28 * i) for i in range(n)]
def library(name):
    b = open(f"{lib_dir}/{name}.LIB", "rb").read()
    h = struct.unpack_from("<4h14h14hh14sH", b, 4)
    pins = [(h[4 + i], h[18 + i]) for i in range(h[32])]
    return h[:2], pins, records(b, 86, h[34])
s = open(sch, "rb").read()
drawn = records(s, 28, struct.unpack_from("<H", s, 9)[0])
at = 0
pins = []
for name in ("RESISTOR", "CAP"):
    corner, lib_pins, lib = library(name)
    placed = drawn[at:at + len(lib)]
    at += len(lib)
    dx, dy = placed[0][1] - lib[0][1], placed[0][2] - lib[0][2]
    x, y = corner[0] + dx, corner[1] + dy
    if x % 10 or y % 5:
        print(f"{name}'s frame corner ({x}, {y}) is off the grid")
    pins.append([(px + dx, py + dy) for px, py in lib_pins])
wire = drawn[at]
if wire[0] != 132 or (wire[1], wire[2]) != pins[0][1] or (wire[3], wire[4]) != pins[1][0]:
    print(f"the wire {wire[1:5]} does not join the resistor's right pin {pins[0][1]} to the capacitor's left pin {pins[1][0]}")
PY
)
[ -z "$out" ] || fail "$out"
finish
