#!/usr/bin/env bash
# The floors' include check on a small tree that breaks each rule once: it
# must fail, naming every offending file and include, and pass the files
# that keep the rules.
set -euo pipefail
check=$1; shift   # the rest: the floors as the build lists them
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
put() { mkdir -p "$(dirname "$tree/src/$1")"; printf '#include "%s"\n' "${@:2}" > "$tree/src/$1"; }

put store/erase.cpp "store/erase.h" "toolkit/popup.h" "platform/video.h"   # down: fine
put store/pages.cpp "shell/menu_bar.h"                                    # up a floor
put records/print_report.cpp "tools/guides.h"                             # same floor: fine
put frontends/export/main.cpp "frontends/replay/script.h"                 # another front-end
put frontends/replay/main.cpp "frontends/headless/input_feed.h" "shell/startup.h"  # fine
put frontends/headless/input_feed.cpp "toolkit/mouse.h"                   # the headless machine above the PC
put frontends/host/host_files.cpp "formats/byte_source.h"                 # a shared unit on the program: fine
put frontends/host/png_writer.cpp "frontends/window/key_map.h"            # a shared unit on a front-end
put gadgets/thing.cpp "platform/video.h"                                  # no floor holds it

set +e
out=$(python3 "$check" "$tree/src" "$@" 2>&1)
rc=$?
set -e
fail() { echo "FAIL: $1"; echo "$out"; exit 1; }
[ $rc -eq 1 ] || fail "exit code $rc, not 1"
for want in "src/store/pages.cpp:1: includes shell/menu_bar.h" \
            "src/frontends/export/main.cpp:1: includes frontends/replay/script.h" \
            "src/frontends/headless/input_feed.cpp:1: includes toolkit/mouse.h" \
            "src/frontends/host/png_writer.cpp:1: includes frontends/window/key_map.h" \
            "src/gadgets/: a folder no floor"; do
  grep -qF "$want" <<<"$out" || fail "not reported: $want"
done
for clean in store/erase.cpp records/print_report.cpp frontends/replay/main.cpp frontends/host/host_files.cpp; do
  ! grep -qF "src/$clean" <<<"$out" || fail "reported though it keeps the rules: $clean"
done
echo "ok"
