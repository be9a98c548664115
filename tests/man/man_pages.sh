#!/usr/bin/env bash
# The man pages: mandoc -Tlint finds nothing to warn about (style notes
# aside), every page has its FILES, ENVIRONMENT and EXIT STATUS sections,
# and each names every long option its program's --help lists and every
# TELMOX_ variable the program's sources read.
#
# usage: bash man_pages.sh BUILD-DIR SOURCE-DIR
# Exit code 0 pass, 1 fail, 77 skipped (mandoc is not installed).
set -u
build=${1:?usage: man_pages.sh BUILD-DIR SOURCE-DIR}
src=${2:?usage: man_pages.sh BUILD-DIR SOURCE-DIR}
command -v mandoc >/dev/null || { echo "SKIP: mandoc is not installed"; exit 77; }
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# program, the front-end folders whose sources it is built from (with the
# program's own floors, outside src/frontends)
pages=("telmox-replay replay headless host" "telmox-export export headless host")
[ -x "$build/telmox" ] && pages+=("telmox window host")
for entry in "${pages[@]}"; do
    read -r program folders <<<"$entry"
    page=$src/data/man/$program.1
    lint=$(mandoc -Tlint -W warning "$page" 2>&1) || fail "$program.1: mandoc -Tlint: $lint"
    # The page as a reader sees it, hyphens and all.
    text=$(mandoc -Tutf8 "$page" 2>/dev/null | col -bx | sed 's/‐/-/g')
    for section in SYNOPSIS DESCRIPTION OPTIONS ENVIRONMENT FILES "EXIT STATUS"; do
        echo "$text" | grep -qx "$section" || fail "$program.1 has no $section section"
    done
    for option in $("$build/$program" --help 2>&1 | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u); do
        echo "$text" | grep -qe "$option\b" || fail "$program.1 does not describe $option"
    done
    dirs=()
    for folder in $folders; do dirs+=("$src/src/frontends/$folder"); done
    for floor in "$src"/src/*/; do [ "$(basename "$floor")" = frontends ] || dirs+=("$floor"); done
    for variable in $(grep -rhoE 'getenv\("TELMOX_[A-Z_]+"' "${dirs[@]}" | grep -oE 'TELMOX_[A-Z_]+' | sort -u); do
        echo "$text" | grep -q "$variable" || fail "$program.1 does not describe $variable"
    done
done

[ $failures -eq 0 ] || exit 1
echo "PASS: the man pages lint clean and name every option and environment variable"
