#!/usr/bin/env bash
# What a CI log shows of failed tests (failure_details of tools/lib.sh),
# from the planted failures run as tools/test runs a piece of tests: each
# failed test's own message, the seed of the order and the last lines of
# the log of the program it ran, and none of its neighbours' lines; the
# same from the output as a Windows program writes it under Wine (every
# line ending in CR LF). How many failed is check_pieces' count
# (tests/tools/piece_check_test.sh).
set -u -o pipefail
planted=$1 source_root=$2
source "$source_root/tools/lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/failure-details-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT

timeout 30 "$planted" --gtest_shuffle --gtest_random_seed=4321 >"$work/unix.log" 2>&1
[ $? -ne 124 ] || { echo "the planted tests did not end within 30 s"; exit 1; }
sed 's/$/\r/' "$work/unix.log" >"$work/windows.log"

bad=0
check() {  # log, what, pattern, wanted (1 present, 0 absent)
    local found=0
    grep -qF -- "$3" "$work/details" && found=1
    [ "$found" = "$4" ] || { echo "$1: $2: '$3' $([ "$4" = 1 ] && echo missing || echo shown)"; bad=1; }
}
for log in unix windows; do
    failure_details "$work/$log.log" >"$work/details"
    check $log "the first test's report" "[ DETAILS  ] Planted.FailsAfterItsProgramRan" 1
    check $log "its assertion" "planted_failures.cpp:" 1
    check $log "its message" "the planted failure's own message" 1
    check $log "the seed" "--gtest_random_seed=4321" 1
    check $log "its program's status" "exit status 3" 1
    check $log "its program's last log line" "planted log line 30" 1
    check $log "its program's 20th line from the end" "planted log line 11" 1
    check $log "its program's 21st line from the end" "planted log line 10" 0
    check $log "the second test's message" "a failure with no program run" 1
    check $log "the third test's message" "the planted failure beside a FIFO" 1
    check $log "the third test's program's status" "exit status 4" 1
    check $log "the third test's program's output, in place of its log" "planted output line" 1
    check $log "the fourth test's message" "the planted failure past a time limit" 1
    check $log "how the fourth test's program ended" "ended at its time limit" 1
    check $log "the fourth test's program's log" "planted slow line" 1
    check $log "a neighbour's output" "a neighbour's line" 0
    check $log "a neighbour's log" "a neighbour's log line" 0
    check $log "a neighbour's skip" "a neighbour's skip note" 0
    if grep -q $'\r' "$work/details"; then echo "$log: a CR left in the details"; bad=1; fi
done
[ "$bad" = 0 ] || { echo "the details of $work/unix.log:"; failure_details "$work/unix.log"; }
exit "$bad"
