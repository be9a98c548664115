#!/usr/bin/env bash
# The desktop files checked by the ecosystem's own validators: the desktop
# entry (desktop-file-validate), the AppStream metainfo (appstreamcli), and
# the MIME type beside a competing *.sch type that has a magic rule of its
# own, as another schematic editor's package ships one: each program's files
# must be recognised as its own (xdg-mime, with a scratch XDG data folder).
#
# usage: bash desktop_files.sh SOURCE-DIR
# Exit code 0 pass, 1 fail, 77 skipped (a validator is not installed).
set -u
src=${1:?usage: desktop_files.sh SOURCE-DIR}
for tool in desktop-file-validate appstreamcli update-mime-database xdg-mime mimetype python3; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

desktop-file-validate "$src/data/desktop/telmox.desktop" || fail "desktop-file-validate"
out=$(appstreamcli validate --no-net --explain "$src/data/desktop/org.telmox.Telmox.metainfo.xml" 2>&1)
echo "$out" | grep -Eq '^[EW]:' && fail "appstreamcli validate reports errors or warnings: $out"

# A scratch data folder with our type and a competitor for *.sch.
mkdir -p "$work/share/mime/packages"
cp "$src/data/desktop/telmox-schematic.xml" "$work/share/mime/packages/telmox.xml"
cat > "$work/share/mime/packages/other.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<mime-info xmlns="http://www.freedesktop.org/standards/shared-mime-info">
  <mime-type type="application/x-other-schematic">
    <comment>Another program's schematic</comment>
    <magic priority="70"><match type="string" offset="0" value="v 2"/></magic>
    <glob pattern="*.sch"/>
  </mime-type>
</mime-info>
XML
update-mime-database "$work/share/mime" 2>/dev/null || fail "update-mime-database"
# Ours: a count record for one record, then a line (kind 84h); an upper-case
# name as the DOS program writes them. Theirs: a text header.
python3 - "$work" <<'PY'
import struct, sys
count = bytearray(28); count[9:11] = struct.pack('<H', 1); count[11:13] = struct.pack('<H', 3)
line = bytearray(28); line[0] = 0x84
open(sys.argv[1] + '/AMP.SCH', 'wb').write(count + line)
open(sys.argv[1] + '/other.sch', 'w').write('v 20130925 2\nC 40000 40000 0 0 0 title.sym\n')
PY
query() { XDG_DATA_DIRS="$work/share" XDG_DATA_HOME="$work/share" xdg-mime query filetype "$1" 2>/dev/null; }
got=$(query "$work/AMP.SCH")
[ "$got" = application/x-telmox-schematic ] || fail "our schematic is taken as '$got'"
got=$(query "$work/other.sch")
[ "$got" = application/x-other-schematic ] || fail "the other program's schematic is taken as '$got'"

[ $failures -eq 0 ] || exit 1
echo "PASS: desktop entry, metainfo and MIME type valid; .SCH files go to the program that wrote them"
