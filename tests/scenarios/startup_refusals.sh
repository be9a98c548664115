# Start-up refusals: a missing adapter or mouse driver prints its own text and
# ends with 0; too little memory and graphics kernel failures show the exit
# report, wait for a key and end with 0. None of them writes a file.
source "$(dirname "$0")/lib.sh"

# Only the script, the captured output and the screenshots may be in drive C:.
assert_nothing_written() {
    local extra
    extra=$(ls "$WORK" | grep -vxE 'script\.rps|stdout\.txt|stderr\.txt|.*\.png' || true)
    assert_eq "files written by the program" "" "$extra"
}

# No adapter the program knows: two red lines in text mode after an empty one.
printf 'adapter none\n' >script.rps
run_replay script.rps --final-screenshot refusal.png
assert_exit 0
assert_output_line "<<< Error >>>: Need one of the following Graphics Cards to run:"
assert_output_line "CGA, MCGA, EGA, EGA64, ATT400, or VGA!"
# Row 0 stays empty, the text is red (colour 4) on rows 1 and 2 (pixel rows 8..23).
assert_eq "black pixels on text row 0" $((640 * 8)) "$(count_colour refusal.png 0 0 0 639 7)"
red=$(count_colour refusal.png 4 0 8 639 23)
[ "$red" -gt 100 ] || fail "the refusal text is not red: $red pixels of colour 4 on text rows 1-2"
assert_eq "red and black pixels on rows 1-2" $((640 * 16)) $((red + $(count_colour refusal.png 0 0 8 639 23)))
assert_nothing_written

# No mouse driver: the framed message.
printf 'mouse none\n' >script.rps
run_replay script.rps
assert_exit 0
hyphens=$(printf '%062d' 0 | tr 0 -)
assert_output_line "$hyphens"
assert_output_line "-->  Mouse driver is NOT installed, please reboot and      <--"
assert_output_line "-->  install mouse driver.                                 <--"
assert_eq "lines of hyphens" 2 "$(sed 's/[[:space:]]*$//' stdout.txt | grep -cxF -- "$hyphens")"
assert_output_lacks "Graphics Cards"
assert_nothing_written

# The mouse is tested before the adapter.
printf 'mouse none\nadapter none\n' >script.rps
run_replay script.rps
assert_exit 0
assert_output_has "Mouse driver is NOT installed"
assert_output_lacks "Graphics Cards"

# Fatal stops: the exit report names the code and its cause and waits for a
# key. Memory is measured only after the screen frame is drawn, so the Draw
# menu that opens at start has to be closed (right click inside it) first;
# the kernel failures stop before the menu exists, and the click then goes to
# the report's key wait, which ignores the mouse.
while IFS='|' read -r setup code cause; do
    printf '%s\nclick right 200 60\nscreenshot report.png\nkey enter\n' "$setup" >script.rps
    rm -f report.png
    run_replay script.rps
    assert_exit 0
    assert_output_has "Error #$code, program terminated: "
    assert_output_has "$cause"
    assert_nothing_written
    # Report frame in yellow (14) from cell column 10, row 5 (1-based), the
    # text in cyan (3) from column 15 of row 6.
    yellow=$(count_colour report.png 14 72 32 79 39)
    [ "$yellow" -gt 0 ] || fail "$setup: no yellow frame corner in the exit report"
    cyan=$(count_colour report.png 3 112 40 159 47)
    [ "$cyan" -gt 0 ] || fail "$setup: no cyan text at column 15 of row 6"
done <<'CASES'
memory 64000|128|Memory Error!
fail register|16|BGI graphics Error!
fail init|32|Graphics Card Error!
CASES

# 64028 bytes leave room for one record: the program starts.
printf 'memory 64028\nclick right 200 60\nkey alt-x\nkey y\n' >script.rps
run_replay script.rps
assert_exit 0
assert_output_lacks "Error #"

finish
