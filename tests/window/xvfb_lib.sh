# A private virtual X display for the scripts that run telmox in a real
# window (the real-window test and the window benchmarks). Source it; it makes
# the scratch directory $work and removes it, and stops the Xvfb and the
# telmox ($telmox_pid) it knows of, when the script ends.

work=$(mktemp -d)
xvfb_pid=""
telmox_pid=""
cleanup() {
    [ -n "$telmox_pid" ] && kill "$telmox_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Starts Xvfb on a display number nobody uses (Xvfb picks it and writes it to
# fd 5) and exports DISPLAY. False when it did not start within 10 s; its
# message is then in $work/xvfb.err.
#
# -noreset: by default an X server resets when its last client disconnects,
# and a client that connects during the reset is refused. The scripts poll
# with short-lived xdotool and xwininfo clients while telmox starts, so on a
# busy machine telmox's connection could fall into such a reset: SDL then
# finds no X display, the PC no adapter, and telmox ends at once with the
# program's refusal and exit code 0, a run that fails for no fault of its own.
start_xvfb() {
    Xvfb -displayfd 5 -screen 0 1600x1200x24 -nolisten tcp -noreset 5>"$work/display" 2>"$work/xvfb.err" &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -s "$work/display" ] && break
        sleep 0.2
    done
    [ -s "$work/display" ] || return 1
    export DISPLAY=":$(head -n1 "$work/display")"
}

# For the benchmarks: the tools named are installed and Xvfb runs, or the
# script prints why NAME is skipped and ends with 0 (a benchmark never fails).
start_bench_display() {
    local name=$1 tool
    shift
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$name: skipped, $tool is not installed"
            exit 0
        fi
    done
    if ! start_xvfb; then
        echo "$name: skipped, Xvfb did not start"
        exit 0
    fi
}
