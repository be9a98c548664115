# Ctrl-P prints the drawing: its PDF to the print command, or, with none or
# when the command refuses the job, kept beside the drawing as NAME.PDF
# (PRINT.PDF before it has a name); the drawing itself is left as it was.
source "$(dirname "$0")/lib.sh"

cp "$SCENARIOS/../../data/sample/SAMPLE.SCH" .
cp SAMPLE.SCH ORIGINAL.SCH
cat >"$WORK/print.replay" <<'STEPS'
key esc
key ctrl-p
screenshot said.png
key enter
key alt-x
type y
STEPS

# print_run [OPTION...] [-- ARG...]: the print script with the replay's
# options and the program's arguments.
print_run() {
    local options=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do options+=("$1"); shift; done
    RC=0
    "$REPLAY" "${options[@]}" "$WORK/print.replay" "$@" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" || RC=$?
}

pdf_pages() { pdfinfo "$1" 2>/dev/null | sed -n 's/^Pages: *//p'; }

# No print command: the PDF beside the drawing, its caption the drawing's name.
print_run -- SAMPLE
assert_exit 0
assert_eq "pages of SAMPLE.PDF" "1" "$(pdf_pages SAMPLE.PDF)"
assert_eq "caption" "SAMPLE.SCH" "$(pdftotext SAMPLE.PDF - | grep -o 'SAMPLE.SCH' | head -1)"
assert_eq "landscape A4" "841.89 x 595.28 pts (A4)" "$(pdfinfo SAMPLE.PDF | sed -n 's/^Page size: *//p')"
cmp -s SAMPLE.SCH ORIGINAL.SCH || fail "printing changed the drawing's file"
[ -s said.png ] || fail "no screenshot of the message"

# A command that takes the job gets the whole PDF on its standard input.
rm -f SAMPLE.PDF
print_run --print-command "tee printed.pdf" -- SAMPLE
assert_exit 0
assert_eq "pages the command got" "1" "$(pdf_pages printed.pdf)"
[ -e SAMPLE.PDF ] && fail "a print the command took was kept as SAMPLE.PDF too"

# A command that refuses it: the PDF kept beside the drawing.
print_run --print-command "sh -c 'cat >/dev/null; exit 1'" -- SAMPLE
assert_exit 0
assert_eq "pages kept after a refusal" "1" "$(pdf_pages SAMPLE.PDF)"
rm -f SAMPLE.PDF
print_run --print-command "/nonexistent/lp" -- SAMPLE
assert_exit 0
assert_eq "pages kept when the command cannot start" "1" "$(pdf_pages SAMPLE.PDF)"

# A drawing without a name yet.
print_run
assert_exit 0
assert_eq "pages of PRINT.PDF" "1" "$(pdf_pages PRINT.PDF)"

finish
