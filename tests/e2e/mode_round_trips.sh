#!/bin/bash
# The real program under Xvfb with openbox and a tray host, switching forms as
# a user does: four trips standard window -> strip -> standard window (F2)
# put it back exactly where it was, and the place stored at exit is the one it
# started from; F6 after F3 (the title display) and the tray menu's editor
# item from the title display both give the entry editor in the standard
# window.
set -euo pipefail
exe=$1
dist=$2

. "$(dirname "$0")/../support/xvfb.sh"
start_desktop
trayer --edge bottom --widthtype pixel --width 200 >/dev/null 2>&1 &
pids="$! $pids"
ini="$tmp/work/Setup.ini"
grep -aq $'^ShowMiniWin=0\r$' "$ini" || fail "the default set-up does not start in the standard window"

stored() { grep -a "^$1=" "$ini" | tr -d '\r' | cut -d= -f2; }
# The main window's client area and border, as the user sees them.
form() {
    local w
    w=$(main_window)
    [ -n "$w" ] || return 1
    client_geometry "$w"
    echo "$X,$Y ${WIDTH}x$HEIGHT $(xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | cut -d= -f2)"
}
is_strip() {
    local w
    w=$(main_window)
    [ -n "$w" ] || return 1
    client_geometry "$w"
    [ "$HEIGHT" -le 60 ] && on_top "$w"
}
is_standard() {
    local w
    w=$(main_window)
    [ -n "$w" ] || return 1
    client_geometry "$w"
    [ "$HEIGHT" -gt 60 ] && ! minimized "$w" && ! on_top "$w" &&
        xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= [1-9]'
}
# The window manager's frame arrives after the window maps.
settled() { [ "$(form)" = "$1" ]; }
key_in_window() {
    activate "$(main_window)"
    xdotool key "$1"
}

# --- Four round trips through the strip -------------------------------------
start_program
wait_until 5 is_standard || fail "no standard window at the start: $(form)"
sleep 1
start_form=$(form)
for trip in 1 2 3 4; do
    key_in_window F2
    wait_until 10 is_strip || fail "trip $trip: F2 gave no strip: $(form)"
    key_in_window F2
    wait_until 10 is_standard || fail "trip $trip: F2 did not give the standard window back: $(form)"
    wait_until 5 settled "$start_form" || fail "trip $trip: the standard window came back at $(form), not $start_form"
done
close_program
[ "$(stored Left),$(stored Top)" = 120,60 ] || fail "stored place $(stored Left),$(stored Top) after the trips, not 120,60"
[ "$(stored Width)x$(stored Height)" = 960x680 ] || fail "stored size $(stored Width)x$(stored Height), not 960x680"

# --- F6 during the title display ---------------------------------------------
start_program
wait_until 5 is_standard || fail "no standard window at the second start"
key_in_window F3
wait_until 5 minimized "$win" || fail "F3 did not minimize the window"
# Brought back by the user (the task bar, the window list), then F6.
activate "$win"
key_in_window F6
wait_until 10 is_standard || fail "F6 after F3 gave $(form), not the standard window"
sleep 1
is_standard || fail "F6 after F3 left $(form), not the standard window"
close_program
# The entry editor's page was the one shown.
[ "$(stored ActiveMainPanel)" = 4 ] || fail "page $(stored ActiveMainPanel) shown after F6, not the editor's (4)"

# --- The tray menu's editor item during the title display --------------------
# (The stored page 4 opens the options page at this start.)
start_program
wait_until 5 is_standard || fail "no standard window at the third start"
wait_until 10 tray_icon >/dev/null || fail "no tray icon embedded"
icon=$(tray_icon)
key_in_window F3
wait_until 5 minimized "$win" || fail "F3 did not minimize the window"
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
sleep 0.3
popup() { xdotool search --onlyvisible --class tarvel 2>/dev/null | grep -vx "$win" | head -n 1 | grep .; }
menu=""
for _ in 1 2 3; do
    xdotool click 3
    wait_until 5 popup >/dev/null && { menu=$(popup); break; }
done
[ -n "$menu" ] || fail "the tray icon's menu did not open"
# The two modes, play, pause, previous, next, then the editor.
xdotool key Down Down Down Down Down Down Down Return
wait_until 10 is_standard || fail "the tray's editor item after F3 gave $(form), not the standard window"
close_program
[ "$(stored ActiveMainPanel)" = 4 ] || fail "page $(stored ActiveMainPanel) shown after the tray's editor item, not the editor's (4)"

echo "PASS"
