# The replay's own exit codes: 3 when the script ends while the program still
# waits for input, 2 for a bad script (nothing runs), and the program's code
# after a normal end.
source "$(dirname "$0")/lib.sh"

# No input at all: the program sits in the Draw menu that opens at start.
: >script.rps
run_replay script.rps
assert_exit 3
assert_stderr_has "the script ended while the program was still waiting for input"

# The exit report waits for its key too.
printf 'memory 64000\nclick right 200 60\n' >script.rps
run_replay script.rps
assert_exit 3
assert_output_has "Memory Error!"

# A script error stops the run before the program starts, naming the line.
printf '# draw\nclick right 200 60\nmove 10\nkey alt-x\n' >script.rps
run_replay script.rps
assert_exit 2
assert_stderr_has "script.rps:3:"
assert_eq "standard output of a refused script" "" "$(cat stdout.txt)"

run_replay missing.rps
assert_exit 2

run_replay script.rps --no-such-option
assert_exit 2

"$REPLAY" --help >stdout.txt 2>stderr.txt
RC=$?
assert_exit 0
assert_output_has "usage: telmox-replay"

# Alt-X answered yes: a normal end, no exit report, exit code 0.
printf 'click right 200 60\nkey alt-x\nkey y\n' >script.rps
run_replay script.rps
assert_exit 0
assert_output_lacks "Error #"

# Ctrl-Break ends the program with 255, which the exit report shows; its
# key then ends the process with 0.
printf 'click right 200 60\nkey ctrl-break\nkey enter\n' >script.rps
run_replay script.rps
assert_exit 0
assert_output_has "Error #255, program terminated: "
assert_output_has "CTRL-Break!!!"

finish
