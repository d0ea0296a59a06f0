#!/bin/sh
# Installs the Debian packages of the given groups (see debian-packages.txt)
# that are missing, and says so. When everything is present it only asks
# dpkg and needs no network.
#   tools/ensure-packages.sh build test
set -eu

list="$(dirname "$0")/debian-packages.txt"

# A package counts as there when it is installed, or when an installed
# package provides it (a nodejs that brings its own npm provides npm).
installed() {
  dpkg -s "$1" 2>/dev/null | grep -q '^Status: install ok installed' && return 0
  dpkg-query -W -f '${Status}\t${Provides}\n' 2>/dev/null |
    grep '^install ok installed' | cut -f2 | tr ',' '\n' |
    sed 's/^ *//; s/ .*//' | grep -qx "$1"
}

wanted=""
while read -r group package; do
  case "$group" in ''|'#'*) continue ;; esac
  for g in "$@"; do
    if [ "$g" = "$group" ]; then
      case " $wanted " in *" $package "*) ;; *) wanted="$wanted $package" ;; esac
    fi
  done
done < "$list"

if ! command -v dpkg >/dev/null 2>&1; then
  echo "ensure-packages: no dpkg here, not checked; needed:$wanted" >&2
  exit 0
fi

missing=""
for p in $wanted; do
  installed "$p" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

echo "ensure-packages: installing the missing Debian packages:$missing"
if [ "$(id -u)" -eq 0 ]; then
  sudo=""
elif command -v sudo >/dev/null 2>&1; then
  sudo="sudo"
else
  echo "ensure-packages: not root and no sudo; run as root: apt-get install$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update
# shellcheck disable=SC2086
$sudo apt-get install -y --no-install-recommends $missing
