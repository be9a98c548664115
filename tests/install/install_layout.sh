#!/usr/bin/env bash
# cmake --install into a scratch prefix: the three programs, the data folder
# (help file and starter library), the desktop entry naming the icon and the
# MIME type that is installed, the icons in the hicolor theme (application
# and document, every size and SVG), the thumbnailer, the documents and the
# man pages. Then the same build installed with other GNU folders
# (BINDIR/DATADIR/MANDIR) puts everything there, and the window is built to
# look for its data folder and icon under that DATADIR from that BINDIR.
#
# usage: bash install_layout.sh BUILD-DIR SOURCE-DIR
set -u
build=${1:?usage: install_layout.sh BUILD-DIR SOURCE-DIR}
src=${2:?usage: install_layout.sh BUILD-DIR SOURCE-DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
png_size() { python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); print("%dx%d" % struct.unpack(">II", d[16:24]) if d[:8]==b"\x89PNG\r\n\x1a\n" else "not-a-png")' "$1"; }

prefix=$work/usr
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

programs=(telmox-replay telmox-export)
[ -f "$build/telmox" ] && programs+=(telmox)
for p in "${programs[@]}"; do
    [ -x "$prefix/bin/$p" ] || fail "bin/$p not installed"
    gzip -t "$prefix/share/man/man1/$p.1.gz" 2>/dev/null || fail "no compressed man page for $p"
done
[ -s "$prefix/share/telmox/data/TELMOX20.HLP" ] || fail "the help file is not in the data folder"
ls "$prefix/share/telmox/data/"*.LIB >/dev/null 2>&1 || fail "the starter library is not in the data folder"
for doc in copyright changelog.gz window.md replay.md; do
    [ -s "$prefix/share/doc/telmox/$doc" ] || fail "share/doc/telmox/$doc not installed"
done

desktop=$prefix/share/applications/telmox.desktop
mime=$prefix/share/mime/packages/telmox.xml
[ -f "$desktop" ] || fail "no desktop entry"
[ -f "$mime" ] || fail "no MIME type"
grep -q '^Exec=telmox ' "$desktop" || fail "the desktop entry does not start telmox"
type=$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$desktop")
grep -q "mime-type type=\"$type\"" "$mime" || fail "the desktop entry's MIME type '$type' is not the one installed"
grep -q 'glob pattern="\*.sch"' "$mime" || fail "the MIME type does not match .sch files"
grep -qx "MimeType=$type;" "$prefix/share/thumbnailers/telmox.thumbnailer" || fail "no thumbnailer for $type"

# The icons: the desktop entry's (apps) and the MIME type's (mimetypes,
# named after the type with - for /), a PNG of its folder's size each.
icon=$(sed -n 's/^Icon=//p' "$desktop")
document=${type/\//-}
theme=$prefix/share/icons/hicolor
for size in 16 22 24 32 48 64 128 256; do
    for file in "apps/$icon.png" "mimetypes/$document.png"; do
        got=$(png_size "$theme/${size}x$size/$file" 2>/dev/null)
        [ "$got" = "${size}x$size" ] || fail "${size}x$size/$file is ${got:-missing}"
    done
done
for file in "apps/$icon.svg" "mimetypes/$document.svg"; do
    xmllint --noout "$theme/scalable/$file" 2>/dev/null || fail "scalable/$file is not a well-formed SVG"
done

# Other GNU folders: everything goes where they say.
alt=$work/alt
cmake -S "$src" -B "$work/b" \
    -DCMAKE_INSTALL_PREFIX="$alt" -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=lib/res \
    -DCMAKE_INSTALL_MANDIR=manuals -DBUILD_TESTING=OFF -DTELMOX_BENCH=OFF >"$work/alt.log" 2>&1 \
    || { cat "$work/alt.log"; exit 1; }
if [ -f "$build/telmox" ]; then
    grep -q 'TELMOX_SHARE_FROM_BIN=\\"../lib/res\\"' "$work/b/CMakeFiles/telmox.dir/flags.make" \
        || fail "the window does not look for its data in ../lib/res from games/"
fi
# The programs and data of the first build, installed by the second's rules
# (its install script only copies them).
for f in "${programs[@]}"; do cp "$build/$f" "$work/b/"; done
cp -r "$build/data" "$build/icons" "$build/gz" "$work/b/"
cmake --install "$work/b" >"$work/alt-install.log" 2>&1 || { tail -20 "$work/alt-install.log"; fail "install with other folders"; }
[ -x "$alt/games/telmox-export" ] || fail "BINDIR=games: no games/telmox-export"
[ -s "$alt/lib/res/telmox/data/TELMOX20.HLP" ] || fail "DATADIR=lib/res: no lib/res/telmox/data"
[ -s "$alt/lib/res/icons/hicolor/48x48/apps/$icon.png" ] || fail "DATADIR=lib/res: no icons"
[ -s "$alt/manuals/man1/telmox-export.1.gz" ] || fail "MANDIR=manuals: no man page"
[ -d "$alt/share" ] && fail "something went to share/ in spite of DATADIR: $(find "$alt/share" -type f | head -3)"

[ $failures -eq 0 ] || exit 1
echo "PASS: programs, data, documents, desktop entry, icons, MIME type, thumbnailer and man pages, in the GNU folders asked for"
