#!/bin/sh
# Reproducibility: builds the Debian package of the last commit twice, from two copies of its
# sources in folders of different names and depths, at different times, with different time
# zones, locales and umasks, the compiler cache off so that both really compile; only what the
# package holds is built. The two .deb files must be byte for byte the same; where they are not,
# diffoscope says what differs. Prints each build's time, size and hash.
set -eu
cd "$(dirname "$0")/../.."
# shellcheck source=tools/packages.sh
. tools/packages.sh
# shellcheck disable=SC2086
tools/install-deps $build_packages dpkg-dev git diffoscope-minimal

if ! commit=$(git rev-parse --short HEAD 2>/dev/null); then
    echo "FAIL: the reproducibility check builds the last commit, and this is no git checkout" >&2
    exit 1
fi
# Every time stamp in the package is the last commit's.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct)
export SOURCE_DATE_EPOCH
unset CMAKE_CXX_COMPILER_LAUNCHER
export CCACHE_DISABLE=1

work="build-reproducible"
rm -rf "$work"
mkdir -p "$work"
start=$(date +%s)

# Builds the package from a fresh copy of the commit's files in $2 and leaves it as $1.deb.
build_package() {
    name=$1
    source="$work/$2"
    mkdir -p "$source"
    git archive --format=tar HEAD | tar -x -C "$source"
    log="$work/$name.log"
    built=$(date +%s)
    # The install step builds only the program's targets, not every tool of the tree. CPack
    # gives the members of the .deb the modes the umask allows, so it runs with Debian's 022.
    if ! cmake -S "$source" -B "$source/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
            -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >"$log" 2>&1 ||
        ! cmake --build "$source/build" -j2 --target dolmix dolmix_packaging_files >>"$log" 2>&1 ||
        ! (cd "$source/build" && umask 022 && cpack -G DEB) >>"$log" 2>&1; then
        cat "$log"
        echo "FAIL: the package did not build in $source" >&2
        exit 1
    fi
    set -- "$source"/build/dolmix_*.deb
    cp "$1" "$work/$name.deb"
    echo "reproducible: built in $source in $(($(date +%s) - built)) s"
}

(umask 022 && TZ=UTC LC_ALL=C.UTF-8 build_package first a)
(umask 002 && TZ=Pacific/Kiritimati LC_ALL=C build_package second second-build-elsewhere/sources/dolmix)
first="$work/first.deb"
second="$work/second.deb"

for deb in "$first" "$second"; do
    echo "reproducible: $(basename "$deb"): $(stat -c %s "$deb") bytes, sha256 $(sha256sum "$deb" | cut -d' ' -f1)"
done
if cmp -s "$first" "$second"; then
    echo "reproducible: commit $commit, SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH: the two packages are identical;" \
        "$(($(date +%s) - start)) s in all"
    exit 0
fi
diffoscope --text "$work/differences.txt" "$first" "$second" >/dev/null 2>&1 || true
head -n 120 "$work/differences.txt"
echo "FAIL: the two packages of commit $commit differ; diffoscope's report is in $work/differences.txt" >&2
exit 1
