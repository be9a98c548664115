#!/usr/bin/env bash
# CPU share and presents per second of the window while a rubber band follows
# a moving pointer, and while only the pointer moves (window_motion.py drives
# and watches it). Prints the figures; it never fails on them.
#
# usage: bash window_motion.sh PATH-TO-TELMOX [SECONDS]

set -u

telmox=${1:?usage: window_motion.sh PATH-TO-TELMOX [SECONDS]}
telmox=$(cd "$(dirname "$telmox")" && pwd)/$(basename "$telmox")

# shellcheck source=../tests/window/xvfb_lib.sh
. "$(dirname "$0")/../tests/window/xvfb_lib.sh"
start_bench_display window_motion Xvfb python3

python3 "$(dirname "$0")/window_motion.py" "$telmox" "${2:-10}"
exit 0
