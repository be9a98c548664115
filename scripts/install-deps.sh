#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
# Usage: scripts/install-deps.sh run|test|fuzz|web|package
set -euo pipefail
want=(g++ cmake make pkg-config libsdl2-dev libpng-dev zlib1g-dev libcairo2-dev)
if [ "${1:-run}" = test ]; then
  want+=(googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-utils libxtst6 libxdamage1 imagemagick python3 poppler-utils
    desktop-file-utils appstream shared-mime-info xdg-utils libfile-mimeinfo-perl
    librsvg2-bin libxml2-utils chromium ngspice)
fi
# The Debian package: CPack's dependency finder (dpkg-shlibdeps, which needs
# file) and lintian, for make package and its test; mandoc checks the man pages.
if [ "${1:-run}" = package ] || [ "${1:-run}" = test ]; then
  want+=(dpkg-dev file lintian mandoc)
fi
# The page: Emscripten (its optimiser needs node-acorn) and, for its test,
# Chromium and npm (for the pinned playwright-core); a Node.js that brings
# its own npm needs no Debian npm.
if [ "${1:-run}" = web ] || [ "${1:-run}" = test ]; then
  want+=(emscripten node-acorn)
  command -v node >/dev/null 2>&1 || want+=(nodejs)
  command -v npm >/dev/null 2>&1 || want+=(npm)
fi
if [ "${1:-run}" = test ]; then
  want+=(chromium)
fi
if [ "${1:-run}" = fuzz ]; then
  want+=(clang libclang-rt-14-dev)
fi
missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq "${missing[@]}"
