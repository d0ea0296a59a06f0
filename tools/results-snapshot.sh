#!/bin/sh
# Runs models through `zanto run` and keeps every file each run writes, for
# a byte-for-byte comparison of two builds (or two thread counts):
#
#   tools/results-snapshot.sh ZANTO SNAPDIR [MODEL.dat ...]
#   diff -r SNAPDIR_BEFORE SNAPDIR_AFTER
#
# Without models, every bundled example (examples/*.dat). Extra options of
# `zanto run` (for example --threads 1) come from ZANTO_RUN_OPTIONS. Each
# model runs in the same scratch folder, so that the paths the files name
# are the same in every snapshot; the date and time of the run, the one
# line that differs between two runs, is replaced by a fixed text, and the
# run folder's lock file (it holds the process id) is left out.
set -eu
if [ $# -lt 2 ]; then
  echo "usage: $0 ZANTO SNAPDIR [MODEL.dat ...]" >&2
  exit 64
fi
zanto=$(realpath "$1")
snap=$2
shift 2
root=$(dirname "$0")/..
[ $# -gt 0 ] || set -- "$root"/examples/*.dat
scratch=${TMPDIR:-/tmp}/zanto-results-snapshot
mkdir -p "$snap"
for model in "$@"; do
  name=$(basename "$model" .dat)
  rm -rf "$scratch"
  status=0
  # The extra options split into words on purpose.
  # shellcheck disable=SC2086
  "$zanto" run -q ${ZANTO_RUN_OPTIONS:-} "$model" --out "$scratch/$name" >/dev/null || status=$?
  rm -rf "${snap:?}/$name"
  cp -r "$scratch/$name" "$snap/$name"
  # The run folder's lock names the process that held it: no result of the run.
  rm -f "$snap/$name/.zanto.lock"
  echo "$status" >"$snap/$name/zanto-exit-status"
  find "$snap/$name" -type f -exec sed -i \
    's/Date:  .* Time:  [0-9:]*/Date:  (date of the run)  Time:  (time)/' {} +
  echo "$name: exit status $status"
done
rm -rf "$scratch"
