#!/usr/bin/env python3
"""Reads and writes schematic (.SCH) files for the scenario tests.

A schematic file is a count record and then n vector records, 28 bytes each,
little-endian: kind (u8), x1 y1 x2 y2 (s16), pageCol pageRow colour
fillPattern startAngle endAngle lineStyle radius radiusX (u16), character (u8).
The count record is all zero except n at bytes 9..10 and the page row at
11..12.

A record is written on the command line as one argument of eleven numbers:
  "kind x1 y1 x2 y2 pageCol pageRow colour fillPattern lineStyle radius"
(the fields the rectangle, box, circle and line tools fill); startAngle,
endAngle, radiusX and character are zero. Or of all fifteen, in file order:
  "kind x1 y1 x2 y2 pageCol pageRow colour fillPattern startAngle endAngle
   lineStyle radius radiusX character"

  schfile.py check FILE ROW REC...   checks that FILE holds exactly these
                                     records after a count record with page
                                     row ROW; prints every difference and
                                     exits 1 when there is one
  schfile.py write FILE ROW REC...   writes such a file
"""
import struct
import sys

RECORD = struct.Struct("<BhhhhHHHHHHHHHB")
FIELDS = ("kind", "x1", "y1", "x2", "y2", "pageCol", "pageRow", "colour",
          "fillPattern", "startAngle", "endAngle", "lineStyle", "radius",
          "radiusX", "character")
assert RECORD.size == 28


def parse(text):
    v = [int(n) for n in text.split()]
    if len(v) == 15:
        return tuple(v)
    if len(v) != 11:
        raise ValueError(f"a record needs 11 or 15 numbers, got {len(v)}: '{text}'")
    kind, x1, y1, x2, y2, col, row, colour, fill, style, radius = v
    return (kind, x1, y1, x2, y2, col, row, colour, fill, 0, 0, style, radius, 0, 0)


def count_record(n, row):
    return bytes(9) + struct.pack("<HH", n, row) + bytes(15)


def check(path, row, records):
    try:
        with open(path, "rb") as f:
            data = f.read()
    except OSError as e:
        print(f"{path}: {e.strerror}")
        return 1
    want_size = 28 * (len(records) + 1)
    if len(data) != want_size:
        print(f"{path}: {len(data)} bytes, expected {want_size} ({len(records)} records)")
        return 1
    bad = 0
    if data[:28] != count_record(len(records), row):
        print(f"{path}: count record {data[:28].hex()}, expected "
              f"{count_record(len(records), row).hex()}")
        bad += 1
    for i, want in enumerate(records, 1):
        got = RECORD.unpack_from(data, 28 * i)
        for name, g, w in zip(FIELDS, got, want):
            if g != w:
                print(f"{path}: record {i} {name} = {g}, expected {w}")
                bad += 1
    return 1 if bad else 0


def write(path, row, records):
    with open(path, "wb") as f:
        f.write(count_record(len(records), row))
        for r in records:
            f.write(RECORD.pack(*r))
    return 0


def main(argv):
    if len(argv) < 4 or argv[1] not in ("check", "write"):
        print(__doc__, file=sys.stderr)
        return 2
    records = [parse(r) for r in argv[4:]]
    action = check if argv[1] == "check" else write
    return action(argv[2], int(argv[3]), records)


if __name__ == "__main__":
    sys.exit(main(sys.argv))
