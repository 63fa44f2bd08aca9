#!/bin/sh
# Memory check of the window: a plain RelWithDebInfo build in build-memcheck/; every scenario file
# played through the real window, offscreen, in one run under Valgrind's memcheck, which must find
# no error and no definitely lost block; then dolmix-soak's SOAK_CLICKS (default 100,000) random
# clicks on the window, whose resident memory must stop growing after the warm-up. Prints the
# figures; exits non-zero on any failing scenario, memcheck error, definite leak or growth.
set -eu
cd "$(dirname "$0")/../.."
# shellcheck source=tools/packages.sh
. tools/packages.sh
# shellcheck source=ci/common.sh
. ci/common.sh
# shellcheck disable=SC2086
tools/install-deps $build_packages valgrind

soak_clicks=${SOAK_CLICKS:-100000}
build="build-memcheck"
start=$(date +%s)
build_tree memcheck "$build" "dolmix-scenario dolmix-soak" -DCMAKE_BUILD_TYPE=RelWithDebInfo

# The offscreen platform needs no display; with the session bus disabled Qt does not look for
# one, and a runtime directory of our own keeps Qt from complaining about a missing one.
export QT_QPA_PLATFORM=offscreen
export DBUS_SESSION_BUS_ADDRESS=disabled:
XDG_RUNTIME_DIR="$(pwd)/$build/runtime"
export XDG_RUNTIME_DIR
mkdir -p "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

failures=0
set -- tests/scenarios/*.scn tests/window/*.scn
files=$#
valgrind_log="$build/memcheck.log"
played=$(date +%s)
status=0
valgrind --tool=memcheck --leak-check=full --errors-for-leak-kinds=definite --error-exitcode=99 \
    --num-callers=40 --log-file="$valgrind_log" \
    "$build/testing/dolmix-scenario" --window "$@" >"$build/scenarios.log" 2>&1 || status=$?

# Valgrind's summary lines, as a number of bytes or errors; none printed means none found.
figure() {
    sed -n "s/^==[0-9]*== *$1: *\([0-9,]*\) .*/\1/p" "$valgrind_log" | tail -n 1 | tr -d , | grep . || echo 0
}
errors=$(figure "ERROR SUMMARY")
definite=$(figure "definitely lost")
indirect=$(figure "indirectly lost")
possible=$(figure "possibly lost")
echo "memcheck: $files window scenario files, $(tail -n 1 "$build/scenarios.log"), in $(($(date +%s) - played)) s"
echo "memcheck: $errors errors; leaks: $definite bytes definitely, $indirect indirectly, $possible possibly lost"
if [ "$status" -ne 0 ] || [ "$errors" -ne 0 ] || [ "$definite" -ne 0 ] || ! grep -q "ERROR SUMMARY" "$valgrind_log"; then
    cat "$build/scenarios.log" "$valgrind_log"
    echo "FAIL: memcheck on the window scenarios (exit status $status)" >&2
    failures=$((failures + 1))
fi

soaked=$(date +%s)
if ! "$build/testing/soak/dolmix-soak" --clicks "$soak_clicks" --warm-up $((soak_clicks / 10)) >"$build/soak.log" 2>&1; then
    failures=$((failures + 1))
fi
sed 's/^dolmix-soak: /memcheck: soak: /' "$build/soak.log"
echo "memcheck: soak took $(($(date +%s) - soaked)) s; $failures failures, $(($(date +%s) - start)) s in all"
[ "$failures" -eq 0 ]
