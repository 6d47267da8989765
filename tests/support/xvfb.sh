# Sourced by the tests that need a display: start_xvfb starts an X server on
# a display number that no other server holds (Xvfb picks it itself, so tests
# running side by side never share one) and sets disp and xvfb_pid.
start_xvfb() {
    local fifo
    fifo=$(mktemp -u)
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb_pid=$!
    local number
    read -r -t 20 number <"$fifo" || true
    rm -f "$fifo"
    [ -n "$number" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
    disp=":$number"
    for _ in $(seq 50); do DISPLAY=$disp xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
}
