#!/bin/sh
# Installation check of the Debian package on a fresh system: piuparts makes a minimal Debian 12
# with debootstrap from the mirror this machine's apt uses, installs the package that ci/jobs/package.sh built
# (with what it depends on), removes and purges it, and fails on any error of the package tools
# or any file left behind. Needs the network. tools/check runs it after package.sh.
# Usage: ci/jobs/piuparts.sh [MIRROR]   (by default the mirror of this machine's apt sources)
set -eu
cd "$(dirname "$0")/../.."
# shellcheck source=ci/chroot.sh
. ci/chroot.sh
tools/install-deps piuparts debootstrap dpkg-dev

mirror=${1:-$(debian_mirror)}
if [ -z "$mirror" ]; then
    echo "FAIL: this machine's apt sources name no mirror of Debian's main component" >&2
    exit 1
fi
version=$(dpkg-parsechangelog -l debian/changelog -S Version)
deb="build-package/dolmix_${version}_$(dpkg-architecture -q DEB_HOST_ARCH).deb"
if [ ! -f "$deb" ]; then
    echo "FAIL: no $deb to try: ci/jobs/package.sh builds it" >&2
    exit 1
fi

start=$(date +%s)
log="build-package/piuparts.log"
rm -f "$log"
scratch=$(mktemp -d)
# piuparts unmounts what it mounted in its chroot, but where the system is slow to let go of a
# mount its own removal of the chroot fails after the test has passed; so the chroot is kept
# (--keep-tmpdir) and removed here, once nothing is mounted in it.
cleanup() {
    awk -v dir="$scratch/" 'index($2, dir) == 1 { print $2 }' /proc/mounts | sort -r |
        while read -r mount; do
            umount "$mount" 2>/dev/null || umount -l "$mount" 2>/dev/null || true
        done
    rm -rf --one-file-system "$scratch"
}
trap cleanup EXIT
status=0
piuparts --distribution=bookworm --mirror="$mirror main" --tmpdir="$scratch" --keep-tmpdir \
    --log-file="$log" "$deb" >/dev/null 2>&1 || status=$?
if [ "$status" -ne 0 ] || ! grep -q 'PASS: Installation and purging test' "$log"; then
    grep -E '(ERROR|FAIL):' "$log" | tail -n 40 || true
    echo "FAIL: piuparts rejects $deb (status $status); its log is $log" >&2
    exit 1
fi
grep -E 'INFO: (PASS|Installation of)' "$log" | sed 's/^[^ ]* INFO: /piuparts: /'
echo "piuparts: $(basename "$deb") installs, removes and purges cleanly on a fresh Debian 12;" \
    "$(($(date +%s) - start)) s"
