# A filled box drawn with a colour and a fill pattern chosen in the Color
# menu. The filled box tool is chosen in the Draw menu at start; the Color
# menu is opened from the menu bar (screen x 178..234), red (colour 4, swatch
# screen x 231..239 on row y 30..38) and the horizontal stripes (pattern 2,
# screen x 211..223 on the top pattern row, y 55..63) are clicked, and a
# right click inside the menu closes it. The two-colour mode has no red: its
# swatch is hatched and the click on it keeps colour 1.
source "$(dirname "$0")/lib.sh"

for adapter in vga cga; do
    if [ "$adapter" = vga ]; then c=4; else c=1; fi
    cat >script.rps <<SCRIPT
adapter $adapter
click left 196 37
click right 200 60
click left 200 23
click left 233 34
click left 216 59
screenshot menu.png
click right 200 80
click left 300 120
move 380 170
click right
screenshot box.png
key alt-s
type $adapter
key enter
key alt-x
key y
SCRIPT
    run_replay script.rps
    assert_exit 0

    # The menu's samples follow the choice: the colour sample (105,42)-(113,50)
    # and the fill sample (105,69)-(117,79), stripes in the current colour.
    assert_pixels menu.png 109,46=$c 111,72=$c 111,73=$c 111,74=0 111,75=0

    # The box (300,120)-(380,170): its outline in the chosen colour, and
    # inside it the stripes, lined up with the screen: rows with y mod 4 of
    # 0 or 1 lit, the others black.
    assert_pixels box.png 300,150=$c 380,150=$c 340,120=$c 340,170=$c \
        340,124=$c 340,125=$c 340,126=0 340,127=0 340,168=$c 340,169=$c 301,122=0 379,167=0 \
        299,150=0 381,150=0
    assert_eq "$adapter: striped pixels inside the box" $((25 * 79)) "$(count_colour box.png $c 301 121 379 169)"
    assert_eq "$adapter: black pixels inside the box" $((24 * 79)) "$(count_colour box.png 0 301 121 379 169)"

    # The record keeps the colour and the pattern.
    assert_schematic "${adapter^^}.SCH" 1 "129 298 92 378 142 1 1 $c 2 0 0"
done

finish
