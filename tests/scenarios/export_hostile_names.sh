# telmox-export meets what lies under the names it is given: FIFOs named
# like inputs are refused at once (a schematic, a thumbnail's --size, a
# book, a batch that meets one), each with one line and exit 1, never
# waited on; an export to standard output leaves no temporary behind, not
# even when its reader stops early; a link to nothing at the output's name
# is not replaced without --force; a file size limit (ulimit -f) and a full
# disk are said with the host's reason, once, and the old output stays.
source "$(dirname "$0")/lib.sh"
EXPORT=$(dirname "$REPLAY")/telmox-export

write_schematic B.SCH 1 "128 98 72 198 122 1 1 12 1 0 0"
mkfifo X.SCH X.PRT X.TPD
mkdir out

# export_bounded ARGS...: the export under a timeout, its code in RC.
export_bounded() {
    RC=0
    timeout 20 "$EXPORT" "$@" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" || RC=$?
}

for args in "X.SCH x.png" "--size 64 X.SCH t.png" "X.PRT x.csv" "X.TPD x.csv" "--format svg B.SCH X.SCH out/"; do
    # shellcheck disable=SC2086
    export_bounded $args
    [ "$RC" = 124 ] && fail "$args: still waiting on a FIFO after 20 s"
    assert_eq "exit code of $args" 1 "$RC"
    input=$(echo "$args" | grep -o 'X\.[A-Z]*')
    assert_eq "stderr of $args" "telmox-export: $input: is not a regular file" "$(grep -v '^telmox-export: out/' "$WORK/stderr.txt")"
done
[ -s out/B.svg ] || fail "the batch's other input was not converted"

# Standard output: the same bytes as a file, and no temporary left, also
# when the reader takes ten bytes and goes.
mkdir tmp
"$EXPORT" --format svg B.SCH b.svg
TMPDIR=$WORK/tmp "$EXPORT" --format svg B.SCH - >piped.svg
assert_eq "the SVG to standard output" "$(hex_bytes b.svg)" "$(hex_bytes piped.svg)"
TMPDIR=$WORK/tmp "$EXPORT" --format svg B.SCH - | head -c 10 >/dev/null
TMPDIR=$WORK/tmp "$EXPORT" --format pdf B.SCH - | head -c 10 >/dev/null
assert_eq "temporaries left in TMPDIR" "" "$(ls -A tmp)"

# A link to nothing at the output's name is a name someone put there.
ln -s nowhere linked.png
export_bounded B.SCH linked.png
assert_exit 1
assert_stderr_has "linked.png: exists, a link to nothing (--force replaces it)"
[ -L linked.png ] || fail "the link was replaced without --force"
export_bounded --force B.SCH linked.png
assert_exit 0

# Past a file size limit of one block (ulimit -f 1; the test leaves SIGXFSZ
# as it comes): each format says the host's reason in its one line, exit 1,
# the old file kept.
printf 'the old' >old.out
head -c $((65 * 20)) /dev/zero | tr '\0' ' ' >P.PRT
many=()
for i in $(seq 30); do many+=("128 $((10 * i)) $((2 * i)) $((10 * i + 50)) $((2 * i + 40)) 1 1 $((i % 15 + 1)) 1 0 0"); done
write_schematic MANY.SCH 1 "${many[@]}"
for format in png svg pdf csv; do
    cp old.out "old.$format"
    input=(MANY.SCH)
    [ "$format" = png ] && input=(--scale 8 B.SCH)
    [ "$format" = csv ] && input=(P.PRT)
    RC=0
    (ulimit -f 1; exec "$EXPORT" --force "${input[@]}" "old.$format") 2>"$WORK/stderr.txt" || RC=$?
    assert_eq "exit code of a $format past the size limit" 1 "$RC"
    assert_stderr_has "old.$format"
    assert_stderr_has "File too large"
    grep -q "libpng" "$WORK/stderr.txt" && fail "libpng speaks for itself: $(cat "$WORK/stderr.txt")"
    assert_eq "the old $format" "the old" "$(cat "old.$format")"
done
finish
