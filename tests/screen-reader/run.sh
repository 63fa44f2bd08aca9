#!/bin/sh
# Runs one screen-reader test the way a blind player's desktop runs the game: on its own X server
# (Xvfb), inside its own D-Bus session, with private HOME and XDG folders so that nothing of the
# machine's own settings (or of another run) is read or changed.
# Usage: run.sh TEST.py PATH-TO-DOLMIX
set -eu
test_script=$1
program=$2
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
# shellcheck source=tools/virtual-display.sh
. "$here/../../tools/virtual-display.sh"
virtual_display_pid=""
trap 'if [ -n "$virtual_display_pid" ]; then kill "$virtual_display_pid" 2>/dev/null || true; fi; rm -rf "$work"' EXIT
start_virtual_display
unset WAYLAND_DISPLAY QT_QPA_PLATFORM SPEECHD_ADDRESS AT_SPI_BUS_ADDRESS DBUS_SESSION_BUS_ADDRESS
mkdir -p "$work/home" "$work/config" "$work/data" "$work/cache" "$work/runtime"
chmod 700 "$work/runtime"
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_CACHE_HOME="$work/cache" \
    XDG_RUNTIME_DIR="$work/runtime"
# Debian's python3, which has pyatspi; not a python of another installation first on the PATH.
status=0
dbus-run-session -- /usr/bin/python3 "$test_script" "$program" "$work" || status=$?
if [ "$status" -ne 0 ]; then
    # The logs of the game, Orca and the rest stay for a look.
    keep="${TMPDIR:-/tmp}/dolmix-$(basename "$test_script" .py)-failure"
    rm -rf "$keep" && mkdir -p "$keep" && cp "$work"/*.log "$keep"/ 2>/dev/null || true
    echo "logs kept in $keep"
fi
exit "$status"
