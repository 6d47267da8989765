#!/bin/bash
# Starts the real program under Xvfb with openbox, docked to the top of the
# screen: F2 makes the window the always-on-top strip at the top edge, F2
# again gives back the standard window at its stored size.
set -euo pipefail
exe=$1
dist=$2

. "$(dirname "$0")/../support/xvfb.sh"
start_desktop
sed -i 's/^Align=0\r$/Align=6\r/' "$tmp/work/Setup.ini"
grep -aq $'^Align=6\r$' "$tmp/work/Setup.ini" || fail "could not set the docking"

start_program

# The program's visible window of the given height (changing the border
# makes a new X window).
window_of_height() {
    for _ in $(seq 50); do
        for w in $(xdotool search --onlyvisible --class tarvel 2>/dev/null || true); do
            eval "$(xdotool getwindowgeometry --shell "$w")"
            [ "$HEIGHT" = "$1" ] && { echo "$w"; return 0; }
        done
        sleep 0.1
    done
    return 1
}

strip=""
for _ in 1 2 3 4 5; do
    activate "$win"
    xdotool key F2
    strip=$(window_of_height 22) && break
done
[ -n "$strip" ] || { xdotool search --onlyvisible --class tarvel getwindowgeometry %@ || true; fail "F2 gave no 22-pixel strip"; }
eval "$(xdotool getwindowgeometry --shell "$strip")"
[ "$X" = 0 ] && [ "$Y" = 0 ] && [ "$WIDTH" = 1280 ] || fail "strip not docked at the top: $X,$Y ${WIDTH}x$HEIGHT"
xprop -id "$strip" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE || fail "strip not on top: $(xprop -id "$strip" _NET_WM_STATE)"

normal=""
for _ in 1 2 3 4 5; do
    activate "$strip"
    xdotool key F2
    normal=$(window_of_height 680) && break
done
[ -n "$normal" ] || fail "F2 did not give back the standard window"
eval "$(xdotool getwindowgeometry --shell "$normal")"
[ "$WIDTH" = 960 ] || fail "standard window ${WIDTH}x$HEIGHT, not 960x680"
if xprop -id "$normal" _NET_WM_STATE | grep -q _NET_WM_STATE_ABOVE; then fail "standard window still on top"; fi
echo "PASS"
