#!/usr/bin/env bash
# The page in a real browser: Debian's Chromium, driven by the pinned
# playwright-core (tests/web/package-lock.json), loads the built site from a
# loopback server and uses it as a person would (see page_test.js).
#
# usage: bash web_test.sh SITE-DIR PATH-TO-telmox-replay [TEST.js]
# (TEST.js: a test script of this folder, page_test.js by default)
# Exit code 0 pass, 1 fail, 77 skipped (the site is not built).
set -u
site=${1:?usage: web_test.sh SITE-DIR PATH-TO-telmox-replay}
replay=${2:?usage: web_test.sh SITE-DIR PATH-TO-telmox-replay}
here=$(cd "$(dirname "$0")" && pwd)
test=${3:-page_test.js}

if [ ! -f "$site/index.html" ] || [ ! -f "$site/telmox.wasm" ]; then
    echo "SKIP: the page is not built (make web)"
    exit 77
fi
chromium=$(command -v chromium || command -v chromium-browser || true)
[ -n "$chromium" ] || { echo "FAIL: no chromium on PATH (scripts/install-deps.sh test installs it)"; exit 1; }
[ -d "$here/node_modules/playwright-core" ] || { echo "FAIL: playwright-core is not installed (cd tests/web && npm ci)"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
CHROMIUM=$chromium exec node "$here/$test" "$(cd "$site" && pwd)" "$(realpath "$replay")" "$work"
