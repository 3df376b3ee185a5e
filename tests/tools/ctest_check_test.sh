#!/usr/bin/env bash
# How CI counts the tests it runs through ctest (start_ctest and
# finish_ctest of tools/lib.sh, as tools/test runs them), from the planted
# ctest run of tests/data/ctest_check: each test counts, a unittest class's
# tests one by one; a skip on the list passes; a GoogleTest skip and a
# unittest skip off the list each fail with their names and reasons, as do
# the tests of a unittest class skipped whole and a skip after more than a
# KiB of a class's output (all of which ctest keeps); a GoogleTest test and
# a unittest class that end their program with status 0 on the way fail,
# the class's tests that never ran counted among the failed.
set -u -o pipefail
planted=$1 source_root=$2 python=$3
source "$source_root/tools/lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/ctest-check-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
logs="$work/logs"
mkdir -p "$logs"
cmake -S "$source_root/tests/data/ctest_check" -B "$work/build" -G Ninja -DPLANTED_PROGRAM="$planted" \
    -DPython3_EXECUTABLE="$python" >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; exit 1; }
ALLOWED_SKIPS=("PlantedPiece.SkipsOnTheList|a planted skip on the list"
               "Planted.PlantedUnittest.test_skips_on_the_list|a planted skip on the list")

start_ctest planted "$work/build"
finish_ctest >"$work/out"

bad=0
expect() {  # what, extended regular expression, wanted (1 shown, 0 not)
    local found=0
    grep -qE -- "$2" "$work/out" && found=1
    [ "$found" = "$3" ] || { echo "$1: '$2' $([ "$3" = 1 ] && echo missing || echo shown)"; bad=1; }
}
off_list="skipped, and it is not on the list of tests that may skip"
expect "a GoogleTest skip off the list" "^planted: PlantedPiece.SkipsOffTheList $off_list: a planted skip off the list\$" 1
expect "a GoogleTest skip for another reason" "^planted: PlantedPiece.SkipsForAnotherReason $off_list: a planted skip for a reason the list does not give\$" 1
expect "a unittest skip off the list" "^planted: Planted.PlantedUnittest.test_skips_off_the_list $off_list: a planted skip off the list\$" 1
for test in test_one test_two; do
    expect "a test of a class skipped whole" "^planted: Planted.PlantedSkippedClass.$test $off_list: a planted skip of a whole class\$" 1
done
expect "a unittest skip after a long output" "^planted: Planted.PlantedLongOutput.test_b_skips_off_the_list $off_list: a planted skip off the list after a long output\$" 1
expect "a GoogleTest test that ends its program" "^planted: PlantedPiece.EndsItsProgram passed without its end: PlantedPiece.EndsItsProgram has no \"\[       OK \]\" line" 1
expect "a unittest class that ends its program" "^planted: Planted.PlantedEndsEarly ended before 2 of its 3 tests reported \(status run\)" 1
expect "the skips on the list" "SkipsOnTheList|test_skips_on_the_list" 0
expect "the failed test" "PlantedPiece.Fails .*Failed" 1
expect "the disabled test" "DISABLED_" 0
expect "an output cut short" "cut its output short" 0
# Passed: the planted pieces' three and their parameterised tests (ctest's
# discovery runs every test GoogleTest would disable, but for the ones it
# marks disabled itself, and it does not mark Listed/DISABLED_...), the
# unittest classes' four; skipped: one of each on the list; failed: the
# planted failure, six skips off the list, the test that ends its program
# and the two tests of a class that never ran.
expect "the counts" "^planted: 9 passed, 2 skipped, 10 failed\$" 1

[ "$bad" = 0 ] || { echo "== what CI made of it"; cat "$work/out"; }
exit "$bad"
