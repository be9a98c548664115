# A save killed at any moment (SIGKILL, no chance to clean up) leaves the
# schematic whole: either the old file or the new one, never a torn one. The
# replay loads a 10000-record drawing and saves it over OLD.SCH again and
# again; it is killed after a different delay each time.
source "$(dirname "$0")/lib.sh"

python3 - <<'PY'
import struct
def schematic(n, colour):
    recs = b"".join(struct.pack("<BhhhhHHHHHHHHHB", 132, i % 600, 10, 600 - i % 600, 160,
                                1, 1, colour, 0, 0, 0, 0, 0, 0, 0) for i in range(n))
    return bytes(9) + struct.pack("<HH", n, 1) + bytes(15) + recs
open("NEW.SCH", "wb").write(schematic(10000, 2))
open("OLD.SAVED", "wb").write(schematic(5000, 4))
PY
cp NEW.SCH NEW.SAVED
# The first save declines the offer of the loaded name, which the prompt
# then forgets; every later one types the name and confirms the overwrite.
{
    printf 'key alt-s\nkey n\ntype OLD\nkey enter\nkey y\n'
    for i in $(seq 1 100); do
        printf 'key alt-s\ntype OLD\nkey enter\nkey y\n'
    done
    printf 'key alt-x\nkey y\n'
} >script.rps

# How long a whole run takes, to spread the kills over it.
cp OLD.SAVED OLD.SCH
start=$(date +%s%N)
run_replay_args script.rps NEW
assert_exit 0
cmp -s OLD.SCH NEW.SAVED || fail "the uninterrupted run did not save the drawing"
assert_eq "schematics after the uninterrupted run" "NEW.SCH OLD.SCH" "$(echo *.SCH)"
span=$(( ($(date +%s%N) - start) / 1000000 ))
[ $span -lt 50 ] && span=50

for k in $(seq 1 25); do
    cp OLD.SAVED OLD.SCH
    "$REPLAY" script.rps -- NEW >/dev/null 2>&1 &
    pid=$!
    sleep "$(awk -v s=$span -v k=$k 'BEGIN { srand(k); printf "%.3f", rand() * s / 1000 }')"
    kill -KILL $pid 2>/dev/null
    wait $pid 2>/dev/null
    if ! cmp -s OLD.SCH OLD.SAVED && ! cmp -s OLD.SCH NEW.SAVED; then
        fail "kill $k: OLD.SCH is torn ($(stat -c %s OLD.SCH) bytes)"
    fi
    # Nothing a user sees is left by the killed save.
    listed=$(ls | grep -v -e '^OLD\.S' -e '^NEW\.S' -e '^script\.rps$' -e '^stdout\.txt$' -e '^stderr\.txt$')
    [ -z "$listed" ] || fail "kill $k: files left in sight: $listed"
done

# Whatever hidden temporaries the kills left, the next save removes them;
# the same holds where the host has no unnamed files, so some are made here
# as a killed writer of that kind leaves them.
for tag in AAAAAA BBBBBB; do
    sh -c 'exec cp NEW.SAVED ".telmox-$$-'$tag'"'
done
cp OLD.SAVED OLD.SCH
run_replay_args script.rps NEW
assert_exit 0
left=$(ls -A | grep '^\.telmox-' || true)
assert_eq "temporaries left after a normal save" "" "$left"

finish
