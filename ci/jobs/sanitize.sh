#!/bin/sh
# Sanitizer run: builds the core, its tools and the scenario runner in build-asan/ with
# AddressSanitizer and UndefinedBehaviorSanitizer, any report fatal; runs the core scenarios and
# the checking tests, then the scenarios through the real window on the offscreen platform; then
# plays RANDOMPLAY_CLICKS (default 1,000,000) random clicks under the invariant checker, split
# over two seeds run side by side. Prints the figures; exits non-zero on any failing test,
# sanitizer report (leaks included) or broken promise.
set -eu
cd "$(dirname "$0")/../.."
# shellcheck source=tools/packages.sh
. tools/packages.sh
# shellcheck source=ci/common.sh
. ci/common.sh
# shellcheck disable=SC2086
tools/install-deps $build_packages

clicks=${RANDOMPLAY_CLICKS:-1000000}
build="build-asan"
start=$(date +%s)
build_tree sanitize "$build" "dolmix-scenario-core dolmix-scenario dolmix-randomplay dolmix-signature" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
failures=0
tests_log="$build/ctest.log"
if ctest --test-dir "$build" -j2 -R '^(scenario\.core\.|check\.)' --output-on-failure >"$tests_log" 2>&1; then
    echo "sanitize: $(grep -E 'tests passed' "$tests_log")"
else
    cat "$tests_log"
    failures=$((failures + 1))
fi

# The window scenarios set the offscreen platform themselves. No session bus is wanted either:
# Qt's look-up of one would otherwise wait on, or start, a bus that a build machine lacks.
window_log="$build/ctest-window.log"
if DBUS_SESSION_BUS_ADDRESS=disabled: ctest --test-dir "$build" -j2 -R '^scenario\.window\.' --no-tests=error \
        --output-on-failure >"$window_log" 2>&1; then
    echo "sanitize: window scenarios: $(grep -E 'tests passed' "$window_log")"
else
    cat "$window_log"
    failures=$((failures + 1))
fi

# Two halves side by side, one per core, each with its own seed.
half=$((clicks / 2))
played=$(date +%s)
pids=""
for seed in 101 102; do
    "$build/testing/checker/dolmix-randomplay" --seed "$seed" --clicks "$half" >"$build/randomplay-$seed.log" 2>&1 &
    pids="$pids $!"
done
status=0
for pid in $pids; do
    wait "$pid" || status=1
done
for seed in 101 102; do
    tail -n 1 "$build/randomplay-$seed.log" | sed 's/^/sanitize: /'
    if ! grep -q ' 0 findings' "$build/randomplay-$seed.log"; then
        cat "$build/randomplay-$seed.log"
        failures=$((failures + 1))
    fi
done
echo "sanitize: random play took $(($(date +%s) - played)) s; $failures failures, $(($(date +%s) - start)) s in all"
[ "$failures" -eq 0 ] && [ "$status" -eq 0 ]
