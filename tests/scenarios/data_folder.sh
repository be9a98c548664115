# The data folder (--append, the PC's APPEND path): a schematic that drive C:
# lacks is loaded from it, a name C: holds shadows it, and saving that name
# writes drive C: and leaves the data folder as it was.
source "$(dirname "$0")/lib.sh"

for adapter in vga cga; do
    if [ "$adapter" = vga ]; then c=12; else c=1; fi
    rm -rf ./*.SCH DATA
    mkdir DATA
    # DATA/AMP.SCH: a rectangle (100,100)-(200,150) on screen; SHAD.SCH on
    # C: a line (300,100)-(400,150) and in DATA a circle that must not show.
    write_schematic DATA/AMP.SCH 1 "128 98 72 198 122 1 1 $c 1 0 0"
    write_schematic SHAD.SCH 1 "132 298 72 398 122 1 1 $c 0 0 0"
    write_schematic DATA/shad.sch 1 "130 318 42 0 0 1 1 $c 1 0 30"
    data_before=$(cat DATA/* | od -An -tx1)
    cat >script.rps <<SCRIPT
adapter $adapter
key esc
key alt-l
type amp
key enter
screenshot amp.png
key alt-l
key n
type shad
key enter
screenshot shad.png
key alt-s
key n
type amp
key enter
key alt-x
key y
SCRIPT
    run_replay script.rps --append DATA
    assert_exit 0
    assert_pixels amp.png 100,100=$c 200,150=$c 150,125=0
    assert_pixels shad.png 300,100=$c 400,150=$c 100,100=0 290,70=0 350,70=0
    assert_eq "$adapter: colour-$c pixels of the data folder's circle" 0 "$(count_colour shad.png $c 280 50 360 90)"
    # Saving AMP does not ask to copy over the data folder's file, which
    # stays: the save makes the user's own AMP.SCH on drive C:.
    assert_schematic AMP.SCH 1 "132 298 72 398 122 1 1 $c 0 0 0"
    assert_eq "$adapter: data folder unchanged" "$data_before" "$(cat DATA/* | od -An -tx1)"
done

finish
