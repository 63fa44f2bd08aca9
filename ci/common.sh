# What the jobs in ci/jobs/ share; each sources it from the project's root.

# build_tree JOB DIR "TARGETS" [CMAKE OPTION...]: configures DIR with Ninja and the options, and
# builds the targets, both into DIR/build.log, shown only if a step fails; then the job fails.
# CC and CXX, when set, choose the compiler as for any CMake run.
build_tree() {
    job=$1
    tree=$2
    targets=$3
    shift 3
    started=$(date +%s)
    mkdir -p "$tree"
    # shellcheck disable=SC2086
    if ! cmake -S . -B "$tree" -G Ninja "$@" >"$tree/build.log" 2>&1 ||
        ! cmake --build "$tree" -j2 --target $targets >>"$tree/build.log" 2>&1; then
        cat "$tree/build.log"
        echo "FAIL: $job: the build in $tree failed" >&2
        exit 1
    fi
    echo "$job: built in $(($(date +%s) - started)) s"
}
