# Fresh Debian systems in chroots, as Debian's build daemons use: sourced by the jobs that build
# or test there, from the project's root, as root.
#
# The base of each suite, made by debootstrap --variant=buildd (essential packages and
# build-essential, nothing else), is kept as a tarball in $chroot_cache, with every package
# downloaded for it, so that a second run on one machine downloads nothing it already has. Both
# are made anew when missing, and the tarball when it is a week old.
chroot_cache=${DOLMIX_CHROOT_CACHE:-/var/cache/dolmix-chroots}

# The Debian mirror this machine's apt takes its own release's main component from, as its
# sources name it: the jobs name no mirror of their own.
debian_mirror() {
    codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
    apt-get indextargets --no-release-info --format '$(RELEASE) $(COMPONENT) $(REPO_URI)' |
        awk -v suite="$codename" '$1 == suite && $2 == "main" { print $3; exit }'
}

# chroot_base SUITE: prints the tarball of the base system of SUITE, made first if need be.
chroot_base() {
    suite=$1
    base="$chroot_cache/$suite-buildd.tar"
    mkdir -p "$chroot_cache/$suite-archives/partial"
    if [ -f "$base" ] && [ -z "$(find "$base" -mtime +6)" ]; then
        echo "$base"
        return
    fi
    mirror=$(debian_mirror)
    if [ -z "$mirror" ]; then
        echo "FAIL: this machine's apt sources name no mirror of Debian's main component" >&2
        return 1
    fi
    tree=$(mktemp -d "$chroot_cache/$suite.XXXXXX")
    if ! debootstrap --variant=buildd --cache-dir="$chroot_cache/$suite-archives" "$suite" "$tree" "$mirror" \
        >"$tree.log" 2>&1; then
        tail -n 20 "$tree.log" >&2
        rm -rf --one-file-system "$tree" "$tree.log"
        echo "FAIL: debootstrap could not make $suite from $mirror" >&2
        return 1
    fi
    # The mirror may serve a Release file past its Valid-Until date (it does for unstable when it
    # is a snapshot); apt would then refuse it, here and in autopkgtest's own apt-get update.
    # Packages, as on a build daemon, come without what they merely recommend.
    cat >"$tree/etc/apt/apt.conf.d/50dolmix-chroot" <<'CONF'
Acquire::Check-Valid-Until "false";
APT::Install-Recommends "false";
CONF
    # debootstrap leaves the packages it used in the chroot's cache too: the tarball needs none.
    rm -f "$tree"/var/cache/apt/archives/*.deb
    tar -C "$tree" -cf "$base.part" .
    mv "$base.part" "$base"
    rm -rf --one-file-system "$tree" "$tree.log"
    echo "$base"
}

# chroot_open DIR SUITE: a fresh system of SUITE in DIR, with /proc, this machine's name
# resolution, and the kept packages of the suite as apt's cache. chroot_close_all undoes it.
chroot_opened=""
chroot_open() {
    dir=$1
    tarball=$(chroot_base "$2") || return 1
    unmount_under "$dir"
    rm -rf --one-file-system "$dir"
    mkdir -p "$dir"
    tar -C "$dir" -xf "$tarball"
    # The root of the system is open to every user, as / is.
    chmod 755 "$dir"
    chroot_opened="$dir $chroot_opened"
    mount -t proc proc "$dir/proc"
    mount --bind "$chroot_cache/$2-archives" "$dir/var/cache/apt/archives"
    cp /etc/resolv.conf "$dir/etc/resolv.conf"
}

# unmount_under DIR: unmounts everything mounted below DIR, deepest first. Run it before removing
# a folder that may hold a chroot: the kept packages are mounted there from the same file
# system, which rm --one-file-system would not stop at.
unmount_under() {
    [ -d "$1" ] || return 0
    awk -v dir="$(cd "$1" && pwd)/" 'index($2, dir) == 1 { print $2 }' /proc/mounts | sort -r |
        while read -r mount; do
            umount "$mount" 2>/dev/null || umount -l "$mount"
        done
}

# Unmounts what chroot_open mounted and removes the chroots.
chroot_close_all() {
    for dir in $chroot_opened; do
        unmount_under "$dir" && rm -rf --one-file-system "$dir"
    done
    chroot_opened=""
}

# chroot_apt DIR ARGUMENTS...: apt-get in the chroot, quietly; its output is shown if it fails.
chroot_apt() {
    dir=$1
    shift
    if ! chroot "$dir" env DEBIAN_FRONTEND=noninteractive apt-get -qq "$@" >"$dir.apt.log" 2>&1; then
        tail -n 30 "$dir.apt.log" >&2
        echo "FAIL: apt-get $* failed in $dir" >&2
        return 1
    fi
}
