#!/bin/sh
# The Debian package, built as Debian's build daemons build it, and checked. The source package
# (3.0 (quilt): the upstream tarball that tools/orig-tarball makes of the last commit, and the
# work tree's debian/) is made here; then, in a fresh chroot of SUITE made by debootstrap
# --variant=buildd (ci/chroot.sh), with nothing installed but build-essential and the
# Build-Depends, a plain user builds the source package, the game and its debug symbols with
# dpkg-buildpackage, with no network. The results land in build-package/ and are checked: the
# versions and Build-Depends against CMakeLists.txt and tools/packages.sh, the files the package
# holds, its fields, no search path in the program, the desktop entry and the metainfo through
# their validators, Debian's hardening-check on the packaged program, lintian on the whole upload
# (source and binaries, pedantic tags included: no error, no warning, no hardening tag; Debian
# 12's lintian, so on Debian 12's build alone); then autopkgtest runs the package's own tests
# (debian/tests) in a second fresh chroot of SUITE, which the package is installed into.
# Usage: ci/jobs/package.sh [SUITE]   (bookworm by default; unstable is where uploads go)
# Exits non-zero if any check fails.
set -eu
cd "$(dirname "$0")/../.."
# shellcheck source=tools/packages.sh
. tools/packages.sh
# shellcheck source=ci/chroot.sh
. ci/chroot.sh
suite=${1:-bookworm}
# shellcheck disable=SC2086
tools/install-deps $debian_packages

start=$(date +%s)
out="build-package"
scratch=$(mktemp -d)
trap 'chroot_close_all; rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# --- The sources agree with themselves.
version=$(sed -n 's/^project(Dolmix VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
debian_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
[ "${debian_version%-*}" = "$version" ] ||
    fail "debian/changelog is at upstream version ${debian_version%-*}, CMakeLists.txt at $version"
release_date=$(sed -n 's/^set(DOLMIX_RELEASE_DATE "\([^"]*\)")$/\1/p' packaging/CMakeLists.txt)
changelog_date=$(date -u -d "$(dpkg-parsechangelog -l debian/changelog -S Date)" +%F)
[ "$changelog_date" = "$release_date" ] ||
    fail "debian/changelog dates the release $changelog_date, the metainfo and manual page $release_date"

# Build-Depends are the build packages of tools/packages.sh, less the compiler that every Debian
# build has, plus debhelper.
build_depends=$(sed -n '/^Build-Depends:/,/^[^ ]/p' debian/control | sed '$d' | sed 's/^Build-Depends://' |
    tr ',' '\n' | sed 's/(.*)//; s/\[.*\]//; s/ //g' | grep -v '^$' | sort)
expected_depends=$( (echo debhelper-compat; echo "$program_build_packages" | tr ' ' '\n' | grep -vx 'g++') | sort)
if [ "$build_depends" != "$expected_depends" ]; then
    fail "debian/control's Build-Depends ($(echo "$build_depends" | tr '\n' ' ')) are not" \
        "tools/packages.sh's ($(echo "$expected_depends" | tr '\n' ' '))"
fi

# The license text in debian/copyright is LICENSE's.
license_body() { sed -n '/^ *Permission is hereby granted/,$p' "$1" | sed 's/^ //; s/^\.$//'; }
license_body LICENSE >"$scratch/license"
if ! license_body debian/copyright | cmp -s - "$scratch/license"; then
    fail "the license text of debian/copyright differs from LICENSE"
fi

# --- The source package: the last commit's upstream files, and debian/ as it is in the work tree,
# its files that git tracks, so that a file not added to git is missed here as in a clone.
if ! git diff --quiet HEAD -- . ':(exclude)debian'; then
    echo "FAIL: files outside debian/ differ from the last commit, whose files the upstream tarball holds:" \
        "commit them first" >&2
    exit 1
fi
unmount_under "$out"
rm -rf --one-file-system "$out"
mkdir -p "$out"
tools/orig-tarball "$out" >/dev/null
tree="$out/dolmix-$version"
tar -C "$out" -xf "$out/dolmix_$version.orig.tar.xz"
git ls-files -z debian | xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    xargs -0 cp --parents -P -t "$tree"
if ! (cd "$out" && dpkg-source -b "dolmix-$version") >"$out/source.log" 2>&1; then
    cat "$out/source.log"
    echo "FAIL: dpkg-source could not make the source package" >&2
    exit 1
fi
dsc="dolmix_$debian_version.dsc"

# --- The build, in a fresh chroot with build-essential and the Build-Depends alone, by a plain
# user, with no network.
root="$out/chroot-$suite"
made_chroot=$(date +%s)
chroot_open "$root" "$suite"
mkdir -p "$root/build"
cp "$out/$dsc" "$out/dolmix_$version.orig.tar.xz" "$out/dolmix_$debian_version.debian.tar.xz" "$root/build/"
chroot_apt "$root" update
chroot_apt "$root" build-dep -y "/build/$dsc"
chroot "$root" useradd --home-dir /nonexistent --no-create-home --shell /bin/sh builder
builder=$(chroot "$root" id -u builder)
chown -R "$builder:$builder" "$root/build"
echo "package: a fresh $suite with build-essential and the Build-Depends in $(($(date +%s) - made_chroot)) s"
log="$out/build.log"
built=$(date +%s)
# Two jobs, unless the caller's DEB_BUILD_OPTIONS say otherwise.
case " ${DEB_BUILD_OPTIONS:-} " in
    *" parallel="*) options=${DEB_BUILD_OPTIONS:-} ;;
    *) options="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=2" ;;
