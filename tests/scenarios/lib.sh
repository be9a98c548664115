# Shared helpers for the scenario tests. Each scenario is run as
#   bash SCENARIO.sh PATH-TO-telmox-replay PATH-TO-tests/scenarios
# sources this file, writes a replay script into $WORK, runs it with
# run_replay and checks what came out. The scenario ends with `finish`,
# which fails it when any check failed.
set -u

REPLAY=$(realpath "$1")
SCENARIOS=$(realpath "$2")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
FAILURES=0
RC=0

fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}

# run_replay SCRIPT [telmox-replay options] [-- ARG...]
# Runs in $WORK (drive C:); leaves the exit code in RC and the output in
# $WORK/stdout.txt and $WORK/stderr.txt.
run_replay() {
    local script=$1
    shift
    RC=0
    "$REPLAY" "$@" "$script" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" || RC=$?
}

# Like run_replay, with the program's arguments after the script.
run_replay_args() {
    local script=$1
    shift
    RC=0
    "$REPLAY" "$script" -- "$@" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" || RC=$?
}

# assert_eq WHAT EXPECTED ACTUAL
assert_eq() {
    [ "$2" = "$3" ] || fail "$1: expected '$2', got '$3'"
}

assert_exit() {
    assert_eq "exit code" "$1" "$RC"
}

# assert_output_line TEXT: standard output has TEXT as a whole line
# (trailing blanks ignored).
assert_output_line() {
    sed 's/[[:space:]]*$//' "$WORK/stdout.txt" | grep -qxF -- "$1" ||
        fail "standard output has no line '$1'; it was:
$(cat "$WORK/stdout.txt")"
}

# assert_output_has TEXT: standard output contains TEXT somewhere.
assert_output_has() {
    grep -qF -- "$1" "$WORK/stdout.txt" ||
        fail "standard output lacks '$1'; it was:
$(cat "$WORK/stdout.txt")"
}

assert_output_lacks() {
    if grep -qF -- "$1" "$WORK/stdout.txt"; then fail "standard output should not contain '$1'"; fi
}

assert_stderr_has() {
    grep -qF -- "$1" "$WORK/stderr.txt" ||
        fail "standard error lacks '$1'; it was:
$(cat "$WORK/stderr.txt")"
}

# hex_bytes FILE: the file's bytes as lower-case hex without blanks.
hex_bytes() {
    od -An -v -tx1 "$1" | tr -d ' \n'
}

# assert_file_bytes FILE HEX: the file holds exactly these bytes.
assert_file_bytes() {
    if [ ! -f "$1" ]; then
        fail "file $1 was not written"
        return
    fi
    assert_eq "bytes of $1" "$2" "$(hex_bytes "$1")"
}

assert_no_file() {
    [ ! -e "$1" ] || fail "file $1 should not exist"
}

# pixel PNG X Y: the colour number at screen position X, Y.
pixel() {
    python3 "$SCENARIOS/pngpixel.py" "$1" "$2" "$3"
}

# assert_pixels PNG X,Y=C ...: each point has the colour.
assert_pixels() {
    local png=$1
    shift
    if [ ! -f "$png" ]; then
        fail "screenshot $png was not written"
        return
    fi
    local out
    out=$(python3 "$SCENARIOS/pngpixel.py" "$png" "$@") || fail "$png: $out"
}

# count_colour PNG C X1 Y1 X2 Y2: pixels of colour C in the box.
count_colour() {
    python3 "$SCENARIOS/pngpixel.py" "$1" count "$2" "$3" "$4" "$5" "$6"
}

finish() {
    if [ "$FAILURES" -ne 0 ]; then
        echo "$FAILURES check(s) failed; replay stderr:" >&2
        cat "$WORK/stderr.txt" >&2 2>/dev/null
        exit 1
    fi
    exit 0
}

# assert_schematic FILE ROW REC...: FILE is a schematic holding exactly these
# records after a count record with page row ROW. Each REC is one argument of
# eleven numbers, "kind x1 y1 x2 y2 pageCol pageRow colour fillPattern
# lineStyle radius" (the arc and character fields zero), or of all fifteen
# fields in file order (see schfile.py).
assert_schematic() {
    local out
    out=$(python3 "$SCENARIOS/schfile.py" check "$@") || fail "$out"
}

# write_schematic FILE ROW REC...: writes such a file, for a run to load.
write_schematic() {
    python3 "$SCENARIOS/schfile.py" write "$@" || fail "could not write schematic $1"
}

# pixel_row PNG Y X1 X2: the colours of row Y from X1 to X2, as hex digits.
pixel_row() {
    python3 - "$SCENARIOS" "$@" <<'PY'
import sys
sys.path.insert(0, sys.argv[1])
from pngpixel import read_indexed_png
_, _, rows = read_indexed_png(sys.argv[2])
y, x1, x2 = (int(v) for v in sys.argv[3:6])
print("".join("%x" % rows[y][x] for x in range(x1, x2 + 1)))
PY
}

# Run directly (CTest runs every *.sh here), this file checks its own helpers:
# each check must fail on a wrong expectation, or the scenarios could pass
# without looking.
if [ "${BASH_SOURCE[0]}" = "$0" ]; then
    expect_failure() {
        local before=$FAILURES
        "$@" 2>/dev/null
        if [ "$FAILURES" -eq "$before" ]; then
            FAILURES=$((before + 1))
            echo "FAIL: '$*' did not fail" >&2
        else
            FAILURES=$before
        fi
    }
    printf 'AB' >bytes.bin
    assert_file_bytes bytes.bin 4142
    expect_failure assert_file_bytes bytes.bin 4143
    expect_failure assert_file_bytes missing.bin 00
    expect_failure assert_eq "a value" 1 2

    printf 'adapter none\n' >script.rps
    run_replay script.rps --final-screenshot text.png
    assert_exit 0
    expect_failure assert_exit 1
    assert_output_has "Graphics Cards"
    expect_failure assert_output_has "no such text"
    expect_failure assert_output_line "Graphics Cards"
    assert_pixels text.png 0,0=0 639,199=0
    expect_failure assert_pixels text.png 0,0=1
    expect_failure assert_pixels missing.png 0,0=0
    assert_eq "black and red pixels of the 640x200 refusal screenshot" 128000 \
        "$(( $(count_colour text.png 0 0 0 639 199) + $(count_colour text.png 4 0 0 639 199) ))"
    assert_eq "a row of the refusal screen" 00000 "$(pixel_row text.png 0 0 4)"

    write_schematic two.sch 3 "128 1 2 3 4 1 1 1 1 0 0" "130 -5 6 0 0 2 3 4 5 131 22"
    assert_file_bytes two.sch "$(printf '%s' 000000000000000000 0200 0300 000000000000000000000000000000 \
        80 0100 0200 0300 0400 0100 0100 0100 0100 0000 0000 0000 0000 0000 00 \
        82 fbff 0600 0000 0000 0200 0300 0400 0500 0000 0000 8300 1600 0000 00)"
    assert_schematic two.sch 3 "128 1 2 3 4 1 1 1 1 0 0" "130 -5 6 0 0 2 3 4 5 131 22"
    expect_failure assert_schematic two.sch 1 "128 1 2 3 4 1 1 1 1 0 0" "130 -5 6 0 0 2 3 4 5 131 22"
    expect_failure assert_schematic two.sch 3 "128 1 2 3 4 1 1 1 1 0 0"
    expect_failure assert_schematic two.sch 3 "128 1 2 3 4 1 1 1 1 0 0" "130 -5 6 0 0 2 3 4 5 131 23"
    expect_failure assert_schematic missing.sch 1
    finish
fi
