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
            if [ "$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock")" = "$xvfb_pid" ] &&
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

# What every end-to-end run starts with: a temporary folder $tmp, removed at
# exit after the program ($app_pid) and every process in $pids are ended; a
# display of its own with openbox up; and a working folder $tmp/work made from
# the default installation $dist, with a private runtime folder $tmp/run.
start_desktop() {
    tmp=$(mktemp -d)
    pids=""
    trap stop_desktop EXIT
    start_xvfb
    pids=$xvfb_pid
    export DISPLAY=$disp
    # The window manager is up before any window maps. A loaded machine may
    # take its time to start it, and now and then it does not come up at
    # all: it is started again.
    local try
    for try in 1 2 3; do
        openbox >>"$tmp/openbox.log" 2>&1 &
        wm_pid=$!
        wait_until 10 wm_running && break
        echo "openbox not up after 10 s (start $try)" >>"$tmp/openbox.log"
        kill "$wm_pid" 2>/dev/null || true
    done
    pids="$wm_pid $pids"
    mkdir -p "$tmp/work" "$tmp/run"
    chmod 700 "$tmp/run"
    cp -R "$dist"/. "$tmp/work"/
}

wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

stop_desktop() {
    for p in ${app_pid:-} $pids; do kill "$p" 2>/dev/null || true; done
    rm -rf "$tmp"
}

# Waits up to $1 seconds for the command after it to succeed; false when it
# never does. Conditions, not fixed sleeps: a loaded machine only takes longer.
wait_until() {
    local deadline=$(($(date +%s%N) + ${1%.*} * 1000000000))
    shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.05
    done
}

# Ends a run as failed, with what it saw: the windows on the display with
# their captions, the active one, and the program's output.
fail() {
    echo "FAIL: $*" >&2
    if [ -n "${DISPLAY:-}" ]; then
        echo "--- windows (xwininfo -root -tree):" >&2
        xwininfo -root -tree 2>/dev/null | grep -E '^ +0x' | grep -v '(has no name)' | head -n 60 >&2 || true
        echo "--- active window: $(xdotool getactivewindow 2>/dev/null || echo none)" >&2
    fi
    echo "--- window manager: $(wm_running && echo running || echo not running)" >&2
    cat "${tmp:-}/openbox.log" >&2 2>/dev/null || true
    echo "--- program output:" >&2
    cat "${tmp:-}/out.log" >&2 2>/dev/null || true
    exit 1
}

# The program's main window: its class, with a caption (the splash screen and
# the tray icon's window have none). Mapping it anew may give it a new id.
main_window() {
    xdotool search --all --onlyvisible --class --name tarvel 2>/dev/null | head -n 1 || true
}

# Starts the program ($exe) in $tmp/work with a private runtime folder
# $tmp/run, its output in $tmp/out.log, and waits for its main window; sets
# app_pid and win.
start_program() {
    cd "$tmp/work"
    XDG_RUNTIME_DIR="$tmp/run" QTWEBENGINE_DISABLE_SANDBOX=1 "$exe" >"$tmp/out.log" 2>&1 &
    app_pid=$!
    win=""
    for _ in $(seq 150); do
        win=$(main_window)
        [ -n "$win" ] && break
        kill -0 "$app_pid" 2>/dev/null || { cat "$tmp/out.log" >&2; fail "program ended before its window showed"; }
        sleep 0.2
    done
    [ -n "$win" ] || fail "no main window"
    # The window manager gives the new window the focus once it has taken it on.
    wait_until 10 is_active "$win" || activate "$win"
}

is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$1" ]; }

# Brings a window to the front and waits until it is the active one.
activate() {
    xdotool windowactivate --sync "$1" 2>/dev/null || true
    wait_until 3 is_active "$1" || true
}

# The client area of a window on the screen, as the user sees it (xdotool's
# position of a framed window is off by its border): sets X, Y, WIDTH, HEIGHT.
client_geometry() {
    eval "$(xwininfo -id "$1" 2>/dev/null | awk '
        /Absolute upper-left X/ { print "X=" $4 }
        /Absolute upper-left Y/ { print "Y=" $4 }
        /^  Width/ { print "WIDTH=" $2 }
        /^  Height/ { print "HEIGHT=" $2 }')"
}

# Whether a window is drawn frameless and kept above the others.
on_top() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_ABOVE; }
# The tray icon's window: one of ours inside the tray host's panel.
tray_icon() {
    local panel
    panel=$(xdotool search --classname panel 2>/dev/null | head -n 1 || true)
    [ -n "$panel" ] || return 1
    for w in $(xwininfo -id "$panel" -tree | grep -o '0x[0-9a-f]*'); do
        xprop -id "$w" WM_CLASS 2>/dev/null | grep -q '"tarvel"' && { echo "$w"; return 0; }
    done
    return 1
}

minimized() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN; }

# Ends the program as the window manager's close button does, and waits for
# it to finish saving.
close_program() {
    activate "$(main_window)"
    xdotool key alt+F4
    local ended=""
    for _ in $(seq 100); do
        kill -0 "$app_pid" 2>/dev/null || { ended=1; break; }
        sleep 0.1
    done
    [ -n "$ended" ] || fail "the program did not end on alt+F4"
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}
