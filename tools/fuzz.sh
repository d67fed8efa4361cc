#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a bounded time on a scratch copy of its seed
# corpus (fuzz/corpus/<name>), so new inputs never land in the repository. Any crash stops the
# run with its input saved under build/fuzz/crashes; make it a test. A fuzzer that was not built,
# does not start, exits with an error or runs no input fails the run too.
# FUZZ_SECONDS sets each fuzzer's time (default 12: a minute for all five).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-12}
bash tools/deps.sh fuzz
cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j "${JOBS:-$(nproc)}"

mkdir -p build/fuzz/crashes
failed=0
for name in numerals natural-order language-file language-code command-line; do
    fuzzer="build/fuzz/fuzz_${name//-/_}"
    if [ ! -x "$fuzzer" ]; then
        echo "fuzz: ${name} was not built ($fuzzer is missing)" >&2
        failed=1
        continue
    fi
    scratch=$(mktemp -d)
    log=$(mktemp)
    echo "fuzzing ${name} for ${seconds} s"
    status=0
    "$fuzzer" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix=build/fuzz/crashes/"$name"- "$scratch" "fuzz/corpus/$name" >"$log" 2>&1 ||
        status=$?
    grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==|check failed|SUMMARY)' "$log" ||
        true
    # A fuzzer that never ran (it did not start, or stopped before its first input) has no
    # count of executed inputs, or a count of none.
    runs=$(sed -n 's/^stat::number_of_executed_units: *\([0-9]*\).*/\1/p' "$log" | tail -n 1)
    rm -rf "$scratch"
    if [ "$status" -ne 0 ]; then
        echo "fuzz: ${name} exited with status ${status}:" >&2
        tail -n 20 "$log" >&2
        failed=1
    elif [ -z "$runs" ] || [ "$runs" -eq 0 ]; then
        echo "fuzz: ${name} ran no input:" >&2
        tail -n 20 "$log" >&2
        failed=1
    fi
    if ls build/fuzz/crashes/"$name"-* >/dev/null 2>&1; then
        echo "fuzz: ${name} found a crash: $(ls build/fuzz/crashes/"$name"-*)" >&2
        failed=1
    fi
    rm -f "$log"
done
exit "$failed"
