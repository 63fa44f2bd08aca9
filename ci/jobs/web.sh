#!/bin/sh
# The web page in Chromium, Firefox ESR and WebKitGTK: builds it, installs the pinned audit
# tools, and runs the tests labelled `web` (tests/web.cmake), each printing what it checked.
set -eu
cd "$(dirname "$0")/../.."
. tools/packages.sh
# The page's Orca test needs the screen reader's tools beside the browser.
# shellcheck disable=SC2086
tools/install-deps $web_packages $accessibility_packages xvfb xauth xdotool
tools/build-web
tools/install-lighthouse
# axe-core at the version web/tests/npm's lock file fixes, installed outside the source tree.
mkdir -p build-web/npm
cp web/tests/npm/package.json web/tests/npm/package-lock.json build-web/npm/
(cd build-web/npm && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target dolmix-scenario
# A page that failed to build would only skip the tests: fail here instead.
if [ ! -f build-web/web/site/index.html ]; then
    echo "FAIL: web: no page in build-web/web/site" >&2
    exit 1
fi
ctest --test-dir build -L web --verbose --no-tests=error
