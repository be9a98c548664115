#!/usr/bin/env bash
# Time to the window's first frame: starts telmox on a virtual X display a
# few times and reports how long after the launch its window was mapped and
# first showed the program's screen (first_frame.py watches it). Prints the
# figures; it never fails on them.
#
# usage: bash first_frame.sh PATH-TO-TELMOX

set -u

telmox=${1:?usage: first_frame.sh PATH-TO-TELMOX}
telmox=$(cd "$(dirname "$telmox")" && pwd)/$(basename "$telmox")

for tool in Xvfb python3; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "first_frame: skipped, $tool is not installed"
        exit 0
    fi
done

# shellcheck source=../tests/window/xvfb_lib.sh
. "$(dirname "$0")/../tests/window/xvfb_lib.sh"
if ! start_xvfb; then
    echo "first_frame: skipped, Xvfb did not start"
    exit 0
fi

python3 "$(dirname "$0")/first_frame.py" "$telmox" 7
exit 0
