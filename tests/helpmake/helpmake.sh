# The help maker: the record it writes from a text, the texts it refuses
# (a line over 75 characters, more than 19 lines, a character that is not
# printable ASCII) without leaving a file, and the help file the build made
# from data/help.txt.
#   bash helpmake.sh PATH-TO-telmox-helpmake PATH-TO-the-built-TELMOX20.HLP
set -u
MAKER=$(realpath "$1")
BUILT=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
FAILURES=0
fail() {
    echo "FAIL: $*" >&2
    FAILURES=$((FAILURES + 1))
}
hex() { od -An -v -tx1 "$1" | tr -d ' \n'; }
blanks() { printf '20%.0s' $(seq "$1"); }

# Two lines, the second with a carriage return before its end.
printf 'Hello\nA b\r\n' >two.txt
"$MAKER" two.txt two.hlp || fail "a two-line text was refused"
expected="0200 05$(printf 'Hello' | od -An -tx1 | tr -d ' \n')$(blanks 70) 03$(printf 'A b' | od -An -tx1 | tr -d ' \n')$(blanks 72)"
for _ in $(seq 38); do expected="$expected 00$(blanks 75)"; done
[ "$(hex two.hlp)" = "$(echo "$expected" | tr -d ' ')" ] || fail "two.hlp holds other bytes: $(hex two.hlp | head -c 200)"

# The largest text that fits: 19 lines of 75 characters.
line75=$(printf 'x%.0s' $(seq 75))
for _ in $(seq 19); do echo "$line75"; done >full.txt
"$MAKER" full.txt full.hlp || fail "19 lines of 75 characters were refused"
[ "$(stat -c %s full.hlp 2>/dev/null)" = 3042 ] || fail "full.hlp is not 3042 bytes"
[ "$(od -An -tu2 -N2 full.hlp | tr -d ' ')" = 19 ] || fail "full.hlp does not count 19 lines"

# refused NAME REASON: the maker fails on NAME.txt, says REASON and writes nothing.
refused() {
    if "$MAKER" "$1.txt" "$1.hlp" 2>"$1.err"; then fail "$1.txt was accepted"; fi
    grep -qF -- "$2" "$1.err" || fail "$1.txt: no '$2' in: $(cat "$1.err")"
    [ ! -e "$1.hlp" ] && [ ! -e "$1.hlp.tmp" ] || fail "$1.txt left a file"
}
{ echo "fine"; echo "${line75}y"; } >long.txt
refused long "line 2 has 76 characters"
{ cat full.txt; echo "one more"; } >many.txt
refused many "20 lines"
printf 'a\tb\n' >tab.txt
refused tab "line 1 holds a character that is not printable ASCII"
refused missing "cannot be read"

# The help file of the build: one record, a line count no larger than 19.
[ "$(stat -c %s "$BUILT" 2>/dev/null)" = 3042 ] || fail "the built $BUILT is not 3042 bytes"
count=$(od -An -tu2 -N2 "$BUILT" | tr -d ' ')
[ "${count:-0}" -ge 1 ] && [ "${count:-0}" -le 19 ] || fail "the built help file counts '$count' lines"

# It names every key of the editor, the menus and the mouse's answers, and
# says how an erase by a right click is taken back.
for word in Esc Arrows F1 F2 F3 F5 F6 F7 F8 Alt-S Alt-L Alt-R Alt-X Alt-P Alt-M Alt-C Alt-T Alt-V Alt-H \
    Ctrl-Left Ctrl-Right Ctrl-End Alt-minus Ctrl-Z Ctrl-Y Ctrl-G Alt-Enter Draw Color File Special Options \
    "[Y/N] question left click is yes, right is no" "Ctrl-End or Ctrl-Z"; do
    grep -aqF -- "$word" "$BUILT" || fail "the built help file does not mention '$word'"
done

if [ "$FAILURES" -ne 0 ]; then exit 1; fi
exit 0
