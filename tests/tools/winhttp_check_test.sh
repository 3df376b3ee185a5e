#!/usr/bin/env bash
# What tools/test-winhttp makes of its test, from the planted program built
# for Windows in its place: tests that pass are counted; a skip (none may
# skip there), a global test environment that skips (GoogleTest then
# reports the test passed though its body never started) and a test that
# ends its program each fail, and say why. The runs go side by side, each
# with its own server, prefix and files.
set -u -o pipefail
case_word=""
source "$2/tests/tools/planted_checks.sh"

# case NAME PLANTED_PIECE FILTER: tools/test-winhttp's output in NAME.out,
# its status last.
run_case() {
    mkdir -p "$work/$1"
    (PLANTED_PIECE=$2 logs="$work/$1" scratch="" "$source_root/tools/test-winhttp" "$planted" "$3"
     echo "status $?") >"$work/$1.out" 2>&1
}
run_case passes "" "PlantedPiece.Passes*" &
run_case skips "" "PlantedPiece.SkipsOnTheList" &
run_case environment-skips environment-skips "PlantedPiece.PassesA" &
run_case ends "" "PlantedPiece.EndsItsProgram" &
wait

expect passes "its counts" "^3 passed, 0 failed$" 1
expect passes "its status" "^status 0$" 1

expect skips "the skip" "^winhttp piece 0: PlantedPiece.SkipsOnTheList skipped, and it is not on the list of tests that may skip: .*a planted skip on the list$" 1
expect skips "its counts" "^0 passed, 1 failed$" 1

expect environment-skips "the skip of the whole program" "^winhttp piece 0: the program's global test environment skipped, so none of its 1 tests ran: a planted skip of the whole program$" 1
expect environment-skips "its counts" "^0 passed, 1 failed$" 1

expect ends "how the program ended" "^winhttp piece 0: the program ended with status 0 before GoogleTest's summary, in PlantedPiece.EndsItsProgram" 1
expect ends "its counts" "^0 passed, 1 failed$" 1

for name in skips environment-skips ends; do expect $name "its status" "^status 1$" 1; done

if [ "$bad" != 0 ]; then
    for name in passes skips environment-skips ends; do echo "== $name"; cat "$work/$name.out"; done
fi
exit "$bad"