esac
# As sbuild does: a home that does not exist, so that nothing of the build writes there.
if ! unshare --net chroot --userspec="$builder:$builder" "$root" \
    env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/nonexistent LC_ALL=C.UTF-8 DEB_BUILD_OPTIONS="$options" \
    sh -c "cd /build && dpkg-source -x $dsc dolmix-$version && cd dolmix-$version && dpkg-buildpackage -us -uc" \
    >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "FAIL: dpkg-buildpackage failed in the $suite chroot; its output is in $log" >&2
    exit 1
fi
build_seconds=$(($(date +%s) - built))
grep '% tests passed' "$log" | sed 's/^/package: build-time tests: /' || true
find "$root/build" -maxdepth 1 -type f -exec cp -t "$out" {} +
chroot_close_all

arch=$(dpkg-architecture -q DEB_HOST_ARCH)
deb="$out/dolmix_${debian_version}_$arch.deb"
dbgsym="$out/dolmix-dbgsym_${debian_version}_$arch.deb"
changes="$out/dolmix_${debian_version}_$arch.changes"
for made in "$out/$dsc" "$out/dolmix_$debian_version.debian.tar.xz" "$deb" "$dbgsym" "$changes"; do
    [ -f "$made" ] || { echo "FAIL: dpkg-buildpackage made no $made" >&2; exit 1; }
done

# --- What the package holds.
id=$(sed -n 's/^set(DOLMIX_APP_ID "\([^"]*\)")$/\1/p' CMakeLists.txt)
{
    echo "usr/games/dolmix"
    echo "usr/share/applications/$id.desktop"
    for size in 32 48 64 128 256; do
        echo "usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
    echo "usr/share/metainfo/$id.metainfo.xml"
    echo "usr/share/man/man6/dolmix.6.gz"
    echo "usr/share/doc/dolmix/copyright"
    echo "usr/share/doc/dolmix/changelog.Debian.gz"
    echo "usr/share/lintian/overrides/dolmix"
} | sort >"$scratch/expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort >"$scratch/packaged"
comm -23 "$scratch/expected" "$scratch/packaged" | while read -r path; do echo "FAIL: the package lacks $path"; done
comm -13 "$scratch/expected" "$scratch/packaged" | while read -r path; do echo "FAIL: the package has unexpected $path"; done
cmp -s "$scratch/expected" "$scratch/packaged" || failures=$((failures + 1))
deb_count=$(wc -l <"$scratch/packaged")

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = dolmix ] || fail "package name is '$(field Package)'"
[ "$(field Section)" = games ] || fail "section is '$(field Section)'"
for needed in fonts-dejavu-core libqt6widgets6 libc6; do
    field Depends | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" || fail "the package does not depend on $needed"
done
# Qt's Wayland plugin brings Qt's QML and compositor libraries: suggested, not installed with
# the game (README, Install).
[ "$(field Suggests)" = qt6-wayland ] || fail "the package suggests '$(field Suggests)', not qt6-wayland"
[ -z "$(field Recommends)" ] || fail "the package recommends '$(field Recommends)'"

dpkg-deb -x "$deb" "$scratch/root"
program="$scratch/root/usr/games/dolmix"
if ! file -b "$program" | grep -q '^ELF .* executable'; then
    fail "usr/games/dolmix is $(file -b "$program")"
fi
search_path=$(readelf -d "$program" | grep -E '\((RPATH|RUNPATH)\)' || true)
[ -z "$search_path" ] || fail "the packaged program carries a library search path: $search_path"

# The debug symbols are the packaged program's.
build_id=$(readelf -n "$program" | sed -n 's/^ *Build ID: //p')
dpkg-deb -c "$dbgsym" | grep "/usr/lib/debug/.build-id/$(echo "$build_id" | cut -c1-2)/$(echo "$build_id" | cut -c3-).debug$" >/dev/null ||
    fail "the -dbgsym package holds no symbols for build id $build_id"

for size in 32 48 64 128 256; do
    icon="$scratch/root/usr/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || continue
    file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "icon of ${size}x$size is $(file -b "$icon")"
done

