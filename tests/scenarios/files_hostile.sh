# Names on drive C: that are not files: a FIFO named X.SCH, loaded from the
# command line and again with Alt-L, is refused at once with the I/O error
# dialog instead of waiting for a writer that never comes; the program goes
# on and ends normally. The run is bounded, so a hang fails the test.
source "$(dirname "$0")/lib.sh"

mkfifo X.SCH
cat >script.rps <<'SCRIPT'
screenshot refused.png
key enter
key alt-l
# the prompt offers the name of the failed load; Y takes it
key y
screenshot refused-again.png
key enter
key alt-x
key y
SCRIPT
RC=0
timeout 20 "$REPLAY" script.rps -- X >stdout.txt 2>stderr.txt || RC=$?
assert_exit 0
# The dialog's red work area (100,80)-(500,160) in front of the empty sheet.
for shot in refused.png refused-again.png; do
    assert_pixels $shot 120,100=4 480,150=4
    [ "$(count_colour $shot 14 100 80 500 160)" -gt 300 ] || fail "$shot: no error text in the dialog"
done
[ -p X.SCH ] || fail "the FIFO was replaced"

finish
