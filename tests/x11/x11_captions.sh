#!/bin/bash
# Runs the X11 tests (captions, close requests) on an X server of their own.
set -euo pipefail
exe=$1
cleanup() { [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb
DISPLAY=$disp "$exe"
