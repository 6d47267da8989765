#!/bin/bash
# One run per working folder: a second start in the folder brings the running
# program's window to the front and ends at once; after the first run is
# killed (its lock file left behind), a new start comes up as usual.
set -euo pipefail
exe=$1
dist=$2

. "$(dirname "$0")/../support/xvfb.sh"
start_desktop
start_program
first_pid=$app_pid

active() { xprop -root _NET_ACTIVE_WINDOW | sed 's/.*# //'; }
# Another program's window in front of ours.
xmessage -title other "another program" &
pids="$! $pids"
other=""
for _ in $(seq 50); do
    other=$(xdotool search --all --onlyvisible --name '^other$' 2>/dev/null | head -n 1 || true)
    [ -n "$other" ] && break
    sleep 0.1
done
[ -n "$other" ] || fail "no other window"
xdotool windowactivate --sync "$other" 2>/dev/null || true
[ "$(( $(active) ))" = "$other" ] || fail "the other window is not in front"

start=$(date +%s%N)
( cd "$tmp/work" && XDG_RUNTIME_DIR="$tmp/run" QTWEBENGINE_DISABLE_SANDBOX=1 timeout 30 "$exe" >"$tmp/second.log" 2>&1 ) ||
    { cat "$tmp/second.log" >&2; fail "the second start did not end by itself with success"; }
took=$(( ($(date +%s%N) - start) / 1000000 ))
kill -0 "$first_pid" 2>/dev/null || fail "the first run ended"
raised=""
for _ in $(seq 50); do
    [ "$(( $(active) ))" = "$(( $(main_window) ))" ] && { raised=1; break; }
    sleep 0.1
done
[ -n "$raised" ] || fail "the first run's window was not brought to the front"
[ "$(xdotool search --all --onlyvisible --class --name tarvel 2>/dev/null | wc -l)" -le 1 ] ||
    fail "a second main window showed"

# A killed run leaves its lock file; the next start is not blocked by it.
kill -9 "$first_pid"
wait "$first_pid" 2>/dev/null || true
[ -e "$tmp/work/.tarvel.lock" ] || fail "the killed run left no lock file (test setup)"
app_pid=""
for _ in $(seq 50); do [ -z "$(main_window)" ] && break; sleep 0.1; done
start_program
kill -0 "$app_pid" 2>/dev/null || fail "the start after a kill ended"
echo "PASS (second start ended after $took ms)"
