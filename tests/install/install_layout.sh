#!/usr/bin/env bash
# cmake --install into a scratch prefix: the three programs, the data folder
# (help file and starter library),
# the desktop entry naming the icon and the MIME type that is installed, the
# icon (a PNG the program drew) and a man page for each program.
#
# usage: bash install_layout.sh BUILD-DIR
set -u
build=${1:?usage: install_layout.sh BUILD-DIR}
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cmake --install "$build" --prefix "$prefix" >"$prefix/install.log" 2>&1 || { cat "$prefix/install.log"; exit 1; }

programs=(telmox-replay telmox-export)
[ -f "$build/telmox" ] && programs+=(telmox)
for p in "${programs[@]}"; do
    [ -x "$prefix/bin/$p" ] || fail "bin/$p not installed"
    [ -s "$prefix/share/man/man1/$p.1" ] || fail "no man page for $p"
done
[ -s "$prefix/share/telmox/data/TELMOX20.HLP" ] || fail "the help file is not in the data folder"
ls "$prefix/share/telmox/data/"*.LIB >/dev/null 2>&1 || fail "the starter library is not in the data folder"

desktop=$prefix/share/applications/telmox.desktop
mime=$prefix/share/mime/packages/telmox.xml
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$mime" ] || fail "no MIME type"
grep -qx 'Exec=telmox %f' "$desktop" || fail "the desktop entry does not open a file in telmox"
type=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$desktop")
grep -q "mime-type type=\"$type\"" "$mime" || fail "the desktop entry's MIME type '$type' is not the one installed"
grep -q 'glob pattern="\*.sch"' "$mime" || fail "the MIME type does not match .sch files"
icon=$(sed -n 's/^Icon=//p' "$desktop")
png=$prefix/share/pixmaps/$icon.png
[ "$(head -c 4 "$png" 2>/dev/null | tail -c 3)" = PNG ] || fail "icon $icon.png is not a PNG"

[ $failures -eq 0 ] || exit 1
echo "PASS: installed programs, data, desktop entry, icon, MIME type and man pages"
