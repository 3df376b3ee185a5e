#!/usr/bin/env bash
# tools/fuzz reports a crash on every run that meets it: the planted target
# (tests/data/fuzz_planted) with an input that crashes it in its working
# corpus, run twice in a row as CI and a developer run it. Each run must
# count one crash, quote the fuzzer's report and end with status 1. Ends
# with "N passed, N failed" (the two runs).
set -u -o pipefail
ROOT=$(cd "$(dirname "$0")/../.." && pwd)
corpus="$ROOT/build/fuzz/corpus/planted_crash"
mkdir -p "$corpus"
cp "$ROOT/tests/data/fuzz_planted/crash_input" "$corpus/"
ok=0 bad=0
for run in 1 2; do
    out=$("$ROOT/tools/fuzz" planted_crash 100 2>&1)
    status=$?
    why=""
    [ "$status" = 1 ] || why="it ended with status $status"
    grep -qE '^planted_crash: [0-9]+ executions, 1 crashes, ' <<<"$out" || why="${why:+$why; }no crash counted"
    grep -qE 'ERROR: AddressSanitizer: heap-buffer-overflow' <<<"$out" || why="${why:+$why; }no report quoted"
    if [ -z "$why" ]; then ok=$((ok + 1)); else
        bad=$((bad + 1))
        echo "run $run of the planted crash: $why; tools/fuzz said:"; tail -n 20 <<<"$out"
    fi
done
rm -rf "$corpus" "$ROOT/build/fuzz/artifacts/planted_crash"
echo "$ok passed, $bad failed"
[ "$bad" -eq 0 ]
