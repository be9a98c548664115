#!/usr/bin/env bash
# The thumbnailer entry run as a file manager runs it: TryExec found on the
# PATH, the Exec line split into words and %s, %i and %o each replaced by one
# word (a size, the schematic's path, which has a space in it, and the PNG to
# write), the program run without a shell. The PNG is the picture fitted into
# the size asked for, both for an output that does not exist yet and for the
# empty file some thumbnailers make first and then read through the
# descriptor they made it with (Xfce's tumbler), so the picture must be
# written into that file, not renamed over it.
#
# usage: bash thumbnailer.sh BUILD-DIR SOURCE-DIR
set -u
build=${1:?usage: thumbnailer.sh BUILD-DIR SOURCE-DIR}
src=${2:?usage: thumbnailer.sh BUILD-DIR SOURCE-DIR}
build=$(cd "$build" && pwd)
entry=$src/data/desktop/telmox.thumbnailer
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

grep -qx '\[Thumbnailer Entry\]' "$entry" || fail "no [Thumbnailer Entry] group"
grep -qx 'MimeType=application/x-telmox-schematic;' "$entry" || fail "not for the schematic type"
export PATH="$build:$PATH"
command -v "$(sed -n 's/^TryExec=//p' "$entry")" >/dev/null || fail "TryExec is not on the PATH"
read -r -a words <<<"$(sed -n 's/^Exec=//p' "$entry")"

mkdir -p "$work/my drawings"
cp "$src/data/sample/SAMPLE.SCH" "$work/my drawings/my amplifier.SCH"
for size in 128 48; do
    for output in "$work/new thumb $size.png" "$work/placeholder $size.png"; do
        picture=$output
        case $output in *placeholder*) : >"$output"; exec 8<"$output"; picture=/dev/fd/8 ;; esac
        argv=()
        for w in "${words[@]}"; do
            case $w in
                %s) argv+=("$size") ;;
                %i) argv+=("$work/my drawings/my amplifier.SCH") ;;
                %o) argv+=("$output") ;;
                *) argv+=("$w") ;;
            esac
        done
        "${argv[@]}" 2>"$work/err" || { fail "${argv[*]}: exit $? ($(cat "$work/err"))"; continue; }
        got=$(python3 -c 'import struct,sys; d=open(sys.argv[1],"rb").read(24); w,h=struct.unpack(">II", d[16:24]); print(max(w,h) if d[:8]==b"\x89PNG\r\n\x1a\n" else 0)' "$picture" 2>/dev/null)
        exec 8<&-
        [ "$got" = "$size" ] || fail "$(basename "$output"): the thumbnail's larger side is ${got:-none}, not $size"
    done
done

[ $failures -eq 0 ] || exit 1
echo "PASS: the thumbnailer's command line writes PNGs of the size asked for"
