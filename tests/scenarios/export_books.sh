# telmox-export on the record books: a parts list and a test point book, and
# a parts list entered through the program, go to CSV and back byte for byte; a bad CSV is refused with its line and
# leaves the book as it was.
source "$(dirname "$0")/lib.sh"
EXPORT=$(dirname "$REPLAY")/telmox-export

export_run() {
    RC=0
    "$EXPORT" "$@" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" || RC=$?
}

# Records as the entry form makes them: every byte a space, then the
# length and the characters typed; the reserved words are spaces too.
python3 - <<'PY'
def text(value, capacity):
    return bytes([len(value)]) + value.encode() + b" " * (capacity - len(value))
parts = [("R1", "CRF-0805", "10k"), ("C2", "a, b", 'say "x"'), ("", "", "")]
with open("AMP.PRT", "wb") as f:
    for p in parts:
        f.write(b"  " + b"".join(text(v, 20) for v in p))
points = [("TP1", "5 V", "", "1 mA", "", "square", "", "1 kHz", "before C3")]
with open("AMP.TPD", "wb") as f:
    for p in points:
        f.write(b"".join(text(v, 20) for v in p[:8]) + text(p[8], 40) + b"  ")
PY

export_run AMP.PRT parts.csv
assert_exit 0
assert_eq "first line of parts.csv" "Part ID,Part Number,Value" "$(head -1 parts.csv | tr -d '\r')"
assert_eq "second row of parts.csv" 'C2,"a, b","say ""x"""' "$(sed -n 3p parts.csv | tr -d '\r')"
export_run parts.csv BACK.PRT
assert_exit 0
assert_eq "the parts list after the round trip" "$(hex_bytes AMP.PRT)" "$(hex_bytes BACK.PRT)"
# The same through a pipe: a CSV read from standard input by --format.
cat parts.csv | "$EXPORT" --format prt - - >PIPED.PRT || fail "a parts list from standard input"
assert_eq "the parts list from a pipe" "$(hex_bytes AMP.PRT)" "$(hex_bytes PIPED.PRT)"

export_run AMP.TPD points.csv
assert_exit 0
export_run points.csv BACK.TPD
assert_exit 0
assert_eq "the test point book after the round trip" "$(hex_bytes AMP.TPD)" "$(hex_bytes BACK.TPD)"

# A parts list entered through the program's own form, with a comma and
# quotes in its values, comes back from its CSV byte for byte.
cat >script.rps <<'SCRIPT'
click right 200 60
click left 290 20
key r
type entered
key enter
type R7
key enter
type CRF, 1% "thin"
key enter
type 4k7
key enter
key y
type C1
key enter
key enter
type 100n
key enter
key n
key esc
key alt-x
key y
SCRIPT
run_replay script.rps
assert_exit 0
export_run ENTERED.PRT entered.csv
assert_exit 0
assert_eq "the entered part in CSV" 'R7,"CRF, 1% ""thin""",4k7' "$(sed -n 2p entered.csv | tr -d '\r')"
export_run entered.csv AGAIN.PRT
assert_exit 0
assert_eq "the entered parts list after the round trip" "$(hex_bytes ENTERED.PRT)" "$(hex_bytes AGAIN.PRT)"

# A bad row: refused with its line, the existing book kept even with --force.
printf 'Value,Part ID,Part Number\r\n10k,R1,CRF\r\n1u,C1{2},\r\n' >bad.csv
export_run --force bad.csv BACK.PRT
assert_exit 1
assert_stderr_has "bad.csv: line 3: Part ID holds \"{\""
assert_eq "the book after a refused CSV" "$(hex_bytes AMP.PRT)" "$(hex_bytes BACK.PRT)"
: >empty.csv
export_run empty.csv NEW.PRT
assert_exit 1
assert_stderr_has "empty.csv: line 1: the file is empty"
assert_no_file NEW.PRT

# A book that ends in part of a record gives its whole records and a warning.
head -c 140 AMP.PRT >CUT.PRT
export_run CUT.PRT cut.csv
assert_exit 0
assert_stderr_has "warning: CUT.PRT: ends in part of a record (10 bytes)"
assert_eq "rows of cut.csv" 3 "$(wc -l <cut.csv)"

export_run --view 1,1 AMP.PRT x.csv
assert_exit 2
# Inputs that cannot be taken: a folder under a book's or a CSV's name, and
# files beyond what the conversions read (sparse, so they cost no disk).
mkdir -p DIR.PRT DIR.csv DIR.SCH
truncate -s 200M HUGE.csv
for pair in "DIR.PRT d.csv:is a folder" "DIR.csv D.PRT:is a folder" "DIR.SCH d.png:is a folder" \
            "HUGE.csv H.PRT:more than the 2097152"; do
    files=${pair%%:*}
    export_run $files
    assert_exit 1
    assert_stderr_has "${pair#*:}"
    [ "$(wc -l <"$WORK/stderr.txt")" -eq 1 ] || fail "$files: not one line: $(cat "$WORK/stderr.txt")"
done
rm -rf DIR.PRT DIR.csv DIR.SCH HUGE.csv
# A large book goes to CSV a part at a time: every record a row.
truncate -s $((65 * 100000)) LARGE.PRT
export_run LARGE.PRT large.csv
assert_exit 0
assert_eq "rows of the large book's CSV" 100001 "$(wc -l <large.csv)"
rm -f LARGE.PRT large.csv

finish
