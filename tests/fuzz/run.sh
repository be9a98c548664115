#!/usr/bin/env bash
# Runs every libFuzzer target of a TELMOX_FUZZ build for a set time each, on
# a working copy of its committed seeds, and reports executions and coverage.
# Usage: tests/fuzz/run.sh BUILD-DIR SECONDS (FUZZ_TARGETS="schematic help" for some)
# An input that crashes, leaks or runs over a second fails the run; it is
# kept as BUILD-DIR/fuzz-findings/TARGET/crash-* (or leak-, timeout-).
set -uo pipefail
build=$(realpath "$1")
seconds=${2:-60}
seeds=$(realpath "$(dirname "$0")/corpus")
status=0
for target in ${FUZZ_TARGETS:-schematic config help records script library book_csv}; do
    work="$build/fuzz-corpus/$target"
    findings="$build/fuzz-findings/$target"
    mkdir -p "$work" "$findings"
    log="$build/fuzz-$target.log"
    (cd "$findings" && "$build/fuzz_$target" -max_total_time="$seconds" -timeout=1 -rss_limit_mb=2048 \
        -print_final_stats=1 "$work" "$seeds/$target") >"$log" 2>&1
    rc=$?
    execs=$(grep -a -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$')
    cov=$(grep -a -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
    echo "fuzz $target: ${execs:-?} executions, ${cov:-no coverage figure}, exit $rc"
    if [ $rc -ne 0 ]; then
        status=1
        grep -a -m 5 -E 'ERROR|SUMMARY|Test unit written' "$log"
    fi
done
exit $status
