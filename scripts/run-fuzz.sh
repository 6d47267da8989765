#!/bin/sh
# Runs every libFuzzer target of a fuzz build for a set time on its corpus.
# usage: run-fuzz.sh BUILD_DIR SECONDS
# The corpus of each target grows in BUILD_DIR/corpus/<name> (kept between
# runs); inputs that fail are saved in BUILD_DIR/artifacts/. Exits non-zero
# when any target found a failure.
set -u
build=$1
seconds=$2
failed=""
summary=""
mkdir -p "$build/artifacts"
for exe in "$build"/fuzz_*; do
    [ -f "$exe" ] && [ -x "$exe" ] || continue
    name=${exe##*/fuzz_}
    corpus="$build/corpus/$name"
    mkdir -p "$corpus"
    log="$build/artifacts/$name.log"
    echo "== fuzz_$name for ${seconds}s"
    # QHash seeds stay fixed so that a failing input fails again on replay.
    QT_HASH_SEED=0 ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$exe" -max_total_time="$seconds" -print_final_stats=1 -timeout=20 -rss_limit_mb=2048 \
        -artifact_prefix="$build/artifacts/$name-" "$corpus" "$build/seeds/$name" >"$log" 2>&1
    rc=$?
    execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    cov=$(grep -o 'cov: [0-9]*' "$log" | tail -1)
    units=$(ls "$corpus" | wc -l)
    line="fuzz_$name: ${execs:-?} runs in ${seconds}s, $cov, corpus $units inputs"
    if [ $rc -ne 0 ]; then
        line="$line  FAILED (see $log)"
        failed="$failed $name"
        grep -E 'ERROR|fuzz check failed|runtime error|Test unit written' "$log" | head -5
    fi
    echo "$line"
    summary="$summary$line
"
done
echo
echo "Fuzzing summary:"
printf '%s' "$summary"
if [ -n "$failed" ]; then
    echo "failures in:$failed"
    exit 1
fi
