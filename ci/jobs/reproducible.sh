#!/bin/sh
# Reproducibility: builds the Debian packages of the last commit twice with dpkg-buildpackage,
# as ci/jobs/package.sh does, from two copies of its sources in folders of different names
# and depths, at different times, with different time zones, locales and umasks, the compiler
# cache off so that both really compile. Nobody sets SOURCE_DATE_EPOCH: dpkg-buildpackage takes
# it from debian/changelog. The build-time tests are left out (nocheck): they change no file of
# the packages. The source package, the program's package and its debug symbols must be byte
# for byte the same; where they are not, diffoscope says what differs. Prints each build's
# time, and each file's size and hash.
set -eu
cd "$(dirname "$0")/../.."
# shellcheck source=tools/packages.sh
. tools/packages.sh
# shellcheck disable=SC2086
tools/install-deps $program_build_packages build-essential debhelper dpkg-dev git diffoscope-minimal

if ! commit=$(git rev-parse --short HEAD 2>/dev/null); then
    echo "FAIL: the reproducibility check builds the last commit, and this is no git checkout" >&2
    exit 1
fi
unset SOURCE_DATE_EPOCH CMAKE_CXX_COMPILER_LAUNCHER
export CCACHE_DISABLE=1
export DEB_BUILD_OPTIONS="nocheck parallel=2"

work="build-reproducible"
rm -rf "$work"
mkdir -p "$work"
start=$(date +%s)
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
arch=$(dpkg-architecture -q DEB_HOST_ARCH)
made="dolmix_$version.dsc dolmix_$version.debian.tar.xz dolmix_${version}_$arch.deb dolmix-dbgsym_${version}_$arch.deb"
# The upstream tarball both builds start from, made once of the commit.
orig=$(tools/orig-tarball "$work")

# Builds the packages from a fresh copy of the commit's files in $work/$2/dolmix and keeps what
# it made in $work/$1/.
build_packages() {
    name=$1
    parent="$work/$2"
    mkdir -p "$parent" "$work/$name"
    # The folder comes from the archive too, with the mode git gives it: dpkg-source records the
    # modes of the tree it packs, the folder's included, and a folder made here would take the
    # umask's.
    git archive --format=tar --prefix=dolmix/ HEAD | tar -x -C "$parent"
    cp "$orig" "$parent/"
    log="$work/$name.log"
    built=$(date +%s)
    if ! (cd "$parent/dolmix" && dpkg-buildpackage -us -uc) >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "FAIL: the packages did not build in $parent/dolmix" >&2
        exit 1
    fi
    for file in $made; do
        cp "$parent/$file" "$work/$name/"
    done
    echo "reproducible: built in $parent/dolmix in $(($(date +%s) - built)) s"
}

(umask 022 && TZ=UTC LC_ALL=C.UTF-8 build_packages first a)
(umask 002 && TZ=Pacific/Kiritimati LC_ALL=C build_packages second second-build-elsewhere/sources)

differing=""
for file in $made; do
    first="$work/first/$file"
    second="$work/second/$file"
    echo "reproducible: $file: $(stat -c %s "$first") bytes, sha256 $(sha256sum "$first" | cut -d' ' -f1)"
    if ! cmp -s "$first" "$second"; then
        echo "reproducible: $file of the second build: $(stat -c %s "$second") bytes," \
            "sha256 $(sha256sum "$second" | cut -d' ' -f1)"
        differing="$differing $file"
    fi
done
epoch=$(dpkg-parsechangelog -l debian/changelog -S Timestamp)
if [ -z "$differing" ]; then
    echo "reproducible: commit $commit, SOURCE_DATE_EPOCH=$epoch from debian/changelog: the source package," \
        "the package and its debug symbols are identical in the two builds; $(($(date +%s) - start)) s in all"
    exit 0
fi
for file in $differing; do
    diffoscope --text "$work/$file.differences.txt" "$work/first/$file" "$work/second/$file" >/dev/null 2>&1 || true
    head -n 60 "$work/$file.differences.txt"
done
echo "FAIL: commit $commit builds differently:$differing; diffoscope's reports are in $work/" >&2
exit 1
