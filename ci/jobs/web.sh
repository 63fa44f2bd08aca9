#!/bin/sh
# The web page in headless Chromium: every scenario file played through the page with real mouse
# and key input, then the page's own checks, and a whole game by keys as a screen reader hears it.
set -eu
cd "$(dirname "$0")/../.."
. tools/packages.sh
# shellcheck disable=SC2086
tools/install-deps $web_packages
tools/build-web
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target dolmix-scenario
site=build-web/web/site
echo "scenarios through the page:"
build/testing/dolmix-scenario --driver "/usr/bin/python3 web/tests/page_driver.py $site" \
    tests/scenarios/*.scn tests/window/*.scn
echo "page checks:"
/usr/bin/python3 web/tests/page_checks.py "$site"
# axe-core at the version web/tests/npm's lock file fixes, installed outside the source tree.
mkdir -p build-web/npm
cp web/tests/npm/package.json web/tests/npm/package-lock.json build-web/npm/
(cd build-web/npm && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
echo "keyboard game:"
/usr/bin/python3 web/tests/keyboard_game.py "$site" build-web/npm/node_modules/axe-core/axe.min.js
