# Sourced by scripts that need an X server of their own. start_virtual_display starts Xvfb on a
# free display, waits until it answers, exports DISPLAY and leaves the server's process id in
# virtual_display_pid; the caller stops it (kill "$virtual_display_pid") when done.
start_virtual_display() {
    number=$((90 + $$ % 400))
    while [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; do
        number=$((number + 1))
    done
    Xvfb ":$number" -screen 0 800x600x24 -noreset >/dev/null 2>&1 &
    virtual_display_pid=$!
    tries=0
    until xdpyinfo -display ":$number" >/dev/null 2>&1; do
        tries=$((tries + 1))
        if [ "$tries" -gt 100 ]; then
            echo "Xvfb did not start on :$number" >&2
            return 1
        fi
        sleep 0.1
    done
    export DISPLAY=":$number"
}
