#!/usr/bin/env bash
# The page's figures: page load to first frame from the loopback server, an
# idle tab's CPU, the repaint of a 10000-record drawing in the page beside
# the native repaint of the same file in the same run, the size of the
# program's .wasm and .js (as served and compressed), and the compressed
# download up to the first frame and of the whole site. Reports; never
# fails on a figure.
#   bash bench/web_bench.sh SITE-DIR PATH-TO-telmox_bench
set -u
site=${1:?usage: web_bench.sh SITE-DIR PATH-TO-telmox_bench}
bench=${2:?usage: web_bench.sh SITE-DIR PATH-TO-telmox_bench}
here=$(cd "$(dirname "$0")" && pwd)
if [ ! -f "$site/telmox.wasm" ]; then
    echo "web: the page is not built (make web); no figures"
    exit 0
fi
chromium=$(command -v chromium || true)
if [ -z "$chromium" ] || [ ! -d "$here/../tests/web/node_modules/playwright-core" ]; then
    echo "web: no chromium or playwright-core (make test installs them); no figures"
    exit 0
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
CHROMIUM=$chromium NODE_PATH="$here/../tests/web/node_modules" node "$here/web_bench.js" "$(cd "$site" && pwd)" \
    "$(realpath "$bench")" "$work" "$here/../data/sample/SAMPLE.SCH"
