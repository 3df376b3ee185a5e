#!/usr/bin/env bash
# tools/make-sample-disc on a fresh build tree builds the sample disc's
# writer, the core it links and the sample module: no test target, no test
# data. The tool runs on a copy of the source with a ninja that, in the
# tool's tree, lists the commands of what it is asked to build (all of
# them, in a fresh tree) instead of running them, so the check costs a
# configure, not a build. Prints the targets the tool would build.
set -u -o pipefail
source_root=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/make-sample-disc-test.XXXXXX") || exit 1
trap 'rm -rf "$work"' EXIT
mkdir "$work/tree" "$work/bin"
tar -C "$source_root" --exclude=./build --exclude=./.git -cf - . | tar -C "$work/tree" -xf - || exit 1

# Only the tool's tree is listed: the compiler checks of the configure
# build their own small projects for real.
tree_native="$work/tree/build/native"
real_ninja=$(command -v ninja) || { echo "no ninja"; exit 1; }
cat >"$work/bin/ninja" <<EOF
#!/usr/bin/env bash
all=("\$@")
listed=0
[ "\$PWD" = "$tree_native" ] && listed=1
targets=()
while [ \$# -gt 0 ]; do
    case "\$1" in
        -t|--version) exec "$real_ninja" "\${all[@]}";;
        -C) [ "\$2" = "$tree_native" ] && listed=1; shift 2;;
        -j|-k|-l|-d|-f|-w) shift 2;;
        -*) shift;;
        *) targets+=("\$1"); shift;;
    esac
done
[ "\$listed" = 1 ] || exec "$real_ninja" "\${all[@]}"
"$real_ninja" -C "$tree_native" -t commands "\${targets[@]}" >>"$work/commands.txt"
EOF
chmod +x "$work/bin/ninja"

# The writer is not there to run afterwards: the tool's own status does
# not count, what it asked ninja to build does.
(cd "$work/tree" && PATH="$work/bin:$PATH" JOBS=2 bash tools/make-sample-disc "$work/disc") >"$work/output.txt" 2>&1
if ! grep -qE -- '-o tests/make_sample_disc( |$)' "$work/commands.txt" 2>/dev/null; then
    echo "FAILED: the disc writer was not built"; tail -n 30 "$work/output.txt"; exit 1
fi
targets=$(grep -oE 'CMakeFiles/[A-Za-z0-9_]+\.dir/' "$work/commands.txt" | sed -E 's|CMakeFiles/(.*)\.dir/|\1|' | sort -u)
echo "built $(wc -l <<<"$targets") targets ($(echo $targets)) in $(wc -l <"$work/commands.txt") commands"
status=0
allowed=" marrowdeep_machine marrowdeep_core make_sample_disc "
for target in $targets; do
    case "$allowed" in *" $target "*) ;; *) echo "FAILED: built $target"; status=1;; esac
done
# Custom steps of the tests: their 68k programs and routines, the vectors,
# the routine catalogue's header and the sample module's variants.
if grep -oE 'build-test-module|--vectors|--catalogue-header|data/routines/[a-z_]+\.s|sample-reordered|sample-shifted' \
        "$work/commands.txt" | sort -u; then
    echo "FAILED: steps of the tests above"; status=1
fi
grep -qE 'sample_module\.py \S+/build/native/sample ' "$work/commands.txt" ||
    { echo "FAILED: the sample module was not built"; status=1; }
[ "$status" = 0 ] && echo "PASSED"
exit $status
