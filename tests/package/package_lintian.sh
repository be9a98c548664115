#!/usr/bin/env bash
# The Debian package made by CPack from the build tree, as make package makes
# it: the programs stripped under /usr/bin with their dependencies found by
# dpkg-shlibdeps, the copyright file and changelog in usr/share/doc/telmox,
# compressed man pages; lintian (pedantic) reports no error and no warning.
# The package is written into a scratch folder; the build tree is only read.
#
# usage: bash package_lintian.sh BUILD-DIR
# Exit code 0 pass, 1 fail, 77 skipped (lintian, dpkg-shlibdeps or file is not installed).
set -u
build=${1:?usage: package_lintian.sh BUILD-DIR}
for tool in cpack lintian dpkg-shlibdeps dpkg-deb file; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/telmox_*.deb 2>/dev/null | head -n1)
[ -n "$deb" ] || { cat "$work/cpack.log"; echo "FAIL: no .deb"; exit 1; }

contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
for f in usr/bin/telmox-export usr/bin/telmox-replay usr/share/doc/telmox/copyright \
         usr/share/doc/telmox/changelog.gz usr/share/man/man1/telmox-export.1.gz \
         usr/share/man/man1/telmox-replay.1.gz usr/share/telmox/data/TELMOX20.HLP \
         usr/share/thumbnailers/telmox.thumbnailer usr/share/icons/hicolor/scalable/apps/telmox.svg; do
    echo "$contents" | grep -qx "\./$f" || fail "the package has no $f"
done
echo "$contents" | grep -E '\.1$' && fail "a man page is not compressed"
depends=$(dpkg-deb -f "$deb" Depends)
case $depends in *libpng16*) ;; *) fail "Depends ($depends) lacks the PNG library the programs link" ;; esac
dpkg-deb -f "$deb" Section | grep -qx electronics || fail "no section"

lintian --pedantic --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || fail "lintian: $(grep -E '^[EW]:' "$work/lintian.log")"
sed 's/^/lintian: /' "$work/lintian.log" | grep -v 'root privileges'

[ $failures -eq 0 ] || exit 1
echo "PASS: $(basename "$deb") is whole and lintian reports no error or warning"
