#!/usr/bin/env bash
# Builds the fuzzers with clang and runs each for a bounded time on a scratch copy of its seed
# corpus (fuzz/corpus/<name>), so new inputs never land in the repository. Any crash stops the
# run with its input saved under build/fuzz/crashes; make it a test.
# FUZZ_SECONDS sets each fuzzer's time (default 12: a minute for all five).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-12}
bash tools/deps.sh fuzz
cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/fuzz -j "${JOBS:-$(nproc)}"

mkdir -p build/fuzz/crashes
for name in numerals natural-order language-file language-code command-line; do
    scratch=$(mktemp -d)
    echo "fuzzing ${name} for ${seconds} s"
    "build/fuzz/fuzz_${name//-/_}" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix=build/fuzz/crashes/"$name"- "$scratch" "fuzz/corpus/$name" 2>&1 |
        grep -E '^(#[0-9]+ +DONE|stat::number_of_executed_units|==[0-9]+==|check failed|SUMMARY)' || true
    rm -rf "$scratch"
    if ls build/fuzz/crashes/"$name"-* >/dev/null 2>&1; then
        echo "fuzz: ${name} found a crash: $(ls build/fuzz/crashes/"$name"-*)" >&2
        exit 1
    fi
done
