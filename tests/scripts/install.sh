#!/bin/bash
# `make install` into a temporary DESTDIR: the launcher and the AppStream data
# pass their validators, the installed program started the way the launcher
# starts it, from an empty home folder, works in a data folder of its own made
# from the installed default installation, and `make uninstall` takes every
# installed file away again.
set -euo pipefail
src=$1
build=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d)
cleanup() {
    [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null || true
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$tmp"
}
trap cleanup EXIT

root=$tmp/root
app_id=io.github.tarvel.Tarvel
make -s -C "$src" install BUILD_DIR="$build" PREFIX=/usr DESTDIR="$root" >"$tmp/install.log" 2>&1 \
    || { cat "$tmp/install.log"; fail "make install failed"; }

for f in bin/tarvel share/tarvel/Setup.ini share/tarvel/Data/GRE.KM share/tarvel/Lang/CHS.ini \
         share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml \
         share/icons/hicolor/scalable/apps/$app_id.svg; do
    [ -e "$root/usr/$f" ] || fail "not installed: $f"
done
[ -x "$root/usr/bin/tarvel" ] || fail "the program is not executable"
# The web engine module, loaded at the first web page, below the library folder.
find "$root/usr/lib" -path '*/tarvel/libtarvel_webengine.so' | grep -q . || fail "the web engine module is not installed"
cmp -s "$src/dist/Data/GRE.KM" "$root/usr/share/tarvel/Data/GRE.KM" || fail "the default installation changed on the way"

desktop=$root/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$root/usr/share/metainfo/$app_id.metainfo.xml" || fail "appstreamcli validate"
grep -q "^Icon=$app_id$" "$desktop" || fail "the launcher names another icon"

# The launcher's command, as a desktop runs it: the program from PATH, in the
# home folder, without field codes.
exec_line=$(sed -n 's/^Exec=//p' "$desktop" | sed -E 's/ %[fFuUick]//g')
[ -n "$exec_line" ] || fail "no Exec line"

# A display of its own.
. "$(dirname "$0")/../support/xvfb.sh"
start_xvfb

home=$tmp/home
mkdir -p "$home" "$tmp/run"
chmod 700 "$tmp/run"
cd "$home"
# shellcheck disable=SC2086
env -i PATH="$root/usr/bin:/usr/bin:/bin" HOME="$home" DISPLAY="$disp" XDG_RUNTIME_DIR="$tmp/run" \
    QTWEBENGINE_DISABLE_SANDBOX=1 $exec_line >"$tmp/out.log" 2>&1 &
app_pid=$!

win=""
for _ in $(seq 150); do
    win=$(DISPLAY=$disp xdotool search --onlyvisible --class tarvel 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    kill -0 "$app_pid" 2>/dev/null || { cat "$tmp/out.log"; fail "program ended before its window showed"; }
    sleep 0.2
done
[ -n "$win" ] || { cat "$tmp/out.log"; fail "no main window"; }

data=$home/.local/share/tarvel
[ -f "$data/Setup.ini" ] || fail "no data folder made in $data"
cmp -s "$src/dist/Data/GRE.KM" "$data/Data/GRE.KM" || fail "the data folder was not filled from the default installation"
[ ! -e "$home/Setup.ini" ] || fail "the program wrote into the home folder itself"
kill "$app_pid" 2>/dev/null || true
wait "$app_pid" 2>/dev/null || true
app_pid=""

make -s -C "$src" uninstall BUILD_DIR="$build" PREFIX=/usr DESTDIR="$root" >"$tmp/uninstall.log" 2>&1 \
    || { cat "$tmp/uninstall.log"; fail "make uninstall failed"; }
left=$(find "$root" -type f)
[ -z "$left" ] || fail "left after uninstall: $left"
[ ! -e "$root/usr/share/tarvel" ] || fail "the default installation's folder is left"
echo "PASS"
