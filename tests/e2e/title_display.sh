#!/bin/bash
# The real program under Xvfb with openbox and a tray host: the tray icon
# embeds and the window leaves the taskbar (a left click on the icon brings it
# back); F3 minimizes the window and marks the caption of each of two other
# windows as it comes to the front, giving the other one's back; our own
# window in front marks nothing and gives the last caption back, and so does
# quitting from the tray icon's menu.
set -euo pipefail
exe=$1
dist=$2

. "$(dirname "$0")/../support/xvfb.sh"
start_desktop
# The tray host is up before any window maps.
trayer --edge bottom --widthtype pixel --width 200 >/dev/null 2>&1 &
pids="$! $pids"

caption() { xprop -id "$1" WM_NAME | sed -n 's/^WM_NAME([A-Z0-9_]*) = "\(.*\)"$/\1/p'; }
net_name() { xprop -id "$1" _NET_WM_NAME; }
find_window() {
    for _ in $(seq 100); do
        w=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        [ -n "$w" ] && { echo "$w"; return 0; }
        sleep 0.1
    done
    return 1
}
# Waits until the window's caption matches (a step of the title display).
wait_caption() {
    for _ in $(seq 50); do
        case "$(caption "$1")" in $2) return 0 ;; esac
        sleep 0.1
    done
    fail "caption of $1 is '$(caption "$1")', not $2"
}

xmessage -title alpha-window alpha >/dev/null 2>&1 &
pids="$! $pids"
xmessage -title beta-window beta >/dev/null 2>&1 &
pids="$! $pids"
a=$(find_window alpha-window) || { xwininfo -root -tree >&2; fail "no window alpha"; }
b=$(find_window beta-window) || fail "no window beta"

start_program

icon=""
for _ in $(seq 50); do
    # The icon's window: one of ours inside the tray host's panel.
    panel=$(xdotool search --classname panel 2>/dev/null | head -n 1 || true)
    [ -n "$panel" ] && icon=$(for w in $(xwininfo -id "$panel" -tree | grep -o '0x[0-9a-f]*'); do
        xprop -id "$w" WM_CLASS 2>/dev/null | grep -q '"tarvel"' && echo "$w"; done | head -n 1 || true)
    [ -n "$icon" ] && break
    sleep 0.1
done
[ -n "$icon" ] || fail "no tray icon embedded"

skips_taskbar() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
wait_skips_taskbar() {
    for _ in $(seq 50); do
        if skips_taskbar; then [ "$1" = yes ] && return 0; else [ "$1" = no ] && return 0; fi
        sleep 0.1
    done
    fail "skip-taskbar state of the main window is not '$1': $(xprop -id "$win" _NET_WM_STATE)"
}
# With the icon in the tray the window has no taskbar button; a left click
# on the icon gives it back; switching into the mini window and back (the
# window is mapped anew) takes it off again.
wait_skips_taskbar yes
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove --sync $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.3
xdotool click 1
wait_skips_taskbar no
activate "$win"
xdotool key F2
sleep 1
win=$(main_window)
activate "$win"
xdotool key F2
sleep 1
win=$(main_window)
wait_skips_taskbar yes

# Opens the tray icon's menu and picks an entry by keys.
# (The pointer is on the icon already: a synced move would wait for motion.)
tray_menu() {
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    sleep 0.3
    xdotool click 3
    sleep 1
    xdotool key "$@"
    sleep 1
}
# Play, from the tray icon's menu: its third entry after the two modes.
tray_menu Down Down Down Return

activate "$win"
xdotool key F3
for _ in $(seq 50); do
    xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN && break
    sleep 0.1
done
xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN || fail "F3 did not minimize the window"

activate "$a"
wait_caption "$a" '?*---  “alpha-window”'
case "$(caption "$a")" in " "*) fail "no word in '$(caption "$a")'" ;; esac
# While it stays in front it keeps the word it got, whatever the player shows.
first=$(caption "$a")
sleep 3
[ "$(caption "$a")" = "$first" ] || fail "caption rewritten while in front: '$(caption "$a")'"
activate "$b"
wait_caption "$b" '*---  “beta-window”'
wait_caption "$a" 'alpha-window'
# xmessage sets no Unicode name: none is left behind.
net_name "$a" | grep -q 'not found' || fail "alpha kept a _NET_WM_NAME: $(net_name "$a")"
activate "$a"
wait_caption "$a" '*---  “alpha-window”'
wait_caption "$b" 'beta-window'

# Our own window in front: alpha gets its caption back, ours stays.
own_caption=$(caption "$win")
xdotool windowmap "$win" 2>/dev/null || true
activate "$win"
wait_caption "$a" 'alpha-window'
sleep 0.5
[ "$(caption "$win")" = "$own_caption" ] || fail "own caption changed to '$(caption "$win")'"

# Quitting while a caption is marked gives it back.
activate "$a"
wait_caption "$a" '*---  “alpha-window”'
tray_menu Up Return
for _ in 1 2 3 4 5; do
    dialog=$(xdotool search --onlyvisible --class tarvel 2>/dev/null | grep -vx "$win" | head -n 1 || true)
    [ -n "$dialog" ] && { activate "$dialog"; xdotool key Return; }
    for _ in $(seq 30); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
    kill -0 "$app_pid" 2>/dev/null || break
done
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
kill -0 "$app_pid" 2>/dev/null && fail "the program did not quit from the tray menu"
app_pid=""
[ "$(caption "$a")" = alpha-window ] || fail "caption not given back at exit: '$(caption "$a")'"

echo "PASS"
