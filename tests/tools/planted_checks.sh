# Shared by the planted checks of tools/lib.sh's piece functions, sourced
# first with the planted program and the source root as $1 and $2: each
# case's account goes to $work/CASE.out, and expect holds it to what it
# must or must not show; bad is 1 once one did not.
planted=$1 source_root=$2
source "$source_root/tools/lib.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/planted-check.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
logs="$work/logs" scratch=""
mkdir -p "$logs"
bad=0
# expect CASE WHAT REGEX WANTED (1 shown, 0 not); the case is named as
# "$case_word CASE" ("piece" unless set).
expect() {
    local found=0
    grep -qE -- "$3" "$work/$1.out" && found=1
    [ "$found" = "$4" ] ||
        { echo "${case_word-piece }$1: $2: '$3' $([ "$4" = 1 ] && echo missing || echo shown)"; bad=1; }
}
# Checks pieces 0 to N-1 of LABEL against their lists and counts each into
# $work/I.out, its counts on the last line.
count_planted_pieces() {  # label, pieces
    local i
    check_pieces "$1" "$2"
    for ((i = 0; i < $2; i++)); do
        suite_passed=0 suite_skipped=0 suite_failed=0
        count_piece "$1" "$i" "$work/shard-$1-$i" >"$work/$i.out"
        echo "counted: $suite_passed passed, $suite_skipped skipped, $suite_failed failed" >>"$work/$i.out"
    done
}
