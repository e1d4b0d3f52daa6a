#!/usr/bin/env bash
# scripts/run, scripts/test and scripts/package configure one build folder with the
# same compile flags, so that scripts/test after scripts/run compiles only what run
# left out. Proves it without compiling: each script configures through
# scripts/configure, and the build commands of the application's targets are the
# same whether the folder was configured as scripts/run or as scripts/test does it.
#
#   sharedbuild.sh SOURCE_DIR
set -euo pipefail
src=$1
cd "$src"

status=0
for script in run test package; do
  if ! grep -q 'bash scripts/configure' "scripts/$script" || grep -q 'cmake -S' "scripts/$script"; then
    echo "FAIL: scripts/$script configures the build folder its own way, not through scripts/configure"
    status=1
  fi
done

targets=$(sed -n 's/.*cmake --build .*--target //p' scripts/run)
[ -n "$targets" ] || { echo "FAIL: scripts/run builds no named targets (it should build the application only)"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/solvane-sharedbuild.XXXXXX")
trap 'rm -rf --one-file-system "$work"' EXIT
export SOLVANE_BUILD_DIR=$work/build
commands() { # the compile and link commands of the application, and the generated headers
  # Sorted: ninja lists independent steps in an order that depends on the other
  # targets in the folder, and only the commands themselves matter here.
  # shellcheck disable=SC2086
  ninja -C "$SOLVANE_BUILD_DIR" -t commands $targets | sort
  find "$SOLVANE_BUILD_DIR/generated" -type f -exec md5sum {} + | sort
}

# The options a script gives scripts/configure, without its own arguments or redirections.
options_of() { sed -n 's/.*bash scripts\/configure//p' "scripts/$1" | sed 's/"\$@"//; s/>.*//'; }
configure_as() {
  # shellcheck disable=SC2046
  bash scripts/configure $(options_of "$1") > "$work/configure-$1.log" 2>&1 ||
    { cat "$work/configure-$1.log"; exit 1; }
}
configure_as run
commands > "$work/as-run"
configure_as test
commands > "$work/as-test"
if ! diff -u "$work/as-run" "$work/as-test"; then
  echo "FAIL: configuring as scripts/test does changes how the application ($targets) is built"
  status=1
fi
[ "$status" -ne 0 ] || echo "ok   run, test and package share one configuration; $(grep -c . "$work/as-run") build steps of $targets unchanged"
exit "$status"
