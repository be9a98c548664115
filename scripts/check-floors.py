#!/usr/bin/env python3
"""Checks that the includes under src/ point downwards only.

    check-floors.py SRC FLOOR...      fails naming each file and include that breaks a rule
    check-floors.py --picture SRC FLOOR...   prints which floor includes which, and how often

FLOOR: the program's floors from the PC up, as the build lists them; NAME or
NAME=FOLDER+FOLDER when a floor holds several folders of src/. Above them all
stand the front-ends, one folder each under src/frontends/. The rules:

- a file of a floor includes headers of its own floor and the floors below;
- a front-end includes the program and the shared units, never another
  front-end's folder;
- the shared units (the headless machine, the host-side files, what the
  window and the page share) include no
  front-end's folder, and the headless machine speaks to the PC alone: it
  includes the platform floor and its own folder, so that the tests of every
  floor can run on it.
"""
import re
import sys
from collections import Counter
from pathlib import Path

SHARED_UNITS = {"headless", "host", "shared"}
PC_ONLY = {"frontends/headless"}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def parse_floors(specs):
    """Folder of src/ -> (floor name, height)."""
    floors = {}
    for height, spec in enumerate(specs):
        name, _, folders = spec.partition("=")
        for folder in (folders.split("+") if folders else [name]):
            floors[folder] = (name, height)
    return floors


def unit_of(parts):
    """The unit a path under src/ belongs to: its floor folder, or frontends/NAME."""
    if parts[0] == "frontends" and len(parts) > 1:
        return "frontends/" + parts[1]
    return parts[0]


class Layout:
    def __init__(self, specs):
        self.floors = parse_floors(specs)
        self.top = len(specs)

    def floor(self, unit):
        """(name, height) of a unit, or None when no floor holds it."""
        if unit.startswith("frontends/"):
            return (unit, self.top)
        return self.floors.get(unit)

    def fault(self, unit, target):
        """Why unit may not include a header of target, or None."""
        if unit == target:
            return None
        own, there = self.floor(unit), self.floor(target)
        if own is None:
            return None  # the folder itself is reported
        if there is None:
            return f"{target}/ is no floor of the build"
        if unit.startswith("frontends/"):
            if unit in PC_ONLY and target != "platform":
                return f"{unit} speaks to the platform alone"
            if target.startswith("frontends/") and target.split("/")[1] not in SHARED_UNITS:
                return f"a front-end includes another front-end's folder ({target})"
            return None
        if there[1] > own[1]:
            return f"the {there[0]} floor is above the {own[0]} floor"
        return None


def includes(src):
    """(file, line number, unit of the file, included path, unit of the include) for every
    quoted include naming a folder, in every source file under src."""
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        rel = path.relative_to(src)
        unit = unit_of(rel.parts)
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if m and "/" in m.group(1):
                yield rel, number, unit, m.group(1), unit_of(m.group(1).split("/"))


def check(src, layout):
    faults = []
    units = {unit_of(p.relative_to(src).parts) for p in src.rglob("*") if p.is_file()}
    for unit in sorted(units):
        if layout.floor(unit) is None:
            faults.append(f"src/{unit}/: a folder no floor of the build holds")
    for rel, number, unit, header, target in includes(src):
        why = layout.fault(unit, target)
        if why:
            faults.append(f"src/{rel}:{number}: includes {header}: {why}")
    return faults


def picture(src, layout):
    edges = Counter()
    for _, _, unit, _, target in includes(src):
        if unit != target:
            edges[unit, target] += 1
    def height(unit):
        found = layout.floor(unit)
        return (-(found[1] if found else -1), unit)
    for unit in sorted({u for u, _ in edges}, key=height):
        below = sorted((t for u, t in edges if u == unit), key=height)
        print(f"{unit:20} -> " + ", ".join(f"{t} ({edges[unit, t]})" for t in below))


def main(argv):
    show = argv[:1] == ["--picture"]
    if show:
        argv = argv[1:]
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    src, layout = Path(argv[0]), Layout(argv[1:])
    if not src.is_dir():
        print(f"{src}: no such folder", file=sys.stderr)
        return 2
    if show:
        picture(src, layout)
        return 0
    faults = check(src, layout)
    for fault in faults:
        print(fault)
    if faults:
        print(f"{len(faults)} include(s) against the floors; see the README's layout", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
