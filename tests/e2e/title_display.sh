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
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 | grep .; }
find_window() {
    wait_until 10 window_named "$1" >/dev/null || return 1
    window_named "$1"
}
caption_is() { case "$(caption "$1")" in $2) return 0 ;; esac; return 1; }
# Waits until the window's caption matches (a step of the title display).
wait_caption() {
    wait_until 5 caption_is "$1" "$2" || fail "caption of $1 is '$(caption "$1")', not $2"
}

xmessage -title alpha-window alpha >/dev/null 2>&1 &
pids="$! $pids"
xmessage -title beta-window beta >/dev/null 2>&1 &
pids="$! $pids"
a=$(find_window alpha-window) || fail "no window alpha"
b=$(find_window beta-window) || fail "no window beta"

start_program

wait_until 10 tray_icon >/dev/null || fail "no tray icon embedded"
icon=$(tray_icon)

skips_taskbar() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; }
skip_state_is() { if skips_taskbar; then [ "$1" = yes ]; else [ "$1" = no ]; fi; }
wait_skips_taskbar() {
    wait_until 5 skip_state_is "$1" ||
        fail "skip-taskbar state of the main window is not '$1': $(xprop -id "$win" _NET_WM_STATE)"
}
# The main window once it is the strip (mini) or the standard window again:
# each switch maps a new X window.
window_is() {
    local w
    w=$(main_window)
    [ -n "$w" ] || return 1
    eval "$(xdotool getwindowgeometry --shell "$w")"
    if [ "$1" = strip ]; then [ "$HEIGHT" -le 60 ]; else [ "$HEIGHT" -gt 60 ]; fi
}
switch_mini() {
    activate "$win"
    xdotool key F2
    wait_until 10 window_is "$1" || fail "F2 did not give the $1 window"
    win=$(main_window)
}
# With the icon in the tray the window has no taskbar button; a left click
# on the icon gives it back; switching into the mini window and back (the
# window is mapped anew) takes it off again.
wait_skips_taskbar yes
eval "$(xdotool getwindowgeometry --shell "$icon")"
icon_x=$((X + WIDTH / 2))
icon_y=$((Y + HEIGHT / 2))
xdotool mousemove --sync $icon_x $icon_y
xdotool click 1
wait_skips_taskbar no
switch_mini strip
switch_mini standard
wait_skips_taskbar yes

# A menu of ours on screen: a visible window of the program other than the
# main window.
popup() { xdotool search --onlyvisible --class tarvel 2>/dev/null | grep -vx "$win" | head -n 1 | grep .; }
gone() { ! xdotool search --onlyvisible --class tarvel 2>/dev/null | grep -qx "$1"; }
# Opens the tray icon's menu and picks an entry by keys.
# (The pointer is on the icon already: a synced move would wait for motion.)
tray_menu() {
    xdotool mousemove $icon_x $icon_y
    local menu=""
    for _ in 1 2 3; do
        xdotool click 3
        wait_until 5 popup >/dev/null && { menu=$(popup); break; }
    done
    [ -n "$menu" ] || fail "the tray icon's menu did not open"
    xdotool key "$@"
    wait_until 5 gone "$menu" || fail "the tray icon's menu stayed open"
}
# Play, from the tray icon's menu: its third entry after the two modes.
tray_menu Down Down Down Return

activate "$win"
xdotool key F3
minimized() { xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_HIDDEN; }
wait_until 5 minimized || fail "F3 did not minimize the window"

activate "$a"
wait_caption "$a" '?*---  “alpha-window”'
case "$(caption "$a")" in " "*) fail "no word in '$(caption "$a")'" ;; esac
# While it stays in front it keeps the word it got, whatever the player shows.
first=$(caption "$a")
# Time for a few of the player's steps: nothing may happen meanwhile.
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
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
for _ in 1 2 3 4 5; do
    wait_until 5 popup >/dev/null || true
    dialog=$(popup || true)
    [ -n "$dialog" ] && { activate "$dialog"; xdotool key Return; }
    wait_until 3 ended && break
done
wait_until 10 ended || fail "the program did not quit from the tray menu"
app_pid=""
[ "$(caption "$a")" = alpha-window ] || fail "caption not given back at exit: '$(caption "$a")'"

echo "PASS"
