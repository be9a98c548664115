# Editors adding to one parts list at the same time: 20 replays, started
# together, each add five parts; every one of the 100 records lands whole,
# none lost or overwritten.
source "$(dirname "$0")/lib.sh"

: >AMP.PRT
for i in $(seq 1 20); do
    {
        printf 'click right 200 60\nclick left 290 20\nkey d\ntype amp\nkey enter\n'
        for k in 1 2 3 4 5; do
            [ "$k" -gt 1 ] && printf 'key y\n'
            printf 'type P%s-%s\nkey enter\ntype PN%s\nkey enter\ntype %sk\nkey enter\n' "$i" "$k" "$i" "$k"
        done
        printf 'key n\nkey esc\nkey alt-x\nkey y\n'
    } >"add$i.rps"
done
pids=()
for i in $(seq 1 20); do
    "$REPLAY" "add$i.rps" >"out$i.txt" 2>&1 &
    pids+=($!)
done
for i in $(seq 1 20); do
    wait "${pids[$((i - 1))]}" || fail "replay $i ended with $?: $(cat "out$i.txt")"
done

python3 - <<'PY' || fail "the parts list lost records"
import sys
data = open("AMP.PRT", "rb").read()
ok = True
if len(data) != 100 * 65:
    print(f"{len(data)} bytes, {len(data) / 65:.2f} records, not 100", file=sys.stderr)
    ok = False
def text(r, at):
    return r[at + 1:at + 1 + r[at]].decode()
seen = set()
for n in range(len(data) // 65):
    r = data[65 * n:65 * n + 65]
    seen.add((text(r, 2), text(r, 23), text(r, 44)))
want = {(f"P{i}-{k}", f"PN{i}", f"{k}k") for i in range(1, 21) for k in range(1, 6)}
if seen != want:
    print(f"{len(want - seen)} parts missing, {len(seen - want)} unexpected", file=sys.stderr)
    ok = False
sys.exit(0 if ok else 1)
PY

finish
