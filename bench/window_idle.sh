#!/usr/bin/env bash
# Idle cost of the window: starts telmox on a virtual X display, lets it
# settle for 3 s (the Draw menu is open, the program busy-polls it), then
# measures the CPU time it uses over 10 s and its peak memory. Prints the
# figures and ends the program; it never fails on them.
#
# usage: bash window_idle.sh PATH-TO-TELMOX

set -u

telmox=${1:?usage: window_idle.sh PATH-TO-TELMOX}
telmox=$(cd "$(dirname "$telmox")" && pwd)/$(basename "$telmox")
settle=3
measure=10

# shellcheck source=../tests/window/xvfb_lib.sh
. "$(dirname "$0")/../tests/window/xvfb_lib.sh"
start_bench_display window_idle Xvfb

cd "$work" || exit 0
SDL_AUDIODRIVER=dummy "$telmox" >/dev/null 2>&1 &
telmox_pid=$!
sleep "$settle"
if ! kill -0 "$telmox_pid" 2>/dev/null; then
    echo "window_idle: telmox ended during the first $settle s"
    exit 0
fi

# utime and stime, fields 14 and 15 of /proc/PID/stat, in clock ticks. The
# command name (field 2) may hold spaces, so count from after its ')'.
cpu_ticks() {
    local stat
    stat=$(cat "/proc/$telmox_pid/stat" 2>/dev/null) || { echo 0; return; }
    stat=${stat##*) }
    # shellcheck disable=SC2086
    set -- $stat
    echo $((${12} + ${13}))
}

hz=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks)
start_ns=$(date +%s%N)
sleep "$measure"
end_ticks=$(cpu_ticks)
end_ns=$(date +%s%N)
peak_kb=$(awk '/^VmHWM:/ {print $2}' "/proc/$telmox_pid/status" 2>/dev/null)

ticks=$((end_ticks - start_ticks))
wall_ms=$(((end_ns - start_ns) / 1000000))
awk -v t="$ticks" -v hz="$hz" -v ms="$wall_ms" -v kb="${peak_kb:-0}" 'BEGIN {
    cpu = t / hz
    printf "window_idle: CPU %.2f s over %.1f s of idle (%.2f%% of one core)\n", cpu, ms / 1000, 100 * cpu * 1000 / ms
    printf "window_idle: peak memory (VmHWM) %d kB (%.1f MB)\n", kb, kb / 1024
}'
exit 0
