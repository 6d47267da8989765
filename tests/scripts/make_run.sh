#!/bin/bash
# `make run` builds the program alone and starts it quietly: checked with a
# dry run of make and with a stand-in program started by the run script.
set -euo pipefail
src=$1
fail() { echo "FAIL: $*" >&2; exit 1; }

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# The build step of `make run` names the program as its only target;
# `make test` still builds everything, in a folder of its own so that its
# options never reach the program's build.
run_plan=$(make -s -n -C "$src" run BUILD_DIR="$tmp/build" JOBS=1)
grep -q -- "cmake --build $tmp/build -j 1 --target tarvel" <<<"$run_plan" || fail "make run does not build the program alone: $run_plan"
if grep -E -- "cmake --build $tmp/build -j 1( |$)" <<<"$run_plan" | grep -v -q -- "--target tarvel"; then
    fail "make run also builds everything"
fi
test_plan=$(make -s -n -C "$src" test BUILD_DIR="$tmp/build" TEST_BUILD_DIR="$tmp/build-test" JOBS=1)
grep -q -E -- "cmake --build $tmp/build-test -j 1$" <<<"$test_plan" || fail "make test does not build everything: $test_plan"
if grep -q -E -- "-B $tmp/build |--build $tmp/build " <<<"$test_plan"; then
    fail "make test configures or builds the program's build folder: $test_plan"
fi

# The run script: the program sees quiet logging rules and a private runtime
# folder, and nothing else is printed.
cat > "$tmp/fake-tarvel" <<'FAKE'
#!/bin/sh
echo "rules=$QT_LOGGING_RULES"
echo "runtime=$XDG_RUNTIME_DIR"
echo "cwd=$(pwd)"
FAKE
chmod +x "$tmp/fake-tarvel"
mkdir -p "$tmp/dist/Lang" "$tmp/dist/Data" "$tmp/tmp"
echo "x" > "$tmp/dist/Lang/CHS.ini"
# An imported dictionary is already there: no download, no import.
echo "x" > "$tmp/dist/Data/ECDICT.KM"
out=$(cd "$tmp" && env -u XDG_RUNTIME_DIR -u QT_LOGGING_RULES DISPLAY=:99 TMPDIR="$tmp/tmp" \
      "$src/scripts/run.sh" "$tmp/fake-tarvel" "$tmp/dist" "$tmp/work" 2>"$tmp/err")
[ ! -s "$tmp/err" ] || fail "run script printed: $(cat "$tmp/err")"
grep -q '^rules=.*qt.webenginecontext.info=false' <<<"$out" || fail "no logging rules: $out"
runtime=$(sed -n 's/^runtime=//p' <<<"$out")
[ -n "$runtime" ] && [ -d "$runtime" ] && [ "$(stat -c %a "$runtime")" = 700 ] || fail "no private runtime folder: $out"
grep -q "^cwd=$tmp/work$" <<<"$out" || fail "not started in the working folder: $out"
[ -f "$tmp/work/Lang/CHS.ini" ] || fail "working folder not prepared"

# A user's own rules are kept.
out=$(cd "$tmp" && QT_LOGGING_RULES="*.debug=true" DISPLAY=:99 "$src/scripts/run.sh" "$tmp/fake-tarvel" "$tmp/dist" "$tmp/work")
grep -q '^rules=\*\.debug=true$' <<<"$out" || fail "user's logging rules replaced: $out"
echo "ok"
