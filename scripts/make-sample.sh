#!/bin/bash
# Makes the sample drawing of the data folder: runs data/sample/sample.replay
# with telmox-replay in an empty drive C:, the starter library as its data
# folder, and puts the SAMPLE.SCH, SAMPLE.TPD and SAMPLE.PRT it saves beside
# the script. The script is their source; the scenario test sample_drawing
# checks that the shipped files are what it makes.
#   scripts/make-sample.sh PATH-TO-telmox-replay
set -eu
replay=$(realpath "$1")
here=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && "$replay" --append "$here/data/library" "$here/data/sample/sample.replay" >/dev/null)
for ext in SCH TPD PRT; do
    cp "$work/SAMPLE.$ext" "$here/data/sample/SAMPLE.$ext"
done
