#!/usr/bin/env bash
# The window's icon as the desktop sees it: _NET_WM_ICON (xprop) on a virtual
# X display holds the 64 x 64 application icon, opaque, in the drawing's
# colours (the black screen, the light cyan frame, the yellow resistor).
# Checked for the program in the build tree (the icon beside it) and for the
# program installed into a scratch prefix (the icon under the installed
# DATADIR, found from its BINDIR).
#
# usage: bash window_icon.sh BUILD-DIR
# Exit code 0 pass, 1 fail, 77 skipped (no Xvfb, xdotool or xprop).
set -u
build=${1:?usage: window_icon.sh BUILD-DIR}
build=$(cd "$build" && pwd)
for tool in Xvfb xdotool xprop; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
done
# shellcheck source=xvfb_lib.sh
. "$(dirname "$0")/xvfb_lib.sh"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

start_xvfb || { echo "SKIP: Xvfb did not start: $(cat "$work/xvfb.err")"; exit 77; }
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

# ARGB cardinals: black, light cyan, yellow.
black=$((0xFF000000)) cyan=$((0xFF55FFFF)) yellow=$((0xFFFFFF55))
check_icon() {
    local what=$1 program=$2 window="" values
    mkdir -p "$work/c-$what"
    (cd "$work/c-$what" && SDL_AUDIODRIVER=dummy exec "$program") >"$work/$what.err" 2>&1 &
    telmox_pid=$!
    for _ in $(seq 50); do
        window=$(xdotool search --name "Telmox 2.0" 2>/dev/null | head -n1)
        [ -n "$window" ] && break
        sleep 0.2
    done
    if [ -z "$window" ]; then
        fail "$what: no window within 10 s: $(cat "$work/$what.err")"
    else
        values=$(xprop -id "$window" -f _NET_WM_ICON 32c ' = $0+' _NET_WM_ICON | sed 's/^[^=]*= //; s/, /\n/g')
        [ "$(echo "$values" | head -n2 | tr '\n' ' ')" = "64 64 " ] || fail "$what: _NET_WM_ICON is not 64 x 64: $(echo "$values" | head -c 80)"
        [ "$(echo "$values" | wc -l)" -eq $((2 + 64 * 64)) ] || fail "$what: _NET_WM_ICON has $(echo "$values" | wc -l) values"
        for colour in $black $cyan $yellow; do
            echo "$values" | tail -n +3 | grep -qx "$colour" || fail "$what: the icon has no pixel $(printf '%08X' "$colour")"
        done
        [ -z "$(echo "$values" | tail -n +3 | grep -vx -e $black -e $cyan -e $yellow)" ] \
            || fail "$what: the icon has pixels other than the drawing's opaque colours"
    fi
    kill "$telmox_pid" 2>/dev/null
    wait "$telmox_pid" 2>/dev/null
    telmox_pid=""
}
check_icon build-tree "$build/telmox"
check_icon installed "$work/prefix/bin/telmox"

[ $failures -eq 0 ] || exit 1
echo "PASS: _NET_WM_ICON is the 64 x 64 application icon, in the build tree and installed"
