#!/bin/sh
# Plays Dolmix on a real X server (Xvfb) with a real mouse and checks what it draws: faces on the
# dice, green suggestions after a throw, a released die as a plain square, the colours after
# scoring, and that Esc ends the program with status 0.
# Usage: x11-test.sh PATH-TO-DOLMIX
set -eu
program=$1
work=$(mktemp -d)
# shellcheck source=tools/virtual-display.sh
. "$(dirname "$0")/../tools/virtual-display.sh"
virtual_display_pid=""
trap 'kill $virtual_display_pid 2>/dev/null || true; rm -rf "$work"' EXIT
start_virtual_display
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The client area opens at (228, 45); every place below is in the design's client coordinates.
click() { xdotool mousemove $((228 + $1)) $((45 + $2)) click 1; sleep 0.3; }
shoot() { import -window root -crop 327x462+228+45 +repage "$work/shot.png"; }
pixel() { convert "$work/shot.png" -crop "1x1+$1+$2" -depth 8 -format '%[fx:int(255*r+.5)],%[fx:int(255*g+.5)],%[fx:int(255*b+.5)]' info:; }
# The colours of an area, one line each; a failure of convert fails the test rather than reading as
# an area without the colour looked for.
colours_in() {
    convert "$work/shot.png" -crop "$1" +repage -depth 8 -format %c histogram:info: >"$work/colours" ||
        fail "cannot read the colours of $1 from the screenshot"
    cat "$work/colours"
}
has_colour() { colours_in "$1" >/dev/null && grep -q "$2" "$work/colours"; }
expect_pixel() {
    got=$(pixel "$1" "$2")
    [ "$got" = "$3" ] || fail "$4: pixel ($1, $2) is $got, expected $3"
}

"$program" 2>"$work/dolmix.log" &
game=$!
xdotool search --sync --onlyvisible --name '^Dolmix$' >/dev/null
sleep 0.5
shoot

# Every die shows a six: pale pips on a dark red ground. Die 1 is at (4, 5), 70 x 73; face six has
# its upper left pip near (15, 13) and no pip at the centre once scaled to the die.
set -- $(pixel 19 18 | tr , ' ')
[ "$1" -gt 100 ] && [ "$2" -gt 80 ] || fail "die 1 shows no pip where face six has one ($1,$2,$3)"
set -- $(pixel 39 41 | tr , ' ')
[ "$1" -gt $(($2 + 40)) ] || fail "die 1 is not dark red between its pips ($1,$2,$3)"

# Heitä: player 1's open cells show green suggestions; Hätävara always holds a number.
click 38 423
shoot
has_colour 41x17+184+341 '(0,128,0)' || fail "no green suggestion in player 1's Hätävara cell"
has_colour 41x17+232+341 '(0,128,0)' && fail "player 2's Hätävara cell shows a suggestion"

# A released die is a plain dark red square, its digit drawn in the same red.
click 39 41
shoot
colours_in 70x73+4+5 >/dev/null
only=$(grep -c ':' "$work/colours" || true)
[ "$only" -eq 1 ] || fail "a released die shows $only colours, not one plain square"
expect_pixel 39 41 128,0,0 "released die 1"

# Bring the die back and score Hätävara: with one player the turn comes back to player 1, the
# scored cell on the button-face grey, the open ones white, the other columns light grey.
click 39 41
click 204 349
shoot
expect_pixel 221 350 192,192,192 "scored Hätävara of the player in turn"
expect_pixel 221 14 255,255,255 "open Ykköset of the player in turn"
expect_pixel 269 14 224,224,224 "Ykköset of player 2"
has_colour 41x17+184+365 '(0,0,0)' || fail "no grand total written for player 1"

xdotool key Escape
status=0
wait $game || status=$?
[ "$status" -eq 0 ] || fail "Esc ended the program with status $status"

if [ "$failures" -ne 0 ]; then
    cp "$work/shot.png" "${TMPDIR:-/tmp}/dolmix-x11-failure.png" 2>/dev/null || true
    echo "$failures check(s) failed on the X server"
    exit 1
fi
echo "The game draws and ends as designed on a real X server"
