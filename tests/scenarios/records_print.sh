# Printing the record books in both display classes: the printer first off
# line (the prompt comes back after a key), then ready; the schematic name
# is asked once the printer is ready; both reports go to the print file,
# checked against the text written out here, one after the other. Esc at
# the prompt of a printer that stays busy gives the print up.
source "$(dirname "$0")/lib.sh"

# Two test points and two parts, written as the program writes them.
python3 - <<'PY'
def record(size, fields):
    b = bytearray(b" " * size)
    for at, text in fields:
        b[at] = len(text)
        b[at + 1:at + 1 + len(text)] = text.encode()
    return bytes(b)

tp = [0, 21, 42, 63, 84, 105, 126, 147, 168]
with open("AMP.TPD", "wb") as f:
    f.write(record(211, zip(tp, ["TP1", "5.0 V", "0", "2 mA", "4k7", "square", "10 Vpp", "1 kHz", "at R4"])))
    f.write(record(211, zip(tp, ["TP2", "12 V"] + [""] * 7)))
with open("AMP.PRT", "wb") as f:
    f.write(record(65, [(2, "R1"), (23, "CRCW0805"), (44, "4k7")]))
    f.write(record(65, [(2, "C2"), (23, "GRM188"), (44, "100n")]))
PY

expected() {
    local rule="----------------------------------------------------------------------"
    rule=${rule//-/=}
    printf '\r\n               Telmox V2.0\r\nFILE: amp\r\n%s\r\n' \
        "--------------------------------------------------------------------"
    printf 'Test Point Identification: TP1\r\nDC Voltage:                5.0 V\r\n'
    printf 'AC Voltage:                0\r\nCurrent:                   2 mA\r\n'
    printf 'Resistance:                4k7\r\nWave Shape:                square\r\n'
    printf 'Peak to Peak:              10 Vpp\r\nFrequency:                 1 kHz\r\n'
    printf 'NOTES:                     at R4\r\n%s\r\n' "$rule"
    printf 'Test Point Identification: TP2\r\nDC Voltage:                12 V\r\n'
    printf 'AC Voltage:                \r\nCurrent:                   \r\n'
    printf 'Resistance:                \r\nWave Shape:                \r\n'
    printf 'Peak to Peak:              \r\nFrequency:                 \r\n'
    printf 'NOTES:                     \r\n%s\r\n\f' "$rule"
    printf '\r\n               Telmox V2.0\r\nFILE: amp\r\n%s\r\n' \
        "--------------------------------------------------------------------"
    printf 'Part ID:          R1\r\nPart Number:      CRCW0805\r\nValue:            4k7\r\n%s\r\n' "$rule"
    printf 'Part ID:          C2\r\nPart Number:      GRM188\r\nValue:            100n\r\n%s\r\n\f' "$rule"
}
expected >expected.prn

for adapter in vga cga; do
    rm -f LPT1.PRN ./*.png
    if [ "$adapter" = vga ]; then text=4 fill=14 menufill=6; else text=1 fill=0 menufill=1; fi
    {
        printf 'adapter %s\nclick right 200 60\nclick left 290 20\nprinter offline\n' "$adapter"
        printf 'key p\nscreenshot prompt.png\nkey x\nscreenshot again.png\n'
        printf 'printer ready\nkey x\nscreenshot name.png\ntype amp\nkey enter\n'
        printf 'key i\nkey x\n'
        printf 'printer busy\nkey p\nkey esc\n'
        printf 'key esc\nkey alt-x\nkey y\n'
    } >script.rps
    run_replay script.rps
    assert_exit 0
    assert_file_bytes LPT1.PRN "$(hex_bytes expected.prn)"

    # The prompt's window from (220, 110), its text at (1, 1); shown again
    # after the key while the printer is off line; gone for the name prompt,
    # which leaves the menu's fill there.
    for png in prompt.png again.png; do
        assert_pixels "$png" 222,119=$fill
        [ "$(count_colour "$png" $text 221 111 436 118)" -gt 50 ] || fail "$adapter: $png: no prompt text"
    done
    assert_pixels name.png 222,119=$menufill
done

finish
