#!/usr/bin/env python3
"""Reads colour numbers from the replay's indexed PNG screenshots (4 or 8 bits).

  pngpixel.py FILE X Y              prints the colour number at X, Y
  pngpixel.py FILE X,Y=C ...        checks each point; prints every mismatch
                                    and exits 1 when any point differs
  pngpixel.py FILE count C X1 Y1 X2 Y2
                                    prints how many pixels of colour C lie in
                                    the box X1..X2, Y1..Y2 (inclusive)

Only the standard library is used: the PNG chunks are read by hand and the
image data inflated with zlib.
"""
import struct
import sys
import zlib


def read_indexed_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG file")
    pos = 8
    width = height = None
    idat = bytearray()
    while pos + 8 <= len(data):
        length, ctype = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if ctype == b"IHDR":
            width, height, depth, colour_type, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth not in (4, 8) or colour_type != 3 or interlace != 0:
                raise ValueError(f"{path}: not a 4- or 8-bit indexed, non-interlaced PNG")
        elif ctype == b"IDAT":
            idat += body
        elif ctype == b"IEND":
            break
    if width is None:
        raise ValueError(f"{path}: no IHDR chunk")
    raw = zlib.decompress(bytes(idat))
    stride = width if depth == 8 else (width + 1) // 2
    rows = []
    prev = bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        ftype = raw[start]
        line = bytearray(raw[start + 1:start + 1 + stride])
        if ftype == 0 or (ftype == 2 and y == 0):
            # Nothing to undo: the row is stored as it is (an "up" filter on
            # the first row adds zeros).
            rows.append(line)
            prev = line
            continue
        for x in range(stride):
            a = line[x - 1] if x > 0 else 0
            b = prev[x]
            c = prev[x - 1] if x > 0 else 0
            if ftype == 1:
                line[x] = (line[x] + a) & 0xFF
            elif ftype == 2:
                line[x] = (line[x] + b) & 0xFF
            elif ftype == 3:
                line[x] = (line[x] + (a + b) // 2) & 0xFF
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pred) & 0xFF
            elif ftype != 0:
                raise ValueError(f"{path}: unknown filter {ftype} on row {y}")
        rows.append(line)
        prev = line
    if depth == 4:
        # Two pixels a byte, the left one in the high half.
        rows = [bytearray(line[x // 2] >> (4 if x % 2 == 0 else 0) & 15 for x in range(width)) for line in rows]
    return width, height, rows


def main(argv):
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    width, height, rows = read_indexed_png(argv[1])

    def at(x, y):
        if not (0 <= x < width and 0 <= y < height):
            raise ValueError(f"point {x},{y} is outside the {width}x{height} picture")
        return rows[y][x]

    args = argv[2:]
    if args[0] == "count":
        colour, x1, y1, x2, y2 = (int(v) for v in args[1:6])
        print(sum(1 for y in range(y1, y2 + 1) for x in range(x1, x2 + 1) if at(x, y) == colour))
        return 0
    if "=" not in args[0]:
        print(at(int(args[0]), int(args[1])))
        return 0
    bad = 0
    for point in args:
        where, want = point.split("=")
        x, y = (int(v) for v in where.split(","))
        got = at(x, y)
        if got != int(want):
            print(f"pixel {x},{y}: expected colour {want}, found {got}")
            bad += 1
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
