#!/bin/sh
# Fuzzing: builds the fuzz targets in build-fuzz/ with clang, libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs each on a copy of its seed corpus in tests/fuzz-corpus/:
# bytes as clicks and dice on the game under the invariant checker for FUZZ_SECONDS (default
# 60), and bytes as scenario files for the parser and runner for half as long. Prints the
# executions and findings of each; exits non-zero on any crash, sanitizer report or broken
# promise, after showing the fuzzer's log and where the input that did it was saved.
set -eu
cd "$(dirname "$0")/../.."
# shellcheck source=tools/packages.sh
. tools/packages.sh
# shellcheck source=ci/common.sh
. ci/common.sh
# shellcheck disable=SC2086
tools/install-deps $build_packages clang libclang-rt-14-dev

seconds=${FUZZ_SECONDS:-60}
build=build-fuzz
start=$(date +%s)
export CC=clang CXX=clang++
build_tree fuzz "$build" "dolmix-fuzz dolmix-fuzz-scenario" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer"

failures=0
# Runs one target on a fresh copy of its corpus: $1 target, $2 corpus name, $3 seconds.
fuzz() {
    work="$build/run/$2"
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/findings"
    cp tests/fuzz-corpus/"$2"/* "$work/corpus/"
    status=0
    "$build/testing/fuzz/$1" -max_total_time="$3" -max_len=4096 -print_final_stats=1 -close_fd_mask=1 \
        -artifact_prefix="$work/findings/" "$work/corpus" >"$work/log" 2>&1 || status=$?
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log")
    found=$(find "$work/findings" -type f | wc -l)
    echo "fuzz: $1: ${runs:-0} executions in $3 s, corpus $(find "$work/corpus" -type f | wc -l) inputs, $found findings"
    if [ "$status" -ne 0 ] || [ "$found" -ne 0 ]; then
        tail -n 60 "$work/log"
        find "$work/findings" -type f -exec echo "FAIL: input saved in {}" \;
        failures=$((failures + 1))
    fi
}

fuzz dolmix-fuzz clicks "$seconds"
fuzz dolmix-fuzz-scenario scenario $(((seconds + 1) / 2))
echo "fuzz: $failures failing targets, $(($(date +%s) - start)) s in all"
[ "$failures" -eq 0 ]
