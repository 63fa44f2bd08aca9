#!/bin/sh
# Packaging check: builds the Debian source package, the binary package and its debug symbols
# with dpkg-buildpackage, as Debian builds its packages, from a clean copy of the tracked files
# in build-package/dolmix/; the results land beside it. Then checks them: the versions
# and Build-Depends against CMakeLists.txt and tools/packages.sh, the files the package holds,
# its fields, no search path in the program, the desktop entry and the metainfo through their
# validators, Debian's hardening-check on the packaged program, lintian on the whole upload
# (source and binaries, pedantic tags included: no error, no warning, no hardening tag), and the
# package's own tests (debian/tests) run by autopkgtest on this machine, with the package
# installed and purged again.
# Exits non-zero if any check fails.
set -eu
cd "$(dirname "$0")/../.."
# shellcheck source=tools/packages.sh
. tools/packages.sh
# The autopkgtests' own needs are installed beforehand, so that autopkgtest finds them in place.
# shellcheck disable=SC2086
tools/install-deps $program_build_packages $debian_packages $demo_packages weston qt6-wayland

start=$(date +%s)
out="build-package"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# --- The sources agree with themselves.
version=$(sed -n 's/^project(Dolmix VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
changelog_version=$(dpkg-parsechangelog -l debian/changelog -S Version)
[ "$changelog_version" = "$version" ] ||
    fail "debian/changelog is at version $changelog_version, CMakeLists.txt at $version"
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

# --- The build, from a copy of the files git tracks as they are in the work tree, so that
# nothing built or left over here reaches the source package, and a file not added to git is
# missed here as it would be in a clone.
rm -rf "$out"
mkdir -p "$out/dolmix"
# shellcheck disable=SC2016
git ls-files -z | xargs -0 sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    xargs -0 cp --parents -P -t "$out/dolmix"
log="$out/build.log"
built=$(date +%s)
# Two jobs, unless the caller's DEB_BUILD_OPTIONS say otherwise.
case " ${DEB_BUILD_OPTIONS:-} " in
    *" parallel="*) ;;
    *) DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:-} parallel=2" ;;
esac
export DEB_BUILD_OPTIONS
if ! (cd "$out/dolmix" && dpkg-buildpackage -us -uc) >"$log" 2>&1; then
    tail -n 60 "$log"
    echo "FAIL: dpkg-buildpackage failed; its output is in $log" >&2
    exit 1
fi
build_seconds=$(($(date +%s) - built))
grep '% tests passed' "$log" | sed 's/^/package: build-time tests: /' || true

arch=$(dpkg-architecture -q DEB_HOST_ARCH)
deb="$out/dolmix_${version}_$arch.deb"
dbgsym="$out/dolmix-dbgsym_${version}_$arch.deb"
changes="$out/dolmix_${version}_$arch.changes"
for made in "$out/dolmix_$version.dsc" "$out/dolmix_$version.tar.xz" "$deb" "$dbgsym" "$changes"; do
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
    echo "usr/share/doc/dolmix/changelog.gz"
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

# Lintian on the whole upload, every tag shown, pedantic and experimental ones included; the
# README lists the ones that stay, with why.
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

# --- The package's own tests, on this machine with the package installed. The package is
# removed again unless it was installed before.
was_installed=$(dpkg-query -W -f '${Status}' dolmix 2>/dev/null || true)
tested=$(date +%s)
autopkgtest_status=0
autopkgtest --output-dir "$out/autopkgtest" "$changes" -- null >"$out/autopkgtest.log" 2>&1 ||
    autopkgtest_status=$?
summary="$out/autopkgtest/summary"
[ -f "$summary" ] && sed 's/^/package: autopkgtest: /' "$summary"
if [ "$autopkgtest_status" -ne 0 ]; then
    grep '^FAIL' "$out/autopkgtest.log" || true
    fail "autopkgtest ended with status $autopkgtest_status; its log is $out/autopkgtest.log"
fi
# Every test in debian/tests/control ran and passed.
listed=$(sed -n 's/^Tests: *//p' debian/tests/control | tr -s ', ' '\n' | grep -c . || true)
passed=$(grep -c ' PASS' "$summary" 2>/dev/null || true)
[ "$passed" -eq "$listed" ] || fail "autopkgtest passed $passed of the $listed tests of debian/tests/control"
case "$was_installed" in
    *" installed") ;;
    *) if dpkg-query -W dolmix >/dev/null 2>&1; then apt-get purge -y -qq dolmix >/dev/null 2>&1 || true; fi ;;
esac
test_seconds=$(($(date +%s) - tested))

echo "package: $(basename "$deb") with $deb_count files, $(basename "$dbgsym"), the source package;" \
    "built in $build_seconds s, tested in $test_seconds s; lintian: $errors errors, $warnings warnings," \
    "$others other tags; $(($(date +%s) - start)) s in all"
if [ "$failures" -ne 0 ]; then
    echo "package: $failures checks failed"
    exit 1
fi
