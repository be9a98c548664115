# The screen at start-up, before any input: the frame and title band, the
# menu bar with "DRAW" highlighted, and the Draw menu that opens at once with
# its icons, samples, highlight box and markers where its geometry puts them.
# The 16-colour mode uses its colour set; the two-colour mode draws the same
# figures in colour 1.
source "$(dirname "$0")/lib.sh"

for adapter in vga cga; do
    if [ "$adapter" = vga ]; then
        outer=14 inner=7 band=8 title=3 high=15 normal=7
        frame=14 icon=7 sample=9 thick=11 marker=15 box=10
    else
        outer=1 inner=1 band=1 title=0 high=1 normal=1
        frame=1 icon=1 sample=1 thick=1 marker=1 box=1
    fi
    printf 'adapter %s\nscreenshot %s.png\nclick right 200 60\nkey alt-x\nkey y\n' \
        "$adapter" "$adapter" >script.rps
    run_replay script.rps
    assert_exit 0
    png=$adapter.png

    # Frame: outer and inner rectangles, the separators (x 500 is right of
    # the menu), the title band around its text.
    assert_pixels "$png" \
        0,100=$outer 639,100=$outer 320,0=$outer 320,199=$outer \
        1,100=$inner 638,100=$inner 320,198=$inner 500,17=$inner 500,27=$inner \
        5,5=$band 630,15=$band 500,18=0 500,28=0
    [ "$(count_colour "$png" "$title" 2 2 637 16)" -gt 50 ] || fail "$adapter: no title text in colour $title"

    # Menu bar: "DRAW" at x 128..159 in capitals (the top glyph row 19 of
    # "RAW" is lit, which lower case would leave empty) and in the highlight
    # colour; "Help" at x 16..47 in the normal one.
    [ "$(count_colour "$png" "$high" 136 19 159 19)" -gt 5 ] || fail "$adapter: DRAW is not drawn in capitals"
    [ "$(count_colour "$png" "$high" 128 19 159 24)" -gt 40 ] || fail "$adapter: DRAW is not in colour $high"
    [ "$(count_colour "$png" "$normal" 16 19 47 24)" -gt 30 ] || fail "$adapter: Help is not in colour $normal"
    if [ "$adapter" = vga ]; then
        assert_eq "normal-colour pixels of DRAW" 0 "$(count_colour "$png" 7 128 19 159 24)"
        assert_eq "highlight pixels of Help" 0 "$(count_colour "$png" 15 16 19 47 24)"
    fi

    # The Draw menu popup, work area (90,28)-(400,105): frame style 5 is a
    # rectangle one and one three pixels outside in the frame colour with a
    # black one between them.
    assert_pixels "$png" \
        87,60=$frame 88,60=0 89,60=$frame 90,60=0 401,60=$frame 402,60=0 403,60=$frame 404,60=0 \
        200,25=$frame 200,26=0 200,27=$frame 200,106=$frame 200,107=0 200,108=$frame 200,109=0
    # Rectangle icon (141,32)-(151,42) inside the highlight box (139,30)-(153,44).
    assert_pixels "$png" \
        141,32=$icon 151,32=$icon 141,42=$icon 151,42=$icon 146,32=$icon 141,37=$icon \
        146,37=0 140,37=0 139,30=$box
    lit=$(( $(count_colour "$png" "$box" 139 30 153 30) + $(count_colour "$png" "$box" 139 44 153 44) +
        $(count_colour "$png" "$box" 139 31 139 43) + $(count_colour "$png" "$box" 153 31 153 43) ))
    [ "$lit" -gt 10 ] && [ "$lit" -lt 56 ] ||
        fail "$adapter: the highlight box is not a dotted outline ($lit lit pixels of 56)"
    if [ "$adapter" = vga ]; then
        assert_eq "colour-10 pixels outside the highlight box" "$lit" "$(count_colour "$png" 10 0 0 639 199)"
    fi

    # Style samples x 110..390: solid at y 63, dotted, centre and dashed at
    # 67, 71, 75, each starting with a lit pixel and each with its own pattern.
    assert_eq "$adapter: solid sample" 281 "$(count_colour "$png" "$sample" 110 63 390 63)"
    assert_pixels "$png" 109,63=0 391,63=0 110,67=$sample 110,71=$sample 110,75=$sample
    patterns=""
    for y in 67 71 75; do
        lit=$(count_colour "$png" "$sample" 110 $y 390 $y)
        [ "$lit" -gt 100 ] && [ "$lit" -lt 281 ] || fail "$adapter: style sample at y $y has $lit lit pixels"
        patterns="$patterns $(pixel_row "$png" $y 110 150)"
    done
    assert_eq "$adapter: distinct style patterns" 3 "$(printf '%s\n' $patterns | sort -u | wc -l)"
    # Thickness samples: thin at y 95, thick over rows 98..100.
    for y in 95 98 99 100; do
        assert_eq "$adapter: thickness sample row $y" 281 "$(count_colour "$png" "$thick" 110 $y 390 $y)"
    done
    assert_eq "$adapter: rows beside the thick sample" 0 \
        "$(( $(count_colour "$png" "$thick" 110 97 390 97) + $(count_colour "$png" "$thick" 110 101 390 101) ))"
    # Markers: circles of radius 3 (vertical radius 1) at (95,63) and (95,95).
    assert_pixels "$png" \
        92,63=$marker 98,63=$marker 95,62=$marker 95,64=$marker 95,63=0 \
        92,95=$marker 98,95=$marker 95,94=$marker 95,96=$marker 95,95=0

    # Below the menu the drawing area is empty.
    assert_eq "$adapter: black drawing area below the menu" $((636 * 88)) \
        "$(count_colour "$png" 0 2 110 637 197)"
done

finish
