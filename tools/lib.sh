# Shared by the tools: package installation, the three builds, and a piece
# of tests run and checked against its list as tools/test does.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
JOBS=${JOBS:-$(nproc 2>/dev/null || echo 2)}
PACKAGES=(g++ cmake ninja-build googletest libgtest-dev libgmock-dev libbenchmark-dev
          g++-mingw-w64-x86-64 wine wine64 xvfb xauth xdotool x11-apps binutils-m68k-linux-gnu python3 openssl
          clang-14 libclang-rt-14-dev libfuzzer-14-dev)

ensure_packages() {
    # One query for all of them: the common case, everything installed, is
    # on the way of every tools/run.
    local -A installed=()
    local p missing=()
    while read -r p; do installed[$p]=1; done < <(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' \
        "${PACKAGES[@]}" 2>/dev/null | sed -n 's/^ii *\([^ :]*\).*/\1/p')
    for p in "${PACKAGES[@]}"; do
        [ -n "${installed[$p]:-}" ] || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "installing: ${missing[*]}" >&2
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}" >&2
}

# The trees share what the assembler gave for each translated unit.
TRANSLATE_CACHE="$ROOT/build/translate-cache"

# configure_tree DIR [cmake options...]
configure_tree() {
    local dir=$1; shift
    cmake -S "$ROOT" -B "$ROOT/build/$dir" -G Ninja -DMARROWDEEP_TRANSLATE_CACHE="$TRANSLATE_CACHE" "$@" >/dev/null
}
# build_tree DIR [cmake options...]
build_tree() {
    configure_tree "$@"
    cmake --build "$ROOT/build/$1" -j "$JOBS"
}

