# The replay's idle time: how much real time a day of virtual idle costs
# (`idle 86400000` in a script, at the main loop and in the line editor).
# Reports the figures; asserts nothing.
#   bash bench/replay_idle.sh PATH-TO-telmox-replay
set -u
REPLAY=$(realpath "$1")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cd "$WORK" || exit 1
printf 'click right 200 60\nidle 86400000\nkey alt-x\nkey y\n' >main.rps
printf 'key alt-s\nidle 86400000\nkey esc\nkey alt-x\nkey y\n' >prompt.rps
for script in main prompt; do
    start=$(date +%s%N)
    "$REPLAY" "$script.rps" >/dev/null 2>&1
    rc=$?
    ms=$(( ($(date +%s%N) - start) / 1000000 ))
    echo "replay idle: a day of idle at the $script step costs $ms ms of real time (exit $rc)"
done
