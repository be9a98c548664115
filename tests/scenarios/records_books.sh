# The Special menu's record books in both display classes: a test point book
# created, two test points added, one viewed and its DC voltage corrected; a
# parts list made the same way with a search and an edit of a value; Esc in
# the fifth field writing nothing; create on an existing book answered N and
# Y. Every book is checked byte for byte against records written out here.
source "$(dirname "$0")/lib.sh"

# record_hex SIZE OFFSET=TEXT...: a record of SIZE spaces with each TEXT's
# length byte and characters at OFFSET, as lower-case hex.
record_hex() {
    python3 - "$@" <<'PY'
import sys
b = bytearray(b" " * int(sys.argv[1]))
for arg in sys.argv[2:]:
    at, text = arg.split("=", 1)
    at = int(at)
    b[at] = len(text)
    b[at + 1:at + 1 + len(text)] = text.encode()
print(b.hex())
PY
}

# test_point ID DC AC CURRENT RESISTANCE WAVE PEAK FREQUENCY NOTE
test_point() {
    local offsets=(0 21 42 63 84 105 126 147 168) args=() i=0
    for text in "$@"; do args+=("${offsets[$i]}=$text"); i=$((i + 1)); done
    record_hex 211 "${args[@]}"
}

# type_fields TEXT...: each text typed and entered (an empty one entered only).
type_fields() {
    for text in "$@"; do
        [ -n "$text" ] && printf 'type %s\n' "$text"
        printf 'key enter\n'
    done
}

# The menu opened from the menu bar after the Draw menu is closed.
open_special() { printf 'adapter %s\nclick right 200 60\nclick left 290 20\n' "$adapter"; }
leave() { printf 'key esc\nkey alt-x\nkey y\n'; }

TP1=(TP1 "5.0 V" "0.1 V" "2 mA" "4k7" square "10 Vpp" "1 kHz" "at R4")
TP2=(tp2 "12.00 V" "" "" "" "" "" "" "")

for adapter in vga cga; do
    rm -f ./*.TPD ./*.PRT ./*.png
    if [ "$adapter" = vga ]; then menufill=6 label=3 value=15 tick=15 column=4; else menufill=1 label=0 value=0 tick=1 column=0; fi

    # Created (the name is asked, as there is no schematic yet), two test
    # points, the second found by its ID in lower case and its DC voltage
    # corrected to a shorter text.
    {
        open_special
        printf 'screenshot menu.png\nkey c\ntype amp\nkey enter\n'
        type_fields "${TP1[@]}"
        printf 'key y\n'
        type_fields "${TP2[@]}"
        printf 'key n\nkey v\ntype TP2\nkey enter\nscreenshot view.png\nkey e\nkey down\nscreenshot edit.png\n'
        printf 'key enter\ntype 9 V\nkey enter\nkey end\nkey n\n'
        leave
    } >script.rps
    run_replay script.rps
    assert_exit 0
    corrected=$(test_point "${TP2[@]}")
    # "9 V" over "12.00 V": the length says 3, "00 V" stays behind it.
    corrected=${corrected:0:42}03392056${corrected:50}
    assert_file_bytes AMP.TPD "$(test_point "${TP1[@]}")$corrected"

    # The menu's window, filled behind its text; the form's labels and the
    # value found; the edit marker's tick on the DC row (19 + 24 + 69 = 112).
    assert_pixels menu.png 410,115=$menufill
    [ "$(count_colour view.png $label 229 84 372 91)" -gt 30 ] || fail "$adapter: no label on the form"
    [ "$(count_colour view.png $value 376 93 470 100)" -gt 10 ] || fail "$adapter: no DC voltage shown"
    assert_pixels edit.png 217,97=$tick 217,88=$column

    # Esc in the fifth field of a new test point writes nothing.
    before=$(hex_bytes AMP.TPD)
    {
        open_special
        printf 'key a\ntype amp\nkey enter\n'
        type_fields a b c d
        printf 'type e\nkey esc\nkey n\n'
        leave
    } >script.rps
    run_replay script.rps
    assert_exit 0
    assert_file_bytes AMP.TPD "$before"

    # Create on the existing book: N leaves it and asks for no test point;
    # Y empties it before the one new test point.
    {
        open_special
        printf 'key c\ntype amp\nkey enter\nscreenshot exists.png\nkey n\n'
        printf 'key c\nkey y\n'
        type_fields "${TP1[@]}"
        printf 'key n\n'
        leave
    } >script.rps
    run_replay script.rps
    assert_exit 0
    assert_file_bytes AMP.TPD "$(test_point "${TP1[@]}")"
    if [ "$adapter" = vga ]; then strip=4; else strip=0; fi
    assert_pixels exists.png 400,35=$strip

    # A parts list: two parts, the second searched for and its value edited
    # (Up from the part ID wraps to the value row).
    {
        open_special
        printf 'key r\ntype amp\nkey enter\n'
        type_fields R1 CRCW0805-4K7 4k7
        printf 'key y\n'
        type_fields C2 GRM188 100n
        printf 'key n\nkey s\ntype c2\nkey enter\nkey e\nkey up\nkey enter\ntype 220n\nkey enter\nkey end\nkey n\n'
        leave
    } >script.rps
    run_replay script.rps
    assert_exit 0
    assert_file_bytes AMP.PRT "$(record_hex 65 2=R1 23=CRCW0805-4K7 44=4k7)$(record_hex 65 2=C2 23=GRM188 44=220n)"
done

finish
