# Sourced by the tests that need a display: start_xvfb starts an X server on
# a display number of its own and sets disp and xvfb_pid. A number is ours
# only when the server's lock file names our server, so tests starting side
# by side never share a display.
start_xvfb() {
    local n
    for n in $(seq 90 250); do
        [ -e "/tmp/.X$n-lock" ] && continue
        Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 100); do
            kill -0 "$xvfb_pid" 2>/dev/null || break
            if [ "$(tr -d ' \n' <"/tmp/.X$n-lock" 2>/dev/null)" = "$xvfb_pid" ] &&
                DISPLAY=":$n" xdpyinfo >/dev/null 2>&1; then
                disp=":$n"
                return
            fi
            sleep 0.05
        done
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    done
    echo "FAIL: no display for Xvfb" >&2
    exit 1
}
