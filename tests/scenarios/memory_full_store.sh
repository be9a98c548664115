# A full store never starves the dialogs. Records cost 32 bytes of memory
# each though the capacity counts 28, so a load stops where one more record
# would eat into the 64000 bytes kept for menus, dialogs and listings: with
# 200000 bytes free, (200000 - 64000) / 32 = 4250 records of a 10000-record
# file. The load says so in a dialog closed by a key; the File menu and the
# schematic listing then still open, and the drawing saves. Checked at both ends of the memory settings where the
# listing used to end the program with "Memory Error!".
source "$(dirname "$0")/lib.sh"

for memory in 130000 200000 374000; do
    rm -f ./*.SCH
    python3 - <<'PY'
import struct
recs = b"".join(struct.pack("<BhhhhHHHHHHHHHB", 132, i % 600, 10, 600 - i % 600, 160,
                            1, 1, 1 + i % 15, 0, 0, 0, 0, 0, 0, 0) for i in range(10000))
open("BIG.SCH", "wb").write(bytes(9) + struct.pack("<HH", 10000, 1) + bytes(15) + recs)
PY
    cat >script.rps <<SCRIPT
memory $memory
screenshot cut.png
key enter
click left 80 23
key d
screenshot listing.png
key enter
key esc
key alt-s
key n
type COPY
key enter
key alt-x
key y
SCRIPT
    run_replay_args script.rps BIG
    assert_exit 0
    assert_output_lacks "Memory Error"
    expected=$(( (memory - 64000) / 32 ))
    [ $expected -gt 10000 ] && expected=10000
    [ -f COPY.SCH ] || fail "$memory: the drawing was not saved"
    assert_eq "$memory: records saved" $(( (expected + 1) * 28 )) "$(stat -c %s COPY.SCH 2>/dev/null)"
    # The dialog's blue work area (100,80)-(500,160) with its white text.
    assert_pixels cut.png 101,81=1 499,159=1
    [ "$(count_colour cut.png 15 100 80 500 160)" -gt 300 ] || fail "$memory: no text in the load dialog"
    # The listing window (10,40)-(630,180) shows BIG.SCH.
    [ "$(count_colour listing.png 0 10 40 630 180)" -lt 80000 ] || fail "$memory: no listing window"
done

finish
