#!/bin/bash
# Runs the Wayland desktop tests on a headless weston of their own, with no
# X server in reach.
set -euo pipefail
exe=$1
run=$(mktemp -d)
chmod 700 "$run"
cleanup() {
    [ -n "${weston_pid:-}" ] && kill "$weston_pid" 2>/dev/null || true
    rm -rf "$run"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR=$run
socket=wayland-tarvel-test
weston --backend=headless-backend.so --socket="$socket" --idle-time=0 >"$run/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 100); do
    [ -S "$run/$socket" ] && break
    kill -0 "$weston_pid" 2>/dev/null || { cat "$run/weston.log" >&2; echo "FAIL: weston did not start" >&2; exit 1; }
    sleep 0.05
done
[ -S "$run/$socket" ] || { cat "$run/weston.log" >&2; echo "FAIL: no Wayland socket" >&2; exit 1; }
unset DISPLAY
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QTWEBENGINE_DISABLE_SANDBOX=1 "$exe"
