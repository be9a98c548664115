# The starter library: every data/library/NAME.replay, run on an empty drive
# C:, makes exactly the NAME.LIB shipped beside it, so the symbols and their
# sources never drift apart; and the whole set, placed from the data folder
# on one page, draws where the sheet script puts it.
source "$(dirname "$0")/lib.sh"
LIBRARY="$SCENARIOS/../../data/library"

count=0
for script in "$LIBRARY"/*.replay; do
    name=$(basename "$script" .replay)
    [ "$name" = sheet ] && continue
    upper=$(echo "$name" | tr a-z A-Z)
    rm -f ./*.LIB
    run_replay "$script"
    assert_exit 0
    if [ ! -f "$upper.LIB" ]; then
        fail "$name.replay saved no $upper.LIB"
    elif ! cmp -s "$upper.LIB" "$LIBRARY/$upper.LIB"; then
        fail "$name.replay makes a $upper.LIB that differs from the shipped one (run scripts/make-starter-library.sh)"
    fi
    count=$((count + 1))
done
[ "$count" -ge 24 ] || fail "only $count starter symbols"

# The sheet: each symbol is loaded through the data folder and placed; a
# white pixel of each of a few, where the sheet puts them.
rm -f ./*.LIB
run_replay "$LIBRARY/sheet.replay" --append "$LIBRARY"
assert_exit 0
assert_pixels sheet.png 30,53=15 25,84=15 235,55=15
assert_eq "white pixels of the placed symbols" "$(count_colour "$SCENARIOS/../../docs/starter-library.png" 15 2 28 637 197)" \
    "$(count_colour sheet.png 15 2 28 637 197)"

finish
