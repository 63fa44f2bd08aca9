#!/bin/sh
# The web page in headless Chromium: every scenario file played through the page with real mouse
# and key input, then the page's own checks, then Lighthouse's mobile audits of it.
set -eu
cd "$(dirname "$0")/../.."
. tools/packages.sh
# shellcheck disable=SC2086
tools/install-deps $web_packages
tools/build-web
tools/install-lighthouse
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j2 --target dolmix-scenario
site=build-web/web/site
echo "scenarios through the page:"
build/tools/dolmix-scenario --driver "/usr/bin/python3 web/tests/page_driver.py $site" \
    tests/scenarios/*.scn tests/window/*.scn
echo "page checks:"
/usr/bin/python3 web/tests/page_checks.py "$site"
echo "Lighthouse audits:"
/usr/bin/python3 web/tests/audit_checks.py "$site"
