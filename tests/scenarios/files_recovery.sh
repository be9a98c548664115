# The recovery file and the host's close, through the replay's --recovery
# and its close step: a change is in the hidden recovery file a few seconds
# later and after Ctrl-Break; the next start asks whether to recover it, yes
# loads it marked as changed and a save takes the file away, no keeps it
# until a clean exit; the close ends at once with nothing unsaved (in the
# help page too), and with unsaved changes it names the drawing and goes on,
# discards or saves as answered. Without --recovery no file is written.
source "$(dirname "$0")/lib.sh"

AMP_REC="128 98 72 198 122 1 1 12 1 0 0"
SECOND="128 298 92 378 142 1 1 1 1 0 0"
write_schematic AMP.SCH 1 "$AMP_REC"
touch -d '1 hour ago' AMP.SCH
amp=$(hex_bytes AMP.SCH)
second_rectangle='click left 300 120\nmove 380 170\nclick right\n'
# run_recovering [ARG]: script.rps with recovery files kept, the program's
# argument after it.
run_recovering() {
    RC=0
    "$REPLAY" --recovery script.rps -- "$@" >"$WORK/stdout.txt" 2>"$WORK/stderr.txt" || RC=$?
}

# A change, three seconds, Ctrl-Break: the recovery file holds it.
printf "$second_rectangle"'idle 3000\nkey ctrl-break\nkey enter\n' >script.rps
run_replay_args script.rps AMP
assert_no_file .AMP.SCH.recovery
run_recovering AMP
assert_exit 0
assert_schematic .AMP.SCH.recovery 1 "$AMP_REC" "$SECOND"
assert_file_bytes AMP.SCH "$amp"
assert_eq "files the listing shows" "AMP.SCH" "$(ls | grep -v '\.rps$\|\.txt$' | paste -sd ' ')"

# No: the file stays through the run and goes at the clean exit.
printf 'screenshot question.png\nkey n\nkey alt-x\nkey y\n' >script.rps
run_recovering AMP
assert_exit 0
assert_eq "question" 4 "$(pixel question.png 320 90)"   # the question's red popup
assert_file_bytes AMP.SCH "$amp"
assert_no_file .AMP.SCH.recovery

# Yes: the recovered drawing, changed; the close names it and saves it.
printf "$second_rectangle"'idle 3000\nkey ctrl-break\nkey enter\n' >script.rps
run_recovering AMP
printf 'key y\nclose goon\nclose save\n' >script.rps
run_recovering AMP
assert_exit 0
assert_stderr_has "asked to save AMP.SCH before closing: go on"
assert_stderr_has "asked to save AMP.SCH before closing: save"
assert_schematic AMP.SCH 1 "$AMP_REC" "$SECOND"
assert_no_file .AMP.SCH.recovery

# Nothing unsaved: the close ends the program at once, in the help page.
printf 'key f1\nclose goon\n' >script.rps
run_recovering AMP
assert_exit 0
[ -s stderr.txt ] && fail "a close with nothing unsaved asked: $(cat stderr.txt)"

# Discard: the drawing stays as it was on the disk, no recovery file left.
printf "$second_rectangle"'idle 3000\nclose discard\n' >script.rps
run_recovering AMP
assert_exit 0
assert_stderr_has "asked to save AMP.SCH before closing: discard"
assert_schematic AMP.SCH 1 "$AMP_REC" "$SECOND"
assert_eq "hidden files left" "" "$(ls -A | grep '^\.' | paste -sd ' ')"

# The unnamed drawing: a save at the close asks for a name with the
# program's own prompt.
printf 'click right 200 60\n'"$second_rectangle"'close save\ntype NEWNAME\nkey enter\n' >script.rps
run_recovering
assert_exit 0
assert_stderr_has "asked to save the unnamed drawing before closing: save"
assert_schematic NEWNAME.SCH 1 "$SECOND"

finish
