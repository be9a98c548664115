#!/usr/bin/env bash
# Time to the window's first frame: starts telmox on a virtual X display
# FIRST_FRAME_ROUNDS times (default 60) and reports how long after the launch
# its window was mapped and first showed the program's screen (first_frame.py
# watches it), and the same for the floor, an empty SDL program that opens a
# window of the same size, when given: the two in interleaved rounds, as
# medians. Prints the figures; it never fails on them.
#
# usage: bash first_frame.sh PATH-TO-TELMOX [PATH-TO-FLOOR]

set -u

telmox=${1:?usage: first_frame.sh PATH-TO-TELMOX}
telmox=$(cd "$(dirname "$telmox")" && pwd)/$(basename "$telmox")

# shellcheck source=../tests/window/xvfb_lib.sh
. "$(dirname "$0")/../tests/window/xvfb_lib.sh"
start_bench_display first_frame Xvfb python3

floor=${2:-}
[ -n "$floor" ] && floor=$(cd "$(dirname "$floor")" && pwd)/$(basename "$floor")
python3 "$(dirname "$0")/first_frame.py" "$telmox" "${FIRST_FRAME_ROUNDS:-60}" $floor
exit 0
