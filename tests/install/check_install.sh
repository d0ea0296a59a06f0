#!/bin/sh
# Installs the build into a scratch prefix and builds two consumers against
# the installed files alone: one in C through pkg-config, one in C++ through
# find_package(zanto). Each runs a copy of an example with
# zanto_run_in_directory and must get status 0.
#   check_install.sh BUILD_DIR SOURCE_DIR SCRATCH LIBDIR "EXTRA_FLAGS"
# EXTRA_FLAGS are the sanitizer flags of an instrumented build (its library
# needs its consumers built the same way).
set -eu
build=$1 src=$2 scratch=$3 libdir=$4 flags=$5

rm -rf "$scratch"
mkdir -p "$scratch"
prefix=$scratch/prefix
cmake --install "$build" --prefix "$prefix" > "$scratch/install.log"

fail() { echo "check_install: $*" >&2; exit 1; }
[ -x "$prefix/bin/zanto" ] || fail "bin/zanto is not installed"
[ -f "$prefix/include/zanto.h" ] || fail "include/zanto.h is not installed"
soname=$(readelf -d "$prefix/$libdir/libzanto.so" | sed -n 's/.*SONAME.*\[\(.*\)\].*/\1/p')
[ "$soname" = "libzanto.so.1" ] || fail "SONAME is '$soname'"
[ -e "$prefix/$libdir/$soname" ] || fail "$soname is not installed"

# A run folder: a copy of the two-dimensional example and a "Names.dat"
# naming the files of the run relative to the folder.
make_run() {
  mkdir -p "$1"
  cp "$src/examples/pile_group_2d.dat" "$1/model.dat"
  {
    printf 'CONSUMER    \nline 2\nline 3\nline 4\nmodel.dat\n'
    for f in report.out summary.out plot.out runtime.log status.out results.out progress.txt \
             axial.out flex.tmp stiff.tmp piles.tmp stop.txt eqv.out matrix.out warnings.tmp \
             trace.out tz.out curves.dat estimate.out table_l.tmp; do
      echo "$f"
    done
  } > "$1/Names.dat"
}

check_run() {
  grep -q 'ANALYSIS COMPLETED' "$1/runtime.log" || fail "$1: the run did not complete"
  grep -q 'COMPUTATION RESULTS' "$1/report.out" || fail "$1: the report has no results"
}

export PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig"
[ "$(pkg-config --modversion zanto)" = "$(sed -n 's/^Version: //p' "$PKG_CONFIG_PATH/zanto.pc")" ] \
  || fail "pkg-config cannot read zanto.pc"
# shellcheck disable=SC2046,SC2086
cc -std=c89 -pedantic-errors -Wall -Wextra -Werror $flags $(pkg-config --cflags zanto) \
  "$src/tests/install/consumer.c" -o "$scratch/c_consumer" $(pkg-config --libs zanto) $flags
make_run "$scratch/run_c"
LD_LIBRARY_PATH="$prefix/$libdir" "$scratch/c_consumer" "$scratch/run_c" \
  || fail "the C consumer's run returned $?"
check_run "$scratch/run_c"

cmake -S "$src/tests/install/cxx_consumer" -B "$scratch/cxx_build" -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="$flags" > "$scratch/cxx_configure.log"
cmake --build "$scratch/cxx_build" > "$scratch/cxx_build.log"
make_run "$scratch/run_cxx"
"$scratch/cxx_build/consumer" "$scratch/run_cxx" || fail "the C++ consumer's run returned $?"
check_run "$scratch/run_cxx"

# The report's browser bundle is installed beside the command, where the
# Python package looks for it: the installed zanto writes a report.
if [ -f "$build/web/zanto-report.js" ]; then
  [ -f "$prefix/share/zanto/report/zanto-report.js" ] ||
    fail "share/zanto/report/zanto-report.js is not installed"
  python=python3
  [ -x /usr/bin/python3 ] && python=/usr/bin/python3
  mkdir -p "$scratch/run_report"
  cp "$src/examples/pile_group_2d.dat" "$scratch/run_report/model.dat"
  env -u ZANTO_REPORT_ASSETS PYTHONPATH="$src/python" ZANTO_PYTHON="$python" \
    "$prefix/bin/zanto" run -q --summary none --report "$scratch/run_report/model.dat" \
    > "$scratch/report.log" 2>&1 || fail "the installed zanto wrote no report: $(cat "$scratch/report.log")"
  grep -q 'id="zanto-data"' "$scratch/run_report/model/report.html" ||
    fail "the installed zanto's report holds no data"
fi
echo "check_install: both consumers ran the example with status 0"
