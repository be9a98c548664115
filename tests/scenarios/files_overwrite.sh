# Saving over an existing schematic asks "File EXISTS, copy over it?": N and
# Esc keep the old file byte for byte, Y replaces it, and other keys are not
# an answer. Each run starts a fresh drawing, so the file shows which save
# wrote it.
source "$(dirname "$0")/lib.sh"

# draw_and_save X1 Y1 X2 Y2 ANSWER...: in the display class $adapter, a
# rectangle, then Alt-S "ovr"
# and the answer keys to the question, if any; then leave.
draw_and_save() {
    {
        printf 'adapter %s\nclick right 200 60\n' "$adapter"
        printf 'click left %s %s\nmove %s %s\nclick right\n' "$1" "$2" "$3" "$4"
        shift 4
        printf 'key alt-s\ntype ovr\nkey enter\n'
        for answer in "$@"; do printf 'key %s\n' "$answer"; done
        printf 'key alt-x\nkey y\n'
    } >script.rps
    run_replay script.rps
    assert_exit 0
}

for adapter in vga cga; do
    rm -f ./*.SCH
    draw_and_save 40 120 100 160
    assert_schematic OVR.SCH 1 "128 38 92 98 132 1 1 1 1 0 0"
    first=$(hex_bytes OVR.SCH)

    # Declined twice, with N and with Esc (the second save of the same run
    # asks again).
    {
        printf 'adapter %s\nclick right 200 60\nclick left 300 120\nmove 380 170\nclick right\n' "$adapter"
        printf 'key alt-s\ntype ovr\nkey enter\nscreenshot question.png\nkey n\n'
        printf 'key alt-s\ntype ovr\nkey enter\nkey esc\nkey alt-x\nkey y\n'
    } >script.rps
    run_replay script.rps
    assert_exit 0
    assert_file_bytes OVR.SCH "$first"
    # The question's popup, work area from (195,88): frame style 6, dotted
    # rectangles one and three pixels outside with a black one between, the
    # work area filled red in 16-colour mode, the question written inside.
    if [ "$adapter" = vga ]; then f=15 text=14 fill=4; else f=1 text=1 fill=0; fi
    for x in 192 194; do
        lit=$(count_colour question.png $f $x 87 $x 99)
        [ "$lit" -gt 3 ] && [ "$lit" -lt 13 ] || fail "$adapter: column $x of the frame is not dotted ($lit lit)"
    done
    assert_eq "$adapter: frame pixels in the black column 193" 0 "$(count_colour question.png $f 193 87 193 99)"
    assert_pixels question.png 196,97=$fill 196,89=$fill
    [ "$(count_colour question.png $text 195 88 420 98)" -gt 50 ] || fail "$adapter: no question text"

    # Accepted: "x" is no answer, "y" is; the file now holds this run's
    # rectangle alone.
    draw_and_save 300 120 380 170 x y
    assert_schematic OVR.SCH 1 "128 298 92 378 142 1 1 1 1 0 0"
done

finish
