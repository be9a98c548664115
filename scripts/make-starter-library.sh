#!/bin/bash
# Makes the starter library: runs each data/library/NAME.replay with
# telmox-replay in an empty drive C: and puts the NAME.LIB it saves beside
# the script. The scripts are the symbols' source; the scenario test
# starter_library checks that the shipped files are what they make.
#   scripts/make-starter-library.sh PATH-TO-telmox-replay
set -eu
replay=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for script in "$here"/data/library/*.replay; do
    name=$(basename "$script" .replay)
    [ "$name" = sheet ] && continue
    upper=$(echo "$name" | tr a-z A-Z)
    rm -f "$work"/*
    (cd "$work" && "$replay" "$script" >/dev/null)
    cp "$work/$upper.LIB" "$here/data/library/$upper.LIB"
done