# Runs a validator; its report is shown only if it rejects. $1 says what is checked.
validate() {
    what=$1
    shift
    if ! "$@" >"$scratch/report" 2>&1; then
        cat "$scratch/report"
        fail "$what"
    fi
}
desktop="$scratch/root/usr/share/applications/$id.desktop"
metainfo="$scratch/root/usr/share/metainfo/$id.metainfo.xml"
if [ -f "$desktop" ]; then
    validate "desktop-file-validate rejects $id.desktop" desktop-file-validate "$desktop"
    grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
    grep -qx "Exec=dolmix" "$desktop" || fail "the desktop entry does not run dolmix"
    # The window's X11 class, as the application name sets it (the autopkgtest reads it off a
    # running window).
    grep -qx "StartupWMClass=Dolmix" "$desktop" || fail "the desktop entry names no StartupWMClass=Dolmix"
fi
if [ -f "$metainfo" ]; then
    # validate checks the file alone; validate-tree also finds the desktop entry it launches.
    validate "appstreamcli rejects $id.metainfo.xml" appstreamcli validate --no-net "$metainfo"
    validate "appstreamcli rejects the packaged tree" appstreamcli validate-tree --no-net "$scratch/root"
    grep -q '<screenshot type="default">' "$metainfo" || fail "the metainfo shows no screenshot"
fi

# The packaged program carries every protection Debian's hardening checker looks for, but for
# control-flow marks: Debian 12's own C start files lack them, so no program linked on Debian 12
# has them (/usr/bin/ls neither), and its dpkg-buildflags does not ask for them.
hardening_status=0
hardening-check --nocfprotection "$program" >"$scratch/hardening" 2>&1 || hardening_status=$?
sed -n 's/^ */package: hardening-check: /p' "$scratch/hardening" | grep -v ":$" || true
if [ "$hardening_status" -ne 0 ]; then
    cat "$scratch/hardening"
    fail "hardening-check finds protections missing from the packaged program"
fi

# Lintian on the whole upload, every tag shown, pedantic and experimental ones included;
# docs/packaging.md lists the ones that stay, with why. This is Debian 12's lintian: it judges
# Debian 12's build.
errors=0
warnings=0
others=0
if [ "$suite" = bookworm ]; then
    lintian_status=0
    lintian --pedantic --display-info --display-experimental --tag-display-limit 0 "$changes" \
        >"$scratch/lintian" 2>"$scratch/lintian-stderr" || lintian_status=$?
    sed 's/^/package: lintian: /' "$scratch/lintian"
    errors=$(grep -c '^E: ' "$scratch/lintian" || true)
    warnings=$(grep -c '^W: ' "$scratch/lintian" || true)
    others=$(grep -c '^[IPX]: ' "$scratch/lintian" || true)
    if [ "$errors" -ne 0 ] || [ "$warnings" -ne 0 ] || [ "$lintian_status" -ne 0 ]; then
        grep -v 'root privileges' "$scratch/lintian-stderr" || true
        fail "lintian: $errors errors, $warnings warnings, exit status $lintian_status"
    fi
    # Some of lintian's hardening tags are only informational; none may stay.
    hardening_tags=$(grep -c ' hardening-' "$scratch/lintian" || true)
    [ "$hardening_tags" -eq 0 ] || fail "lintian finds $hardening_tags hardening tags"
else
    echo "package: lintian: not run on the $suite build: this machine's lintian is Debian 12's"
fi

# --- The package's own tests, in a second fresh chroot of the suite: autopkgtest installs the
# package and what its tests need there, from the mirror.
tested=$(date +%s)
testbed="$out/testbed-$suite"
chroot_open "$testbed" "$suite"
chroot_apt "$testbed" update
autopkgtest_status=0
autopkgtest --output-dir "$out/autopkgtest" "$changes" -- chroot "$(cd "$testbed" && pwd)" \
    >"$out/autopkgtest.log" 2>&1 || autopkgtest_status=$?
chroot_close_all
summary="$out/autopkgtest/summary"
[ -f "$summary" ] && sed 's/^/package: autopkgtest: /' "$summary"
if [ "$autopkgtest_status" -ne 0 ]; then
    grep '^FAIL\|stderr' "$out/autopkgtest.log" || true
    fail "autopkgtest ended with status $autopkgtest_status; its log is $out/autopkgtest.log"
fi
# Every test in debian/tests/control ran and passed.
listed=$(sed -n 's/^Tests: *//p' debian/tests/control | tr -s ', ' '\n' | grep -c . || true)
passed=$(grep -c ' PASS' "$summary" 2>/dev/null || true)
[ "$passed" -eq "$listed" ] || fail "autopkgtest passed $passed of the $listed tests of debian/tests/control"
test_seconds=$(($(date +%s) - tested))

echo "package: $(basename "$deb") with $deb_count files, $(basename "$dbgsym"), the source package;" \
    "built in a $suite chroot in $build_seconds s, tested in $test_seconds s; lintian: $errors errors, $warnings warnings," \
    "$others other tags; $(($(date +%s) - start)) s in all"
if [ "$failures" -ne 0 ]; then
    echo "package: $failures checks failed"
    exit 1
fi
