#!/bin/bash
# The real program under Xvfb with openbox, started in the strip as a close
# from the strip leaves it ([Layout] ShowMiniWin=1): at the stored place
# (Align=0) and docked at the bottom edge (Align=1) it is a strip at most 60
# pixels high, above the other windows, that shows the player's word; a
# double-click on the word records it once. At twice the scale the strip
# stays on the screen.
set -euo pipefail
exe=$1
dist=$2
tools=$(cd "$(dirname "$0")/../support" && pwd)

. "$tools/xvfb.sh"

# The strip's first row: the menu button, then the word in white on violet.
word_pixels() {
    client_geometry "$strip"
    "$tools/pixels.py" $((X + 40 * scale)) "$Y" $((WIDTH - 40 * scale)) $((22 * scale)) ffffff
}
word_shown() { [ "$(word_pixels)" -gt 40 ]; }

# Puts the pointer on the strip's first row, x pixels from its left: the
# strip expands under it (upwards when docked at the bottom), so the row is
# found again once the strip stands still.
to_first_row() {
    local x=$1 before=""
    client_geometry "$strip"
    # (No synced moves: one to where the pointer is already waits for ever.)
    xdotool mousemove $((X + x * scale)) $((Y + 11 * scale))
    for _ in $(seq 20); do
        sleep 0.1
        client_geometry "$strip"
        [ "$X,$Y,$WIDTH,$HEIGHT" = "$before" ] && break
        before="$X,$Y,$WIDTH,$HEIGHT"
    done
    xdotool mousemove $((X + x * scale)) $((Y + 11 * scale))
    sleep 0.2
}

# Picks an entry of the strip's menu (a right click on its first row) by keys.
strip_menu() {
    to_first_row 400
    local menu=""
    for _ in 1 2 3; do
        xdotool click 3
        wait_until 5 popup >/dev/null && { menu=$(popup); break; }
    done
    [ -n "$menu" ] || fail "the strip's menu did not open"
    xdotool key "$@"
    wait_until 5 gone "$menu" || fail "the strip's menu stayed open"
}
popup() { xdotool search --onlyvisible --class tarvel 2>/dev/null | grep -vx "$strip" | head -n 1 | grep .; }
gone() { ! xdotool search --onlyvisible --class tarvel 2>/dev/null | grep -qx "$1"; }

stored() { grep -a "^$1=" "$tmp/work/Setup.ini" | tr -d '\r' | cut -d= -f2; }
# The main window's outer corner (its border's) and its client size.
outer_form() {
    local w extents
    w=$(main_window)
    [ -n "$w" ] || return 1
    client_geometry "$w"
    extents=$(xprop -id "$w" _NET_FRAME_EXTENTS 2>/dev/null | cut -d= -f2 | tr -d ' ')
    [[ "$extents" =~ ^[0-9]+,[0-9]+,[0-9]+,[0-9]+$ ]] || return 1
    IFS=, read -r left _ top _ <<<"$extents"
    echo "$((X - left)),$((Y - top)) ${WIDTH}x$HEIGHT"
}
standard_at() { [ "$(outer_form)" = "$1 $2" ]; }

run() {
    local align=$1
    scale=$2
    export QT_SCALE_FACTOR=$scale
    start_desktop
    sed -i "s/^ShowMiniWin=0\r\$/ShowMiniWin=1\r/; s/^Align=0\r\$/Align=$align\r/" "$tmp/work/Setup.ini"
    grep -aq $'^ShowMiniWin=1\r$' "$tmp/work/Setup.ini" || fail "could not set the start in the strip"
    grep -aq "^Align=$align"$'\r$' "$tmp/work/Setup.ini" || fail "could not set the docking"
    start_program
    strip=$win
    # The window system's first placement settles.
    sleep 1
    client_geometry "$strip"
    [ "$HEIGHT" -le 60 ] || fail "Align=$align, scale $scale: a ${WIDTH}x$HEIGHT window at $X,$Y, not a strip"
    on_top "$strip" || fail "Align=$align, scale $scale: the strip is not on top: $(xprop -id "$strip" _NET_WM_STATE)"
    if [ "$scale" != 1 ]; then
        [ "$X" -ge 0 ] && [ "$Y" -ge 0 ] && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 1024 ] ||
            fail "scale $scale: strip at $X,$Y ${WIDTH}x$HEIGHT, not on the 1280x1024 screen"
    elif [ "$align" = 0 ]; then
        # Where the standard window's stored corner is (Left=120, Top=60).
        [ "$X,$Y" = 120,60 ] || fail "Align=0: strip at $X,$Y, not at the stored 120,60"
    else
        [ "$X" = 0 ] && [ "$WIDTH" = 1280 ] && [ $((Y + HEIGHT)) = 1024 ] ||
            fail "Align=1: strip at $X,$Y ${WIDTH}x$HEIGHT, not along the bottom edge"
    fi

    # Play, then pause (the menu's third and fourth entries after the two
    # modes): the word stays.
    strip_menu Down Down Down Return
    wait_until 10 word_shown || fail "Align=$align, scale $scale: no word on the strip ($(word_pixels) white pixels)"
    strip_menu Down Down Down Down Return
    wait_until 10 word_shown || fail "Align=$align, scale $scale: the word went with the pause"

    # One double-click on the word: one record in the user dictionary and one
    # mark in the book's study log.
    local log="$tmp/work/Data/GRE.KM.studylog"
    local marks_before=0
    [ -f "$log" ] && marks_before=$(grep -c $'\tmark\t' "$log" || true)
    to_first_row 60
    sleep 0.3
    xdotool click --repeat 2 --delay 80 1
    local user_dic="$tmp/work/Data/MyDic.KM"
    marked() { [ -f "$log" ] && [ "$(grep -c $'\tmark\t' "$log" || true)" -gt "$marks_before" ]; }
    wait_until 5 marked || fail "Align=$align, scale $scale: the double-click recorded nothing"
    sleep 1
    local marks
    marks=$(grep -c $'\tmark\t' "$log")
    [ "$marks" = $((marks_before + 1)) ] || fail "Align=$align, scale $scale: $((marks - marks_before)) marks for one double-click"
    local word
    word=$(tail -n 1 "$log" | cut -f 5)
    local count
    count=$(grep -a "^$word"$'\t' "$user_dic" | cut -f 4 | tr -d '\r')
    [ "$count" = 1 ] || fail "Align=$align, scale $scale: '$word' counted $count times in the user dictionary for one double-click"

    if [ "$align,$scale" = 0,1 ]; then
        # Out of the strip: the standard window's border stands where the
        # start placed it, and that place is stored again.
        activate "$strip"
        xdotool key F2
        wait_until 10 standard_at 120,60 960x680 || fail "the standard window after the strip: $(outer_form)"
        close_program
        [ "$(stored Left),$(stored Top)" = 120,60 ] || fail "stored place $(stored Left),$(stored Top), not 120,60"
    fi
    stop_desktop
    app_pid=""
    trap - EXIT
}

run 0 1
run 1 1
run 0 2
echo "PASS"
