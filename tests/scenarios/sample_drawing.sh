# The sample drawing of the data folder: its script, run on an empty drive C:
# with the starter library as the data folder, makes exactly the SAMPLE.SCH,
# SAMPLE.TPD and SAMPLE.PRT shipped beside it, and the drawing holds what it
# is there to show: parts placed from the library, text, filled boxes and
# circles, an arc and a flood fill.
source "$(dirname "$0")/lib.sh"
DATA="$SCENARIOS/../../data"

run_replay "$DATA/sample/sample.replay" --append "$DATA/library"
assert_exit 0
for ext in SCH TPD PRT; do
    if [ ! -f "SAMPLE.$ext" ]; then
        fail "sample.replay saved no SAMPLE.$ext"
    elif ! cmp -s "SAMPLE.$ext" "$DATA/sample/SAMPLE.$ext"; then
        fail "sample.replay makes a SAMPLE.$ext that differs from the shipped one (run scripts/make-sample.sh)"
    fi
done

# Record kinds in the drawing: the first byte of each 28-byte record after
# the count record.
kinds=$(python3 - "$DATA/sample/SAMPLE.SCH" <<'PY'
import sys
b = open(sys.argv[1], "rb").read()
print(" ".join(sorted({str(b[i]) for i in range(28, len(b), 28)})))
PY
)
for kind in 128 129 130 131 132 133 134 135; do
    case " $kinds " in
    *" $kind "*) ;;
    *) fail "SAMPLE.SCH has no record of kind $kind (kinds: $kinds)" ;;
    esac
done

# The books hold what the script types: each row's fields in their own
# columns, as a user reads them back.
export_tool="$(dirname "$REPLAY")/telmox-export"
parts=$("$export_tool" --format csv "$DATA/sample/SAMPLE.PRT" - | tr -d '\r')
[ "$parts" = "$(printf 'Part ID,Part Number,Value\nR1,CRCW0805-4K7,4k7\nC1,GRM188,100n')" ] ||
    fail "SAMPLE.PRT holds other parts: $parts"
points=$("$export_tool" --format csv "$DATA/sample/SAMPLE.TPD" - | tr -d '\r' | tail -n +2)
[ "$points" = "TP1,5.0 V,0.1 V,2 mA,4k7,square,10 Vpp,1 kHz,at R1" ] ||
    fail "SAMPLE.TPD holds other test points: $points"

finish