NATIVE_OPTIONS=(-DCMAKE_BUILD_TYPE=Release -DMARROWDEEP_SANITIZED_VARIANT=OFF)
build_native() { build_tree native "${NATIVE_OPTIONS[@]}" "$@"; }
# The sample disc's writer in the native tree, with the core it links and
# the sample module it writes (tools/make-sample-disc): no tests. The tree
# is configured as build_native configures it, so a later build_native
# builds on it instead of starting again.
build_sample_disc_writer() {
    configure_tree native "${NATIVE_OPTIONS[@]}"
    ninja -C "$ROOT/build/native" -j "$JOBS" make_sample_disc
}
# The program alone and what it needs to run (tools/run): no tests, no
# developer tools. A tree is configured once; after that the build itself
# configures again when a CMake file changed, so a run with nothing to
# rebuild costs only the build tool's look at the files.
build_program() {  # native|win64
    local dir="$ROOT/build/$1" options=(-DCMAKE_BUILD_TYPE=Release)
    [ "$1" = win64 ] && options+=(-DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake")
    [ -f "$dir/build.ninja" ] ||
        cmake -S "$ROOT" -B "$dir" -G Ninja -DMARROWDEEP_TRANSLATE_CACHE="$TRANSLATE_CACHE" "${options[@]}" >/dev/null
    ninja -C "$dir" -j "$JOBS" marrowdeep
}
# The sanitized core, program and test program in the native tree: the
# tests' objects are the native build's (build/native/tests/marrowdeep_tests_sanitized).
build_sanitize() { build_tree native -DCMAKE_BUILD_TYPE=Release -DMARROWDEEP_SANITIZED_VARIANT=ON "$@"; }
# The Windows tests' 68k code is written by the native test program: the
# native tree is built first when it has none (tools/test builds it before).
build_windows() {
    [ -x "$ROOT/build/native/tests/marrowdeep_tests" ] || build_native
    build_tree win64 -DCMAKE_BUILD_TYPE=Release -DCMAKE_TOOLCHAIN_FILE="$ROOT/cmake/mingw-w64.cmake" "$@"
}

# A CI log's account of failed tests: the reports the test harness prints
# after each failed test (its messages, the seed of the tests' order, the
# last lines of the log of the program run it was on; tests/harness/
# failure_report.h), without the CR that ends every line a Windows program
# writes in text mode, at most LINES lines.
failure_details() {  # log [lines]
    tr -d '\r' <"$1" | sed -n '/^\[ DETAILS  \] /,/^\[ DETAILS  \] end of /p' | cut -c1-300 | head -n "${2:-150}"
}

# One piece of a test program's tests (a --gtest_flagfile LOGS/LABEL-I.flags
# of tools/shard_tests.py) in one shuffled process, with a temporary folder
# and a current folder of its own, WORK/shard-LABEL-I (WORK is $scratch when
# set), which must be empty afterwards: tests keep their files in folders
# they remove. Its output, GoogleTest's report, its exit status, its seed
# and the file GoogleTest leaves when the program ends before its summary
# go beside the flag file (LOGS is $logs); check_pieces reads them.
run_piece() {  # label, work folder, test program, piece
    local label=$1 program=$3 i=$4 seed piece="$logs/$1-$4"
    local work="${scratch:-$2}/shard-$label-$i"
    seed=$(test_seed)
    echo "$seed" >"$piece.seed"
    rm -rf "$work" "$piece.xml" "$piece.exit" && mkdir -p "$work/temporary" "$work/current"
    (cd "$work/current" && TMPDIR="$work/temporary" TEST_PREMATURE_EXIT_FILE="$piece.exit" timeout 2400 "$program" \
        --gtest_flagfile="$piece.flags" --gtest_shuffle --gtest_random_seed="$seed" \
        --gtest_output="xml:$piece.xml") >"$piece.log" 2>&1
    echo $? >"$piece.status"
    # What the piece's processes wrote (the test program's and the runs of
    # the program it started, counted as they end), for suite_figures.
    grep -E '^wchar' "/proc/$BASHPID/io" 2>/dev/null >"$piece.io"
}

# A suite's figures over its pieces' files: the bytes its processes wrote
# (run_piece) and its slowest program run (the test harness's
# "[ PROGRAM  ]" lines), so that a suite that writes too much or a slow
# program shows in every CI log.
suite_figures() {  # label, pieces
    local label=$1 pieces=$2 i bytes=0 written slowest
    for ((i = 0; i < pieces; i++)); do
        written=0
        [ -f "$logs/$label-$i.io" ] && read -r _ written <"$logs/$label-$i.io"
        bytes=$((bytes + ${written:-0}))
    done
    slowest=$(for ((i = 0; i < pieces; i++)); do tr -d '\r' <"$logs/$label-$i.log" 2>/dev/null; done |
        sed -nE 's/^\[ PROGRAM  \] (.*): ([0-9.]+) s, (.*)$/\2 s: \1, \3/p' | sort -rn | head -n 1)
    [ -n "$slowest" ] && slowest="took $slowest" || slowest="was none"
    # Under Wine the Windows processes are not the shell's children, and
    # nothing of what they wrote is counted.
    local wrote="the tests wrote $(awk -v b="$bytes" 'BEGIN {printf "%.2f GB", b / 1e9}')"
    [ "$bytes" -gt 0 ] || wrote="what the tests wrote is not counted here"
    echo "   ($label: $wrote; the slowest program run $slowest)"
}

# The Wine prefix that the tests' prefixes copy, build/wine-prefix, made
# by wineboot when missing or made by another Wine version: wineboot takes
# a quarter of a minute and more on a busy machine, a copy about a second.
# Processes that need a prefix may ask at once: one of them makes it, the
# others wait for it.
wine_template() {
    local template="$ROOT/build/wine-prefix" version
    version=$(wine --version 2>/dev/null) || return 1
    mkdir -p "$ROOT/build" || return 1
    (
        flock 9 || exit 1
        if [ "$(cat "$template/.version" 2>/dev/null)" != "$version" ] || [ ! -f "$template/system.reg" ]; then
            rm -rf "$template" "$template.new"
            # The registry reaches its files when the prefix's server ends.
            WINEPREFIX="$template.new" wineboot -i >/dev/null 2>&1 &&
                WINEPREFIX="$template.new" wineserver -w && [ -f "$template.new/system.reg" ] &&
                echo "$version" >"$template.new/.version" && mv "$template.new" "$template" || exit 1
        fi
    ) 9>"$ROOT/build/wine-prefix.lock"
}
# A fresh Wine prefix in FOLDER, a copy of wine_template's.
wine_prefix() {  # folder
    wine_template || return 1
    rm -rf "$1" && mkdir -p "$(dirname "$1")" && cp -a "$ROOT/build/wine-prefix" "$1"
}

# An X display of its own: Xvfb picks a free number itself (-displayfd), so
# that servers started at once, this run's or another's, never take the
# same one; its key is in an authority file of its own, in FOLDER. Sets
# DISPLAY, XAUTHORITY and x_server_pid.
start_x_server() {  # folder
    local folder=$1 cookie number=""
    mkdir -p "$folder" && : >"$folder/auth" && : >"$folder/display" || return 1
    cookie=$(mcookie) || return 1
    # The server takes every key of its file, whatever display it names.
    xauth -f "$folder/auth" add :0 . "$cookie" 2>/dev/null || return 1
    Xvfb -displayfd 3 -screen 0 2560x1600x24 -nolisten tcp -auth "$folder/auth" \
        3>"$folder/display" >"$folder/server.log" 2>&1 </dev/null &
    x_server_pid=$!
    for _ in $(seq 300); do
        read -r number <"$folder/display" && [ -n "$number" ] && break
        kill -0 "$x_server_pid" 2>/dev/null || break
        sleep 0.1
    done
    if [ -z "$number" ]; then
        echo "no X display: $(tail -n 3 "$folder/server.log")"; stop_x_server; return 1
    fi
    xauth -f "$folder/auth" add ":$number" . "$cookie" 2>/dev/null || { stop_x_server; return 1; }
    export DISPLAY=":$number" XAUTHORITY="$folder/auth"
}
stop_x_server() {
    [ -n "${x_server_pid:-}" ] || return 0
    kill "$x_server_pid" 2>/dev/null
    wait "$x_server_pid" 2>/dev/null
    x_server_pid=""
}

# A piece of a Windows test program's tests under Wine, as run_piece runs
# one natively, in the Wine prefix WINEPREFIX (whose temporary folder
# becomes the piece's) with an X display of its own: the program reaches
# the logs and the work folder on its drive Z:. The prefix's server ends
# before (its desktop then starts on the piece's display) and after it,
# and every program the piece left running with it.
run_wine_piece() {  # label, work folder, Windows test program, piece
    local label=$1 program=$3 i=$4 seed temp piece="$logs/$1-$4"
    local work="${scratch:-$2}/shard-$label-$i"
    seed=$(test_seed)
    echo "$seed" >"$piece.seed"
    rm -rf "$work" "$piece.xml" "$piece.exit" && mkdir -p "$work/temporary" "$work/current"
    wineserver -k 2>/dev/null
    wineserver -w 2>/dev/null
    for temp in "$WINEPREFIX"/drive_c/users/*/Temp; do
        [ -d "$temp" ] && rm -rf "$temp" && ln -s "$work/temporary" "$temp"
    done
    (start_x_server "$work/x" || exit 1
     cd "$work/current" && TEST_PREMATURE_EXIT_FILE="Z:$piece.exit" timeout 1800 wine "$program" \
        --gtest_flagfile="Z:$piece.flags" --gtest_shuffle --gtest_random_seed="$seed" --gtest_output="xml:Z:$piece.xml"
     status=$?
     wineserver -k 2>/dev/null
     wineserver -w 2>/dev/null
     stop_x_server
     exit $status) >"$piece.log" 2>&1
    echo $? >"$piece.status"
    rm -rf "$work/x"
}

# Pieces 0 to N-1 of LABEL (their flag files LOGS/LABEL-I.flags) under
# Wine, in PROCESSES processes side by side, each in a prefix of its own in
# FOLDER (programs of one prefix share one desktop: a window that one
# activates takes the keyboard from another's) with X displays of its own.
# The pieces are taken in their order, the heaviest first, each process
# taking the next one as its last one ends.
run_wine_pieces() {  # label, work folder, Windows test program, pieces, processes, prefixes folder
    local label=$1 work=$2 program=$3 pieces=$4 processes=$5 folder=$6 lane pids=()
    rm -rf "$logs/$label"-*.taken
    for ((lane = 0; lane < processes; lane++)); do
        run_wine_lane "$label" "$work" "$program" "$pieces" "$folder/$label-$lane" &
        pids+=($!)
    done
    wait "${pids[@]}"
    rm -rf "$logs/$label"-*.taken
}
run_wine_lane() {  # label, work folder, Windows test program, pieces, prefix
    local label=$1 work=$2 program=$3 pieces=$4 prefix=$5 i made=1
    wine_prefix "$prefix" || made=0
    for ((i = 0; i < pieces; i++)); do
        mkdir "$logs/$label-$i.taken" 2>/dev/null || continue
        if [ "$made" = 1 ]; then
            WINEPREFIX="$prefix" run_wine_piece "$label" "$work" "$program" "$i"
        else
            echo "no Wine prefix could be made in $prefix" >"$logs/$label-$i.log"
            echo 1 >"$logs/$label-$i.status"
        fi
    done
    rm -rf "$prefix"
}

# Checks pieces 0 to N-1 of LABEL against their lists, all in one process
# (tools/check_pieces.py, with the tests that may skip, ALLOWED_SKIPS):
# each one's account goes to LOGS/LABEL-I.check, for count_piece.
check_pieces() {  # label, pieces
    python3 "$ROOT/tools/check_pieces.py" "$1" "$logs/$1" "$2" "${ALLOWED_SKIPS[@]}"
}

# How a piece went against its list (its account from check_pieces), its
# FAILED and sanitizer lines and the test harness's reports of its failed
# tests, where its log, tests and seed are, and what it left in its work
# folder (when it had one). Adds its counts to suite_passed, suite_skipped
# and suite_failed.
count_piece() {  # label, piece, [work folder]
    local label=$1 i=$2 work=${3:-} piece="$logs/$1-$2" result ok skip bad left
    result=$(cat "$piece.check" 2>/dev/null)
    read -r ok _ skip _ bad _ < <(tail -n 1 <<<"$result")
    if ! [[ "$ok $skip $bad" =~ ^[0-9]+\ [0-9]+\ [0-9]+$ ]]; then
        echo "$result"; echo "$label piece $i: no account from its check"
        suite_failed=$((suite_failed + 1)); return
    fi
    suite_passed=$((suite_passed + ok)); suite_skipped=$((suite_skipped + skip))
    if [ -n "$work" ]; then
        left=$(cd "$work" 2>/dev/null && find temporary current -mindepth 1 | head -n 20)
        if [ -n "$left" ]; then
            echo "$label piece $i left files behind:"; echo "$left"
            suite_failed=$((suite_failed + 1))
        fi
        [ -n "$left" ] && [ -z "${scratch:-}" ] || rm -rf "$work"
    fi
    [ "$bad" -ne 0 ] || return 0
    suite_failed=$((suite_failed + bad))
    tr -d '\r' <"$piece.log" | grep -E '^\[  FAILED  \] .* \([0-9]+ ms\)$|ERROR: (Address|Undefined)|runtime error:' |
        head -n 40
    head -n -1 <<<"$result"
    echo "($label piece $i: $piece.log; its tests $piece.flags, shuffled with" \
         "--gtest_random_seed=$(cat "$piece.seed" 2>/dev/null))"
    failure_details "$piece.log"
}

# The translator's and the layering check's tests (Python and CMake), the
# compile checks of the tables' routine names, the machine's test program
# linked without the game layer and the checks of the tools, through ctest
# in the background (tools/test runs them beside the test program's
# pieces): its output goes to LOGS/LABEL.log and its report to
# LOGS/LABEL.junit.xml (LOGS is $logs); finish_ctest checks them. The
# report keeps the whole output of every test (ctest keeps the first KiB of
# a passed test's output and 300 KiB of another's unless told): the check
# reads every test's result lines from it.
CTEST_WHOLE_OUTPUT=(--test-output-size-passed 1000000000 --test-output-size-failed 1000000000)
start_ctest() {  # label, build dir, ctest options
    local label=$1 dir=$2
    shift 2
    ctest_label=$label
    rm -f "$logs/$label.log" "$logs/$label.junit.xml"
    (cd "$dir" && ctest -j "$JOBS" --schedule-random --output-on-failure --timeout 600 "${CTEST_WHOLE_OUTPUT[@]}" \
        --output-junit "$logs/$label.junit.xml" "$@") >"$logs/$label.log" 2>&1 &
    ctest_pid=$!
}
# Waits for the ctest run and counts its tests test by test
# (tools/check_ctest.py, with ALLOWED_SKIPS): ctest's failed tests and
# what went wrong, then "LABEL: P passed, S skipped, F failed". Sets
# suite_passed, suite_skipped and suite_failed.
finish_ctest() {
    local result ok skip bad
    wait "$ctest_pid"
    grep -E '\*\*\*(Failed|Timeout|Exception|Not Run)' "$logs/$ctest_label.log" | head -n 40
    result=$(python3 "$ROOT/tools/check_ctest.py" "$ctest_label" "$logs/$ctest_label.junit.xml" "${ALLOWED_SKIPS[@]}")
    read -r ok _ skip _ bad _ < <(tail -n 1 <<<"$result")
    if ! [[ "$ok $skip $bad" =~ ^[0-9]+\ [0-9]+\ [0-9]+$ ]]; then
        ok=0 skip=0 bad=1
        tail -n 20 "$logs/$ctest_label.log"
    fi
    head -n -1 <<<"$result"
    [ "$bad" -eq 0 ] || echo "($ctest_label: ctest's output is $logs/$ctest_label.log)"
    echo "$ctest_label: $ok passed, $skip skipped, $bad failed"
    suite_passed=$ok suite_skipped=$skip suite_failed=$bad
}

# A seed for --gtest_random_seed (1 to 99999), chosen here so that a log
# names it however its run ended.
test_seed() { echo $(((RANDOM * 32768 + RANDOM) % 99999 + 1)); }

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
