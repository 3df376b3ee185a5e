#!/usr/bin/env bash
# What CI makes of the Windows tests' pieces under Wine (run_wine_pieces,
# check_pieces and count_piece of tools/lib.sh, as tools/test runs them),
# from the planted pieces built for Windows, in two processes side by side,
# each in a Wine prefix of its own: a piece that runs all its tests, an
# allowed skip among them, passes; a piece with a test that skips off the
# list and one with a test that ends its program each fail, and say which.
set -u -o pipefail
source "$2/tests/tools/planted_checks.sh"
ALLOWED_SKIPS=("PlantedPiece.SkipsOnTheList|a planted skip on the list")

# The lists as tools/shard_tests.py writes them.
list() {  # piece, tests...
    local i=$1
    shift
    (IFS=:; echo "--gtest_filter=$*") >"$logs/planted-$i.flags"
}
list 0 PlantedPiece.PassesA PlantedPiece.PassesB PlantedPiece.SkipsOnTheList
list 1 PlantedPiece.PassesA PlantedPiece.SkipsOffTheList
list 2 PlantedPiece.PassesA PlantedPiece.EndsItsProgram PlantedPiece.PassesB
run_wine_pieces planted "$work" "$planted" 3 2 "$work/prefixes"

count_planted_pieces planted 3
expect 0 "its counts" "^counted: 2 passed, 1 skipped, 0 failed$" 1
[ "$(wc -l <"$work/0.out")" = 1 ] || { echo "piece 0: an account of a piece that ran all its tests"; bad=1; }

expect 1 "the skip not on the list" "^planted piece 1: PlantedPiece.SkipsOffTheList skipped, and it is not on the list of tests that may skip: .*planted_pieces.cpp:[0-9]+ a planted skip off the list$" 1
expect 1 "its counts" "^counted: 1 passed, 0 skipped, 1 failed$" 1

expect 2 "how the program ended" "^planted piece 2: the program ended with status 0 before GoogleTest's summary, in PlantedPiece.EndsItsProgram: none of its 3 tests has a result; by its log [0-2] did not run" 1
expect 2 "its counts" "^counted: 0 passed, 0 skipped, 3 failed$" 1
expect 2 "a CR" $'\r' 0
for i in 1 2; do
    expect $i "where its log, tests and seed are" \
        "^\\(planted piece $i: .*/planted-$i.log; its tests .*/planted-$i.flags, shuffled with --gtest_random_seed=[0-9]+\\)$" 1
done

# Each process made its prefix and removed it; no piece was left untaken.
[ -z "$(ls -A "$work/prefixes" 2>/dev/null)" ] || { echo "prefixes left behind: $(ls "$work/prefixes")"; bad=1; }
ls "$logs"/planted-*.taken >/dev/null 2>&1 && { echo "the pieces' marks were left behind"; bad=1; }

if [ "$bad" != 0 ]; then
    for i in 0 1 2; do echo "== piece $i"; cat "$work/$i.out"; done
fi
exit "$bad"
