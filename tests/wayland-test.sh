#!/bin/sh
# Runs Dolmix on a real Wayland compositor: weston with its headless back end, on a socket and
# runtime directory of its own, the game on Qt's Wayland plugin chosen by Qt's -platform option.
# Checks, from the client's own protocol log, that the toplevel is titled "Dolmix" with the app
# id fi.dolmix.Dolmix and commits a frame; from weston's screenshot, that the frame is on the
# screen at that size. Without Qt's window decoration the frame is the game alone, 327 x 462.
# Prints where the compositor placed the window: on Wayland it, not the program, chooses.
# Usage: wayland-test.sh PATH-TO-DOLMIX
set -eu
program=$1
case $program in /*) ;; *) program="$(pwd)/$program" ;; esac
work=$(mktemp -d)
compositor=""
game=""
cleanup() {
    [ -n "$game" ] && kill "$game" 2>/dev/null
    [ -n "$compositor" ] && kill "$compositor" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
cd "$work"

# A plain background and no panel, so that every other pixel on the screen is the window's.
background="32,64,96"
cat >weston.ini <<INI
[core]
idle-time=0
[shell]
background-image=/nonexistent
background-color=0xff204060
panel-position=none
locking=false
animation=none
startup-animation=none
INI

mkdir -m 700 runtime
export XDG_RUNTIME_DIR="$work/runtime"
export WAYLAND_DISPLAY="dolmix-test-$$"
unset DISPLAY QT_QPA_PLATFORM
# --debug lets weston-screenshooter take the screen.
weston --backend=headless-backend.so --use-pixman --width=800 --height=600 --socket="$WAYLAND_DISPLAY" \
    --config="$work/weston.ini" --debug --log="$work/weston.log" >/dev/null 2>&1 &
compositor=$!
tries=0
until [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! kill -0 "$compositor" 2>/dev/null; then
        cat "$work/weston.log"
        echo "FAIL: weston did not start"
        exit 1
    fi
    sleep 0.1
done

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The size of the last buffer attached to the toplevel's surface, from a WAYLAND_DEBUG log, as
# WIDTHxHEIGHT; empty if none was. libwayland writes an object as interface@id, and from 1.23 on
# as interface#id: either is read.
committed_size() {
    awk '
        /-> wl_shm_pool[@#][0-9]+\.create_buffer\(new id wl_buffer[@#]/ {
            match($0, /wl_buffer[@#][0-9]+/); id = substr($0, RSTART + 10, RLENGTH - 10)
            split(substr($0, RSTART + RLENGTH), f, /[ ,()]+/); size[id] = f[3] "x" f[4]
        }
        /-> xdg_wm_base[@#][0-9]+\.get_xdg_surface\(/ {
            match($0, /new id xdg_surface[@#][0-9]+/); xdg = substr($0, RSTART + 19, RLENGTH - 19)
            match($0, /wl_surface[@#][0-9]+\)/); of[xdg] = substr($0, RSTART + 11, RLENGTH - 12)
        }
        /-> xdg_surface[@#][0-9]+\.get_toplevel\(/ { match($0, /xdg_surface[@#][0-9]+/); top = of[substr($0, RSTART + 12, RLENGTH - 12)] }
        top != "" && match($0, "-> wl_surface[@#]" top "\\.attach\\(wl_buffer[@#][0-9]+") {
            match($0, /wl_buffer[@#][0-9]+/); attached = size[substr($0, RSTART + 10, RLENGTH - 10)]
        }
        END { print attached }' "$1"
}

# Waits until the game in log $1 has attached a buffer and committed it, then lets weston show it.
await_frame() {
    tries=0
    until grep -q -- '-> xdg_toplevel[@#][0-9]*\.set_app_id' "$1" && grep -q -- '-> wl_surface[@#][0-9]*\.attach(wl_buffer' "$1"; do
        tries=$((tries + 1))
        if [ "$tries" -gt 200 ] || ! kill -0 "$game" 2>/dev/null; then
            return 1
        fi
        sleep 0.1
    done
    sleep 1
}

# The bounding box, as WIDTHxHEIGHT+X+Y, of the pixels of screenshot $1 that are of the colour
# $3 (in rgb form) when $2 is "of", or of any other colour when $2 is "not".
box() {
    if [ "$2" = of ]; then
        set -- "$1" white black "$3"
    else
        set -- "$1" black white "$3"
    fi
    convert "$1" -fill "$2" +opaque "rgb($4)" -fill "$3" -opaque "rgb($4)" -trim -format '%wx%h%O' info: 2>/dev/null
}

# Runs the game with the extra environment $1 (name=value or empty), checks title, app id and
# the committed frame, takes a screenshot and prints the window's box on the screen.
run_game() {
    label=$1
    shift
    log="$work/$label.log"
    # The log exists before the game starts, so that no look at it can come first.
    : >"$log"
    env "$@" WAYLAND_DEBUG=1 "$program" -platform wayland >/dev/null 2>"$log" &
    game=$!
    if ! await_frame "$log"; then
        grep -v '^\[' "$log" | head -n 20
        fail "$label: the game committed no frame on weston"
        kill "$game" 2>/dev/null
        game=""
        return 1
    fi
    grep -q -- '-> xdg_toplevel[@#][0-9]*\.set_title("Dolmix")' "$log" || fail "$label: no toplevel titled Dolmix"
    grep -q -- '-> xdg_toplevel[@#][0-9]*\.set_app_id("fi\.dolmix\.Dolmix")' "$log" ||
        fail "$label: the toplevel's app id is not fi.dolmix.Dolmix"
    frame=$(committed_size "$log")
    rm -f wayland-screenshot-*.png
    weston-screenshooter >/dev/null 2>&1 || true
    set -- wayland-screenshot-*.png
    if [ ! -f "$1" ]; then
        fail "$label: weston-screenshooter took no screenshot"
        shot=""
    else
        mv "$1" "$label.png"
        shot="$work/$label.png"
    fi
    kill "$game" 2>/dev/null
    wait "$game" 2>/dev/null || true
    game=""
}

# The game as users get it: Qt draws a title bar and border around the board, since weston
# leaves decoration to its clients.
run_game decorated
decorated_frame=$frame
on_screen=""
if [ -n "$shot" ]; then
    on_screen=$(box "$shot" not "$background")
    [ "${on_screen%%+*}" = "$decorated_frame" ] ||
        fail "decorated: weston shows ${on_screen:-nothing} of the window, its committed frame is $decorated_frame"
fi
echo "wayland: decorated frame committed $decorated_frame, on screen $on_screen (placed by weston)"

# The board alone, without the decoration: exactly the designed client area.
run_game undecorated QT_WAYLAND_DISABLE_WINDOWDECORATION=1
[ "$frame" = 327x462 ] || fail "undecorated: the committed frame is ${frame:-none}, not 327x462"
if [ -n "$shot" ]; then
    on_screen=$(box "$shot" not "$background")
    board=$(box "$shot" of 192,192,192)
    [ "${on_screen%%+*}" = 327x462 ] || fail "undecorated: weston shows ${on_screen:-nothing} of the window"
    [ "$board" = "$on_screen" ] || fail "undecorated: the grey board covers ${board:-nothing}, the window $on_screen"
fi
echo "wayland: undecorated frame committed $frame, on screen $on_screen, the board's grey $board"

if [ "$failures" -ne 0 ]; then
    cp "$work"/*.png "${TMPDIR:-/tmp}/" 2>/dev/null || true
    echo "$failures check(s) failed on weston"
    exit 1
fi
echo "The game opens as designed on a real Wayland compositor"
