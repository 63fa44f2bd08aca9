#!/bin/sh
# Coverage of the core by its readable tests: builds the core, the scenario runner and the core
# test programs in build-coverage/ without optimisation and with gcov counters, runs the core
# scenario files on the game, the pattern table, the core and runner tests (not the random play
# or the determinism signature), and measures every line and branch of the core (core/) with gcovr.
# Prints the figures and each line or branch not taken; exits non-zero if one of them is not in
# tests/coverage-exceptions.txt with its reason, if an exception there is taken after all, or if
# a test fails.
set -eu
cd "$(dirname "$0")/../.."
# shellcheck source=tools/packages.sh
. tools/packages.sh
# shellcheck source=ci/common.sh
. ci/common.sh
# shellcheck disable=SC2086
tools/install-deps $build_packages $coverage_packages python3

build="build-coverage"
# NDEBUG as in the release build: the asserts' failing sides are not part of the rules.
build_tree coverage "$build" core-tests \
    -DCMAKE_BUILD_TYPE=None -DCMAKE_CXX_FLAGS="-O0 -g --coverage -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS="--coverage"

# Counters from an earlier run would add branches the tests no longer take.
find "$build" -name '*.gcda' -delete
tests_log="$build/ctest.log"
if ! ctest --test-dir "$build" -j2 -R '^(scenario\.core\.|core\.|runner\.)' --output-on-failure >"$tests_log" 2>&1; then
    cat "$tests_log"
    echo "FAIL: a core test failed under coverage" >&2
    exit 1
fi
echo "coverage: $(grep -E 'tests passed' "$tests_log")"

# core-tests builds the random play and the signature too, which these tests do not run: their
# objects are left out, or every inline line of the core they compile would count as not taken.
# Branches that only exceptions take (the unwinding out of a call) and branches gcc marks as
# never reachable are left out; every branch written in the code counts.
# With core/ as the root, only the core's files are measured, and each is named as the core's
# includes name it (play/game.cpp), which is how tests/coverage-exceptions.txt names them too.
gcovr --root core --object-directory "$build" --exclude-directories "$build/CMakeFiles/[0-9.]*/" \
    --exclude-directories "$build/testing/checker/" \
    --exclude-throw-branches --exclude-unreachable-branches \
    --json "$build/coverage.json" --txt "$build/coverage.txt" >/dev/null
python3 ci/audit/uncovered.py "$build/coverage.json" tests/coverage-exceptions.txt core
