# Long host names through the program: a schematic named by its alias on the
# command line is loaded from the long-named file, its test point book is
# written beside it under the long name, and Alt-S with the offered alias
# saves back into the long-named file; no file of the alias's name appears
# and the other long-named schematic is left alone.
source "$(dirname "$0")/lib.sh"

write_schematic A.SCH 1 "128 98 72 198 122 1 1 12 1 0 0"
mv A.SCH "my amplifier.sch"
cp "my amplifier.sch" "my ample.sch"
ample=$(hex_bytes "my ample.sch")
{
    # The Draw menu closed, Special > Create: the book is the schematic's.
    printf 'click right 200 60\nclick left 290 20\nkey c\ntype TP1\nkey enter\n'
    for _ in 1 2 3 4 5 6 7 8; do printf 'key enter\n'; done
    printf 'key n\nkey esc\n'
    # A second rectangle, then Alt-S: 'Use "MY62CF~1.SCH" ?' yes, copy over it yes.
    printf 'click left 300 120\nmove 380 170\nclick right\nkey alt-s\nkey y\nkey y\nkey alt-x\nkey y\n'
} >script.rps
# "my ample.sch" sorts first, but each alias is its own name's: "my
# amplifier.sch" is MY62CF~1 whatever lies beside it.
run_replay_args script.rps MY62CF~1
assert_exit 0
assert_schematic "my amplifier.sch" 1 "128 98 72 198 122 1 1 12 1 0 0" "128 298 92 378 142 1 1 1 1 0 0"
[ "$(stat -c %s "my amplifier.tpd" 2>/dev/null)" = 211 ] || fail "no test point book beside my amplifier.sch"
assert_file_bytes "my ample.sch" "$ample"
assert_eq "files on the host" "my ample.sch|my amplifier.sch|my amplifier.tpd|script.rps" \
    "$(ls | grep -v '\.txt$' | LC_ALL=C sort | paste -sd '|')"

finish
