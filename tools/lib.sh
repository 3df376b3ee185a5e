# Shared by the tools: package installation and the three builds.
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

# How many tests a GoogleTest log says failed: the brief output tools/test
# asks for has no count of them, only each one's FAILED line, which ends in
# its time.
failed_tests() {  # log
    tr -d '\r' <"$1" | grep -cE '^\[  FAILED  \] .* \([0-9]+ ms\)$'
}

# A seed for --gtest_random_seed (1 to 99999), chosen here so that a log
# names it however its run ended.
test_seed() { echo $(((RANDOM * 32768 + RANDOM) % 99999 + 1)); }

export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
