#!/bin/bash
# Starts the real program under Xvfb in a fresh working folder made from the
# default installation, waits for its main window (which keeps its taskbar
# button, as there is no notification area), runs the exit command from
# the menu, confirms, and checks what was written.
set -euo pipefail
exe=$1
dist=$2

. "$(dirname "$0")/../support/xvfb.sh"
start_desktop
book_before=$(md5sum < "$tmp/work/Data/GRE.KM")

start_program
# No notification area here: the taskbar button is the way back.
if xprop -id "$win" _NET_WM_STATE | grep -q _NET_WM_STATE_SKIP_TASKBAR; then
    fail "the window left the taskbar without a tray icon to come back by"
fi

visible() { xdotool search --onlyvisible --class tarvel 2>/dev/null || true; }
# Waits up to $2 tenths of a second for a visible window of the program other
# than those in $1; prints it.
wait_new_window() {
    for _ in $(seq "$2"); do
        for w in $(visible); do
            case " $1 " in *" $w "*) ;; *) echo "$w"; return 0 ;; esac
        done
        sleep 0.1
    done
    return 1
}
running() { kill -0 "$app_pid" 2>/dev/null; }

# File menu, exit item; then Yes in the confirmation box. Keys sent before a
# window has the focus are lost on a busy machine, so each key is repeated
# until its window shows.
before=$(visible | tr '\n' ' ')
menu=""
for _ in 1 2 3 4 5; do
    activate "$win"
    xdotool key alt+f
    menu=$(wait_new_window "$before" 30) && break
done
[ -n "$menu" ] || fail "the file menu did not open"
xdotool key x
dialog=$(wait_new_window "$before $menu" 100) || fail "no confirmation box"
for _ in 1 2 3 4 5; do
    sleep 0.3
    activate "$dialog"
    xdotool key Return
    for _ in $(seq 30); do running || break; sleep 0.1; done
    running || break
done
# Closing may wait for the voice engine still being prepared.
for _ in $(seq 300); do running || break; sleep 0.1; done
if running; then
    cat "$tmp/out.log"
    fail "program still running after the exit command"
fi
wait "$app_pid" || fail "program exited with an error"
app_pid=""

grep -q '^\[Position\]' "$tmp/work/Setup.ini" || fail "Setup.ini has no [Position]"
grep -aq '^Width=' "$tmp/work/Setup.ini" || fail "window width not stored"
grep -aq '^ActiveMainPanel=' "$tmp/work/Setup.ini" || fail "active page not stored"
book_after=$(md5sum < "$tmp/work/Data/GRE.KM")
[ "$book_before" = "$book_after" ] || fail "the untouched word book changed when saved"
# Files stay in their code page with CR LF line ends.
if grep -c $'[^\r]$' "$tmp/work/Setup.ini" >/dev/null; then fail "Setup.ini has lines without CR LF"; fi
echo "PASS"
