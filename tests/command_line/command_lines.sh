#!/usr/bin/env bash
# The three programs' command lines, read by one reader: --help and
# --version print and exit 0 (the window's without a display and without
# opening one), --opt=value is --opt value, -- ends the options, and a wrong
# command line is named by the program and exits 2.
#
# usage: bash command_lines.sh TELMOX TELMOX-REPLAY TELMOX-EXPORT SAMPLE.SCH
set -u
telmox=$(realpath "$1"); replay=$(realpath "$2"); export_=$(realpath "$3"); sample=$(realpath "$4")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
printf 'click right 200 60\nkey alt-x\nkey y\n' >quit.rps
cp quit.rps ./-quit.rps
cp "$sample" SAMPLE.SCH

# program | arguments (one per line, as a here-string) | exit code | text on stdout or stderr
check() {
    local name=$1 code=$2 want=$3; shift 3
    local rc=0
    env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER SDL_AUDIODRIVER=dummy XDG_RUNTIME_DIR="$work" \
        timeout 20 "$@" </dev/null >out.txt 2>err.txt || rc=$?
    if [ "$rc" != "$code" ] || { [ -n "$want" ] && ! grep -qF -- "$want" out.txt err.txt; }; then
        echo "FAIL: $name: exit $rc (want $code), want \"$want\" in:"; cat out.txt err.txt | head -5
        failures=$((failures + 1))
    fi
}

for p in "$telmox" "$replay" "$export_"; do
    n=$(basename "$p")
    check "$n --help" 0 "usage: $n" "$p" --help
    check "$n -h" 0 "usage: $n" "$p" -h
    check "$n --version" 0 "$n 2.0" "$p" --version
    check "$n unknown option" 2 "$n: unknown or ambiguous option --frobnicate" "$p" --frobnicate
    check "$n --help=x" 2 "$n: --help takes no value" "$p" --help=x
    check "$n usage hint" 2 "Try '$n --help'" "$p" --frobnicate
done

# The window's own: --help does not go looking for "--help.SCH".
[ ! -e ./--help.SCH ] || { echo "FAIL: telmox --help made a file"; failures=$((failures + 1)); }

# The replay: --opt=value and --opt value alike, "--" before the script, the
# program's arguments after it, the script from standard input, missing values.
check "replay --printer=FILE" 0 "" "$replay" --printer=out1.prn quit.rps
check "replay --printer FILE" 0 "" "$replay" --printer out2.prn quit.rps
check "replay -- SCRIPT" 0 "" "$replay" -- -quit.rps
check "replay SCRIPT -- NAME" 0 "" "$replay" quit.rps -- SAMPLE
check "replay SCRIPT NAME" 2 "telmox-replay: unexpected SAMPLE after the script" "$replay" quit.rps SAMPLE
check "replay no script" 2 "telmox-replay: no script given" "$replay"
check "replay missing value" 2 "telmox-replay: --final-screenshot needs a value" "$replay" --final-screenshot
check "replay option after script" 2 "telmox-replay: unexpected --printer" "$replay" quit.rps --printer x
rc=0; "$replay" --final-screenshot=shot.png - <quit.rps >out.txt 2>&1 || rc=$?
[ $rc -eq 0 ] && [ -s shot.png ] || { echo "FAIL: replay - (stdin): exit $rc"; cat out.txt; failures=$((failures + 1)); }

# The export tool: options anywhere, either value form, "--" before a file
# whose name starts with a dash, value checks as usage errors.
cp SAMPLE.SCH ./-odd.SCH
check "export --size=64" 0 "" "$export_" --size=64 SAMPLE.SCH t1.png
check "export --size 64 after files" 0 "" "$export_" SAMPLE.SCH t2.png --size 64
check "export -- -odd.SCH" 0 "" "$export_" --format=svg -- -odd.SCH odd.svg
check "export --colours=paper --format pdf" 0 "" "$export_" --colours=paper --format pdf SAMPLE.SCH p.pdf
check "export bad --size" 2 "telmox-export: --size needs a whole number 1..4096" "$export_" --size=0 SAMPLE.SCH t3.png
check "export bad --format" 2 "telmox-export: --format needs png, svg, pdf, csv, tpd, prt, net, cir, bom or erc" "$export_" --format gif SAMPLE.SCH x
check "export missing value" 2 "telmox-export: --view needs a value" "$export_" SAMPLE.SCH x.png --view
check "export one file" 2 "telmox-export: needs an INPUT and an OUTPUT file" "$export_" SAMPLE.SCH
check "export abbreviation" 0 "" "$export_" --forc SAMPLE.SCH t1.png
[ -s t1.png ] && [ -s t2.png ] && [ -s odd.svg ] && [ -s p.pdf ] || { echo "FAIL: an export wrote nothing"; failures=$((failures + 1)); }

[ $failures -eq 0 ] && echo "PASS: command lines" && exit 0
exit 1
