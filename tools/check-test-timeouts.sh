#!/usr/bin/env bash
# Every test of a configured build has a timeout of its own, so no test can hang the CI.
# Usage: tools/check-test-timeouts.sh [test preset]   (default: release)
set -euo pipefail
preset=${1:-release}
listing=$(ctest --preset "$preset" --show-only=json-v1)
total=$(jq '.tests | length' <<<"$listing")
missing=$(jq -r '.tests[] | select(([.properties[]? | select(.name == "TIMEOUT")] | length) == 0)
                 | .name' <<<"$listing")
if [[ $total -eq 0 ]]; then
    echo "check-test-timeouts: no tests listed for preset $preset" >&2
    exit 1
fi
if [[ -n $missing ]]; then
    echo "check-test-timeouts: these tests have no timeout:" >&2
    echo "$missing" >&2
    exit 1
fi
echo "check-test-timeouts: all $total tests of $preset have a timeout"
