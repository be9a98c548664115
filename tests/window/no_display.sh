#!/usr/bin/env bash
# Without a display telmox has no window and the PC no graphics adapter: the
# program prints its own refusal on standard output and ends with its exit
# code (0). A schematic's host path that drive C: cannot carry is refused
# with exit code 1. SDL would rather hand out an offscreen window nobody can see, in
# which the program would wait for a user forever; the run is therefore
# bounded, and a timeout is a failure.
#
# usage: bash no_display.sh PATH-TO-TELMOX
# Exit code 0 pass, 1 fail.

set -u

telmox=${1:?usage: no_display.sh PATH-TO-TELMOX}
telmox=$(cd "$(dirname "$telmox")" && pwd)/$(basename "$telmox")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1

env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work" \
    timeout 20 "$telmox" </dev/null >out.txt 2>err.txt
code=$?
[ $code -ne 124 ] || { echo "FAIL: telmox still ran 20 s after starting without a display"; exit 1; }
[ $code -eq 0 ] || { echo "FAIL: exit code $code, expected 0"; sed 's/^/stderr: /' err.txt; exit 1; }
grep -q "Need one of the following Graphics Cards to run:" out.txt ||
    { echo "FAIL: no adapter refusal on standard output:"; cat out.txt; exit 1; }

# A host path drive C: cannot carry (its folder is missing) is refused before any window opens.
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$telmox" "$work/missing/amp.sch" </dev/null >out.txt 2>err.txt
code=$?
[ $code -eq 1 ] || { echo "FAIL: exit code $code for a missing folder, expected 1"; exit 1; }
grep -q "missing/amp.sch: the folder .* does not exist" err.txt ||
    { echo "FAIL: no one-line refusal of the missing folder:"; cat err.txt; exit 1; }
# A desktop start (the entry's --desktop) with no file makes the documents
# folder's Telmox, found through user-dirs.dirs in a scratch home; a terminal
# start makes nothing.
home="$work/home"
mkdir -p "$home/.config"
printf 'XDG_DOCUMENTS_DIR="$HOME/Papers"\n' >"$home/.config/user-dirs.dirs"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DOCUMENTS_DIR -u XDG_CONFIG_HOME HOME="$home" \
    timeout 20 "$telmox" </dev/null >out.txt 2>err.txt
[ ! -e "$home/Papers" ] || { echo "FAIL: a terminal start made the documents folder"; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DOCUMENTS_DIR -u XDG_CONFIG_HOME HOME="$home" \
    timeout 20 "$telmox" --desktop </dev/null >out.txt 2>err.txt
code=$?
[ $code -eq 0 ] && [ -d "$home/Papers/Telmox" ] ||
    { echo "FAIL: telmox --desktop (exit $code) did not make $home/Papers/Telmox"; cat err.txt; exit 1; }
rm "$home/.config/user-dirs.dirs"
# FIFOs named like its inputs never hold telmox: a schematic's path is
# refused with one line and exit 1, a user-dirs.dirs is passed over.
mkfifo "$work/X.SCH" "$home/.config/user-dirs.dirs"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER timeout 20 "$telmox" "$work/X.SCH" </dev/null >out.txt 2>err.txt
code=$?
[ $code -eq 1 ] && grep -qx "telmox: $work/X.SCH: is not a regular file" err.txt ||
    { echo "FAIL: a FIFO as the schematic: exit code $code, expected 1 with one line:"; cat err.txt; exit 1; }
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DOCUMENTS_DIR -u XDG_CONFIG_HOME HOME="$home" \
    timeout 20 "$telmox" --desktop </dev/null >out.txt 2>err.txt
code=$?
[ $code -eq 0 ] || { echo "FAIL: a FIFO as user-dirs.dirs: exit code $code, expected 0"; cat err.txt; exit 1; }
rm "$home/.config/user-dirs.dirs"
env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_DOCUMENTS_DIR -u XDG_CONFIG_HOME HOME="$home" \
    timeout 20 "$telmox" --desktop </dev/null >out.txt 2>err.txt
[ -d "$home/Documents/Telmox" ] || { echo "FAIL: without user-dirs.dirs, no ~/Documents/Telmox"; exit 1; }
echo "PASS: no display, adapter refusal on standard output, exit code 0; a missing folder refused; --desktop makes the documents folder's Telmox; FIFOs named like inputs hold nothing"
