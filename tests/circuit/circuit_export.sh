#!/usr/bin/env bash
# Drawings made in the editor (the replay places the starter library's parts
# and draws the wires and labels: divider.rps, amp.rps) read back as
# circuits by telmox-export, and the files checked by the tools that read
# them:
#   circuit_export.sh REPLAY EXPORT LIBRARY files     the netlist, the bill of
#       materials and the check of each drawing
#   circuit_export.sh REPLAY EXPORT LIBRARY ngspice   ngspice -b runs the decks:
#       the divider's middle node at half the battery, the stage at an
#       operating point; skipped (77) without ngspice
set -u
replay=$(realpath "$1")
export_tool=$(realpath "$2")
library=$(realpath "$3")
mode=$4
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

if [ "$mode" = ngspice ] && ! command -v ngspice >/dev/null; then
    echo "ngspice is not installed: skipped"
    exit 77
fi
for drawing in divider amp; do
    "$replay" --append "$library" "$here/$drawing.rps" >/dev/null 2>&1 || fail "$drawing.rps did not run"
done
[ -f DIVIDER.SCH ] && [ -f AMP.SCH ] || { echo "FAIL: the drawings were not saved"; exit 1; }
# The libraries as the data folder holds them.
export TELMOX_APPEND=$library

# The voltage of node $2 in ngspice's batch output $1.
node_voltage() { awk -v n="$2" 'tolower($1) == tolower(n) && NF == 2 { print $2 }' "$1"; }
# Whether $1 <= $2 <= $3.
between() { awk -v lo="$1" -v v="$2" -v hi="$3" 'BEGIN { exit !(v != "" && lo + 0 <= v + 0 && v + 0 <= hi + 0) }'; }

if [ "$mode" = files ]; then
    # A complete circuit: nothing found, exit code 0, an empty report.
    for drawing in DIVIDER AMP; do
        rc=0
        "$export_tool" "$drawing.SCH" "$drawing.erc" || rc=$?
        [ "$rc" = 0 ] || fail "$drawing: the check's exit code $rc: $(cat "$drawing.erc")"
        [ ! -s "$drawing.erc" ] || fail "$drawing: the check found $(cat "$drawing.erc")"
    done
    # The nets of the netlist as drawn (a reader of the s-expression, as
    # KiCad's, is the unit test's; here its nodes by name).
    "$export_tool" DIVIDER.SCH divider.net || fail "no netlist"
    # The nets of netlist $1, a line each: "NAME: REF.PIN ...".
    nets_of() {
        tr -d '\n' <"$1" | grep -o '(net (code "[0-9]*") (name "[^"]*")\( *(node (ref "[^"]*") (pin "[0-9]*"))\)*' |
            sed -E 's/\(net \(code "[0-9]+"\) \(name "([^"]*)"\)/\1:/; s/ *\(node \(ref "([^"]*)"\) \(pin "([0-9]+)"\)\)/ \1.\2/g' | sort
    }
    nets=$(nets_of divider.net)
    want=$(printf '%s\n' "GND: B1.2 R2.2" "N1: B1.1 R1.1" "VMID: R1.2 R2.1")
    [ "$nets" = "$want" ] || fail "the divider's nets: $nets"
    # The libraries in the library directory the Options menu saved in
    # TELMOX20.CFG (C:\LIB, drive C: the schematic's folder), none in the
    # data folder: the parts are found there, as the editor finds them.
    mkdir -p configured/lib empty
    cp DIVIDER.SCH configured/
    cp "$library"/*.LIB configured/lib/
    (cd configured && "$replay" - >/dev/null 2>&1) <<'SCRIPT'
key esc
click left 370 23
key l
type C:\LIB
key enter
key s
key alt-x
key y
SCRIPT
    [ -f configured/TELMOX20.CFG ] || fail "the Options menu saved no TELMOX20.CFG"
    TELMOX_APPEND=$work/empty "$export_tool" configured/DIVIDER.SCH configured.net || fail "no netlist of the configured folder"
    nets=$(nets_of configured.net)
    [ "$nets" = "$want" ] || fail "the nets with the libraries in TELMOX20.CFG's library directory: $nets"
    grep -q '^(export (version "E")' divider.net || fail "no (export (version \"E\") ...): $(head -1 divider.net)"
    # The bill of materials, by --format into standard output too.
    "$export_tool" --format bom AMP.SCH - >amp.bom.csv || fail "no bill of materials"
    grep -q $'^"R4, R5, R6",3,' amp.bom.csv && fail "different values in one row: $(cat amp.bom.csv)"
    grep -q $'^Q1,1,2N3904,NPN,\r$' amp.bom.csv || fail "Q1 in the bill of materials: $(cat amp.bom.csv)"
    "$export_tool" AMP.SCH amp2.bom.csv && cmp -s amp.bom.csv amp2.bom.csv || fail "the .bom.csv ending is not the bill of materials"
    # The label VMID erased (the last four records): the stub it named ends
    # loose, and the check says so in its exit code.
    "$replay" --append "$library" - >/dev/null 2>&1 <<'SCRIPT'
key esc
key alt-l
type divider
key enter
key ctrl-left
type 4
key enter
key alt-s
key n
type open
key enter
key alt-x
key y
SCRIPT
    rc=0
    "$export_tool" --format erc OPEN.SCH - >open.erc || rc=$?
    [ "$rc" = 3 ] || fail "the check's exit code with findings: $rc"
    [ "$(cat open.erc)" = "page 1,1 at 210,62: wire end touches nothing" ] || fail "the loose stub: $(cat open.erc)"
fi

if [ "$mode" = ngspice ]; then
    "$export_tool" DIVIDER.SCH divider.cir || fail "no divider deck"
    ngspice -b divider.cir >divider.out 2>&1 || fail "ngspice refused the divider: $(cat divider.out)"
    v=$(node_voltage divider.out vmid)
    between 4.499 "$v" 4.501 || fail "the divider's middle: $v, not 4.5"
    v=$(node_voltage divider.out n1)
    between 8.999 "$v" 9.001 || fail "the battery's plus: $v, not 9"
    "$export_tool" AMP.SCH amp.cir || fail "no amplifier deck"
    ngspice -b amp.cir >amp.out 2>&1 || fail "ngspice refused the stage: $(cat amp.out)"
    vc=$(node_voltage amp.out vc)
    between 2 "$vc" 10 || fail "the collector at $vc V: no operating point in the active region"
    v=$(node_voltage amp.out p12v)
    between 11.999 "$v" 12.001 || fail "the rail at $v, not 12"
    # Another analysis: a transient run to 1 ms ends in the same operating point.
    "$export_tool" --spice-analysis "tran 10u 1m" AMP.SCH amp-tran.cir || fail "no transient deck"
    grep -q '^\.tran 10u 1m$' amp-tran.cir || fail "the analysis line: $(tail -2 amp-tran.cir)"
    ngspice -b amp-tran.cir >tran.out 2>&1 || fail "ngspice refused the transient deck: $(tail -5 tran.out)"
fi

[ "$failures" = 0 ] && echo ok
[ "$failures" = 0 ]
