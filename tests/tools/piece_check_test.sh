#!/usr/bin/env bash
# What CI makes of pieces of tests against their lists (run_piece,
# check_pieces and count_piece of tools/lib.sh, as tools/test runs them),
# from the planted pieces: one that runs all its tests, an allowed skip
# among them, passes; one whose program ends with status 0 after its first
# test, one whose program ends before its tests, one with a test the
# program does not have, one with skips that are not on the list and one
# with a failed test and one whose global test environment skips each fail,
# and say why. The first of those once more
# from its output as a Windows program writes it under Wine (every line
# ending in CR LF).
set -u -o pipefail
source "$2/tests/tools/planted_checks.sh"
ALLOWED_SKIPS=("PlantedPiece.SkipsOnTheList|a planted skip on the list"
               "PlantedPiece.SkipsForAnother*|the reason on the list")

# piece NUMBER MODE TESTS...: the list as tools/shard_tests.py writes it, run
# as tools/test runs a piece (with PLANTED_PIECE=MODE).
piece() {
    local i=$1 mode=$2
    shift 2
    (IFS=:; echo "--gtest_filter=$*") >"$logs/planted-$i.flags"
    PLANTED_PIECE=$mode run_piece planted "$work" "$planted" "$i"
}
SOME=PlantedPiece.Passes[ABC]
piece 0 "" PlantedPiece.PassesA PlantedPiece.PassesB PlantedPiece.PassesC PlantedPiece.SkipsOnTheList
piece 1 end-after-first-test PlantedPiece.PassesA PlantedPiece.PassesB PlantedPiece.PassesC
piece 2 end-before-tests PlantedPiece.PassesA PlantedPiece.PassesB
piece 3 "" PlantedPiece.PassesA PlantedPiece.NotInTheProgram
piece 4 "" PlantedPiece.PassesA PlantedPiece.SkipsOnTheList PlantedPiece.SkipsOffTheList \
    PlantedPiece.SkipsForAnotherReason
piece 5 "" PlantedPiece.PassesA PlantedPiece.Fails
piece 7 environment-skips PlantedPiece.PassesA PlantedPiece.Fails
# Piece 6: piece 1's files, its output as a Windows program writes it.
for file in "$logs"/planted-1.*; do cp "$file" "${file/planted-1./planted-6.}"; done
sed -i 's/$/\r/' "$logs/planted-6.log"

# Each piece's account and, last, what it added to the counts, in
# $work/NUMBER.out.
count_planted_pieces planted 8
# A failed piece's counts, and where its log, tests and seed are.
expect_failed() {  # piece, counts
    expect "$1" "its counts" "^counted: $2\$" 1
    expect "$1" "where its log, tests and seed are" \
        "^\\(planted piece $1: .*/planted-$1.log; its tests .*/planted-$1.flags, shuffled with --gtest_random_seed=[0-9]+\\)$" 1
}

expect 0 "its counts" "^counted: 3 passed, 1 skipped, 0 failed$" 1
[ "$(wc -l <"$work/0.out")" = 1 ] || { echo "piece 0: an account of a piece that ran all its tests"; bad=1; }

for i in 1 6; do
    expect $i "how the program ended" "^planted piece $i: the program ended with status 0 before GoogleTest's summary, in $SOME: none of its 3 tests has a result; by its log 1 did not run, the first of them $SOME\$" 1
    expect $i "the last lines of its log" "^planted piece $i: the last lines of its log \\(.*/planted-$i.log\\):\$" 1
    expect $i "the test it ended in, in its log" "^    \\[ RUN      \\] $SOME\$" 1
    expect $i "a CR" $'\r' 0
    expect_failed $i "0 passed, 0 skipped, 3 failed"
done

expect 2 "how the program ended" "^planted piece 2: the program ended with status 0 before its tests: none of its 2 tests has a result; by its log 2 did not run, the first of them PlantedPiece.PassesA$" 1
expect 2 "its empty log" "^planted piece 2: its log \\(.*/planted-2.log\\) is empty$" 1
expect_failed 2 "0 passed, 0 skipped, 2 failed"

expect 3 "the test that did not run" "^planted piece 3: 1 of its 2 tests did not run, the first of them PlantedPiece.NotInTheProgram$" 1
expect 3 "the last lines of its log" "^planted piece 3: the last lines of its log" 1
expect_failed 3 "1 passed, 0 skipped, 1 failed"

for test in "SkipsOffTheList|a planted skip off the list" "SkipsForAnotherReason|a planted skip for a reason the list does not give"; do
    expect 4 "the skip not on the list" "^planted piece 4: PlantedPiece.${test%%|*} skipped, and it is not on the list of tests that may skip: .*planted_pieces.cpp:[0-9]+ ${test#*|}$" 1
done
expect 4 "the skip on the list" "SkipsOnTheList" 0
expect 4 "the last lines of its log" "the last lines of its log" 0
expect_failed 4 "1 passed, 1 skipped, 2 failed"

expect 5 "the failed test" "^\\[  FAILED  \\] PlantedPiece.Fails \\([0-9]+ ms\\)$" 1
expect 5 "a test that did not run" "did not run" 0
expect_failed 5 "1 passed, 0 skipped, 1 failed"

# Piece 7: the global set-up skipped; GoogleTest's report shows both tests
# run and passed (the failing one too), but neither started.
expect 7 "the skip of the whole program" "^planted piece 7: the program's global test environment skipped, so none of its 2 tests ran: a planted skip of the whole program\$" 1
expect 7 "the last lines of its log" "^planted piece 7: the last lines of its log" 1
expect_failed 7 "0 passed, 0 skipped, 2 failed"

# The planted program's tests as tools/shard_tests.py lists them for the
# pieces: the parameterised test instantiated as Listed, not the one whose
# suite GoogleTest disables (Listed/DISABLED_PlantedParameters...).
python3 "$source_root/tools/shard_tests.py" "$planted" 1 "$work/listed" >/dev/null
grep -q "Listed/PlantedParameters.Runs/0" "$work/listed-0.flags" || { echo "shard_tests.py left out an enabled test"; bad=1; }
grep -q "DISABLED_" "$work/listed-0.flags" && { echo "shard_tests.py listed a disabled test"; bad=1; }

if [ "$bad" != 0 ]; then
    for i in $(seq 0 7); do echo "== piece $i"; cat "$work/$i.out"; done
fi
exit "$bad"
