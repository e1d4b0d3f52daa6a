#!/usr/bin/env bash
# Proves the package installs and runs on a clean root of the Debian release it was
# built on (this machine's, 12 or 13): a minimal root made by
# mmdebstrap, the package installed there with apt alone (no Recommends, so Depends
# must be complete), then `solvane --version`, `solvane --extract-text` on a Word file
# and the application on a virtual display answering --status with the panel shown.
#
#   cleanroot.sh DEB VERSION DOCX EXPECTED_TEXT
#
# Needs root (chroot and mounts) and Debian's mirror. The minimal root is cached as
# a tarball, and downloaded packages in a folder beside it, under
# ${SOLVANE_CACHE_DIR:-~/.cache/solvane}; a cache older than a week is made afresh.
set -euo pipefail
deb=$1 version=$2 docx=$3 expected=$4

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: the clean-root install test needs root (mmdebstrap, chroot, mounts); run ctest as root to prove the package"
  exit 77
fi
for tool in mmdebstrap unshare chroot; do
  command -v "$tool" > /dev/null || { echo "FAIL: $tool is missing (scripts/setup installs it)"; exit 1; }
done

cache=${SOLVANE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/solvane}/cleanroot
mkdir -p "$cache/archives/partial"
# The package was built for this machine's release: the clean root is that release.
codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
[ -n "$codename" ] || { echo "FAIL: /etc/os-release names no release (VERSION_CODENAME)"; exit 1; }
tarball=$cache/$codename-minbase.tar
# A cache is used only while it is a readable tarball made within the week; anything
# else there (a folder an older version of this script left, a torn file) is made
# afresh rather than failing every run until it expires.
usable_cache() {
  [ -f "$tarball" ] && [ -n "$(find "$tarball" -mtime -7 2> /dev/null)" ] &&
    tar -tf "$tarball" ./etc/os-release > /dev/null 2>&1
}
if ! usable_cache; then
  echo "making a minimal Debian $codename root (cached in $tarball)"
  rm -rf --one-file-system "$tarball" "$tarball.part"
  # mmdebstrap picks its output format from the target's name unless told; the
  # temporary name does not end in .tar, so the format is named.
  mmdebstrap --quiet --variant=minbase --format=tar "$codename" "$tarball.part"
  mv "$tarball.part" "$tarball"
  usable_cache || { echo "FAIL: mmdebstrap did not write a readable tarball at $tarball"; exit 1; }
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/solvane-cleanroot.XXXXXX")
trap 'rm -rf --one-file-system "$work"' EXIT
root=$work/root
mkdir "$root"
start=$(date +%s.%N)
tar -C "$root" -xf "$tarball"

# mmdebstrap leaves default sources and empty lists: use this machine's mirror.
rm -f "$root/etc/apt/sources.list"
cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/" 2> /dev/null ||
  cp /etc/apt/sources.list "$root/etc/apt/sources.list"
cp -L /etc/resolv.conf "$root/etc/resolv.conf"
cp "$deb" "$root/tmp/solvane.deb"
cp "$docx" "$root/tmp/fixture.docx"
cp "$expected" "$root/tmp/expected.txt"

cat > "$root/tmp/inside.sh" << 'INSIDE'
set -eu
export DEBIAN_FRONTEND=noninteractive LC_ALL=C.UTF-8
version=$1 start=$2
seconds() { echo "$(date +%s.%N) $start" | awk '{ printf "%.1f", $1 - $2 }'; }
apt-get update -qq
count=$(apt-get install -s --no-install-recommends /tmp/solvane.deb | grep -c '^Inst')
echo "apt installs $count packages with Solvane into the clean root"
apt-get install -y -qq --no-install-recommends /tmp/solvane.deb > /tmp/apt.log ||
  { cat /tmp/apt.log; echo "FAIL: apt could not install the package"; exit 1; }
echo "installed after $(seconds) s"

out=$(solvane --version)
[ "$(echo "$out" | head -n1)" = "Solvane $version" ] && echo "$out" | grep -q '^Licence: GPL-3.0-or-later ' ||
  { echo "FAIL: solvane --version printed '$out'"; exit 1; }
echo "ok   solvane --version: $(echo "$out" | head -n2 | tr '\n' ' ')"

solvane --extract-text /tmp/fixture.docx > /tmp/extracted.txt ||
  { echo "FAIL: solvane --extract-text exited $?"; exit 1; }
if ! diff -u /tmp/expected.txt /tmp/extracted.txt > /tmp/extract.diff; then
  cat /tmp/extract.diff
  echo "FAIL: solvane --extract-text on a Word file"
  exit 1
fi
echo "ok   solvane --extract-text reads the Word file"

# The virtual display is a test tool, installed after the package so that it cannot
# supply anything the package forgot to depend on.
apt-get install -y -qq --no-install-recommends xvfb xauth > /tmp/apt-xvfb.log ||
  { cat /tmp/apt-xvfb.log; exit 1; }
useradd --create-home reader
mkdir -p -m 1777 /tmp/.X11-unix
runuser -u reader -- sh /tmp/display.sh "$start"
INSIDE

cat > "$root/tmp/display.sh" << 'DISPLAY'
set -eu
start=$1
seconds() { echo "$(date +%s.%N) $start" | awk '{ printf "%.1f", $1 - $2 }'; }
export HOME=/home/reader XDG_RUNTIME_DIR=/tmp/run-reader LC_ALL=C.UTF-8
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
cd "$HOME"
# -displayfd: a free display number; the abstract X socket is shared with the host.
exec 3> /tmp/display
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp > /tmp/xvfb.log 2>&1 &
xvfb=$!
i=0
until [ -s /tmp/display ]; do
  i=$((i + 1)); [ $i -lt 200 ] || { cat /tmp/xvfb.log; echo "FAIL: Xvfb did not start"; exit 1; }
  sleep 0.05
done
export DISPLAY=:$(head -n1 /tmp/display)
solvane > /tmp/solvane.log 2>&1 &
app=$!
stop() { solvane --quit > /dev/null 2>&1 || kill $app 2> /dev/null || true; kill $xvfb 2> /dev/null || true; }
trap stop EXIT
i=0
until solvane --status > /tmp/status.json 2> /dev/null; do
  i=$((i + 1))
  if [ $i -ge 300 ] || ! kill -0 $app 2> /dev/null; then
    cat /tmp/solvane.log
    echo "FAIL: the application did not answer --status"
    exit 1
  fi
  sleep 0.1
done
echo "ok   the application answers --status after $(seconds) s from the clean root"
solvane --toggle-panel
i=0
until solvane --status | grep -q '"panelVisible":true'; do
  i=$((i + 1))
  if [ $i -ge 100 ]; then
    solvane --status
    cat /tmp/solvane.log
    echo "FAIL: the panel did not show"
    exit 1
  fi
  sleep 0.1
done
echo "ok   the panel is shown: $(solvane --status | grep -o '"panelGeometry":\[[^]]*\]')"
DISPLAY

# A private mount namespace: the mounts go away with it, whatever happens.
unshare --mount --fork bash -euc '
  root=$1 cache=$2
  mount --make-rprivate /
  mount --rbind /dev "$root/dev"
  mount -t proc proc "$root/proc"
  mount --bind "$cache/archives" "$root/var/cache/apt/archives"
  chroot "$root" sh /tmp/inside.sh "$3" "$4"
' cleanroot "$root" "$cache" "$version" "$start"
