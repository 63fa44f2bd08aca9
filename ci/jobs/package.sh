#!/bin/sh
# Packaging check: builds Dolmix for release in build-package/, installs it into a scratch
# prefix and builds the Debian package, then checks that both hold exactly the program, the
# desktop entry, the five icons, the metainfo, the manual page, the copyright and the changelog;
# validates the desktop entry and the metainfo; runs Debian's hardening-check on the packaged
# program, and lintian on the package, which must find no hardening tag.
# Exits non-zero if any check fails.
set -eu
cd "$(dirname "$0")/../.."
# shellcheck source=tools/packages.sh
. tools/packages.sh
# shellcheck disable=SC2086
tools/install-deps $build_packages desktop-file-utils appstream lintian dpkg-dev file devscripts

start=$(date +%s)
build="build-package"
id=$(sed -n 's/^set(DOLMIX_APP_ID "\([^"]*\)")$/\1/p' CMakeLists.txt)
if [ -z "$id" ]; then
    echo "FAIL: no DOLMIX_APP_ID in CMakeLists.txt" >&2
    exit 1
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Runs a command with its output in a log, shown only if the command fails.
quietly() {
    log="$scratch/log"
    if ! "$@" >"$log" 2>&1; then
        cat "$log"
        echo "FAIL: $*" >&2
        exit 1
    fi
}

# Runs a validator; its report is shown only if it rejects. $1 says what is checked.
validate() {
    what=$1
    shift
    if ! "$@" >"$scratch/report" 2>&1; then
        cat "$scratch/report"
        fail "$what"
    fi
}

# The files a package or an installation holds, relative to its prefix; $1 is where the
# program goes (bin for an installation, games in the Debian package).
expected_files() {
    echo "$1/dolmix"
    echo "share/applications/$id.desktop"
    for size in 32 48 64 128 256; do
        echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
    echo "share/metainfo/$id.metainfo.xml"
    echo "share/man/man6/dolmix.6.gz"
    echo "share/doc/dolmix/copyright"
    echo "share/doc/dolmix/changelog.gz"
}

# Compares the sorted file list $2 with what is expected; $1 names the list in messages.
compare_files() {
    what=$1
    found=$2
    expected=$3
    comm -23 "$expected" "$found" | while read -r path; do echo "FAIL: $what lacks $path"; done
    comm -13 "$expected" "$found" | while read -r path; do echo "FAIL: $what has unexpected $path"; done
    if ! cmp -s "$expected" "$found"; then
        failures=$((failures + 1))
    fi
}

quietly cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF
quietly cmake --build "$build" -j2

# The installation.
prefix="$scratch/prefix"
quietly cmake --install "$build" --prefix "$prefix"
expected_files bin | sort >"$scratch/expected-install"
(cd "$prefix" && find . ! -type d | sed 's|^\./||' | sort) >"$scratch/installed"
compare_files "the installation" "$scratch/installed" "$scratch/expected-install"
install_count=$(wc -l <"$scratch/installed")

program="$prefix/bin/dolmix"
if [ ! -x "$program" ] || ! file -b "$program" | grep -q '^ELF .* executable'; then
    fail "$program is not an executable program"
fi
for size in 32 48 64 128 256; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || continue
    if ! file -b "$icon" | grep -q "^PNG image data, $size x $size,"; then
        fail "icon of ${size}x$size is $(file -b "$icon")"
    fi
done

desktop="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if [ -f "$desktop" ]; then
    validate "desktop-file-validate rejects $id.desktop" desktop-file-validate "$desktop"
    grep -qx "Icon=$id" "$desktop" || fail "the desktop entry does not name the icon $id"
    grep -qx "Exec=dolmix" "$desktop" || fail "the desktop entry does not run dolmix"
fi
if [ -f "$metainfo" ]; then
    # validate checks the file alone; validate-tree also finds the desktop entry it launches.
    validate "appstreamcli rejects $id.metainfo.xml" appstreamcli validate --no-net "$metainfo"
    validate "appstreamcli rejects the installed tree" appstreamcli validate-tree --no-net "$prefix"
fi

# The Debian package.
rm -f "$build"/dolmix_*.deb
# CPack gives the members of the .deb the modes the umask allows: Debian's are 0644.
(cd "$build" && umask 022 && quietly cpack -G DEB)
set -- "$build"/dolmix_*.deb
deb=$1
if [ ! -f "$deb" ] || [ $# -ne 1 ]; then
    echo "FAIL: cpack made no single dolmix package: $*" >&2
    exit 1
fi
expected_files games | sed 's|^|usr/|' | sort >"$scratch/expected-deb"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort >"$scratch/packaged"
compare_files "the package" "$scratch/packaged" "$scratch/expected-deb"
deb_count=$(wc -l <"$scratch/packaged")

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = dolmix ] || fail "package name is '$(field Package)'"
[ "$(field Section)" = games ] || fail "section is '$(field Section)'"
for needed in fonts-dejavu-core libqt6widgets6 libc6; do
    field Depends | tr ',' '\n' | grep -q "^ *$needed\( \|$\)" || fail "the package does not depend on $needed"
done
field Recommends | grep -qw qt6-wayland || fail "the package does not recommend qt6-wayland"

# The packaged program carries every protection Debian's hardening checker looks for, but for
# control-flow marks: Debian 12's own C start files lack them, so no program linked on Debian 12
# has them (/usr/bin/ls neither), and its dpkg-buildflags does not ask for them.
dpkg-deb -x "$deb" "$scratch/unpacked"
packaged_program="$scratch/unpacked/usr/games/dolmix"
hardening_status=0
hardening-check --nocfprotection "$packaged_program" >"$scratch/hardening" 2>&1 || hardening_status=$?
sed -n 's/^ */package: hardening-check: /p' "$scratch/hardening" | grep -v ":$" || true
if [ "$hardening_status" -ne 0 ]; then
    cat "$scratch/hardening"
    fail "hardening-check finds protections missing from the packaged program"
fi

lintian_status=0
lintian --tag-display-limit 0 -I "$deb" >"$scratch/lintian" 2>"$scratch/lintian-stderr" || lintian_status=$?
cat "$scratch/lintian"
errors=$(grep -c '^E: ' "$scratch/lintian" || true)
warnings=$(grep -c '^W: ' "$scratch/lintian" || true)
infos=$(grep -c '^I: ' "$scratch/lintian" || true)
if [ "$errors" -ne 0 ] || [ "$lintian_status" -ne 0 ]; then
    grep -v 'root privileges' "$scratch/lintian-stderr" || true
    fail "lintian: $errors errors, exit status $lintian_status"
fi
hardening_tags=$(grep -c ' hardening-' "$scratch/lintian" || true)
[ "$hardening_tags" -eq 0 ] || fail "lintian finds $hardening_tags hardening tags"

echo "package: $install_count installed files, $deb_count packaged files checked ($(basename "$deb"));" \
    "lintian: $errors errors, $warnings warnings, $infos infos, $hardening_tags hardening tags; $(($(date +%s) - start)) s"
if [ "$failures" -ne 0 ]; then
    echo "package: $failures checks failed"
    exit 1
fi
