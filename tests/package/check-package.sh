#!/usr/bin/env bash
# Makes the package from the build folder and holds it to Debian's and the desktop's
# rules: lintian without errors, desktop-file-validate and appstreamcli clean.
#   check-package.sh BUILD_DIR
set -euo pipefail
build=$1
rm -f "$build"/package/solvane_*.deb
cpack --config "$build/CPackConfig.cmake" > "$build/package-cpack.log" 2>&1 ||
  { cat "$build/package-cpack.log"; exit 1; }
deb=$(ls "$build"/package/solvane_*.deb)
echo "package: $deb ($(du -k "$deb" | cut -f1) KiB)"
dpkg-deb --field "$deb" Package Version Depends Recommends Installed-Size

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg-deb -x "$deb" "$root"
status=0

# The files a desktop and a terminal user look for.
for f in usr/bin/solvane usr/libexec/solvane/solvane-app \
         usr/share/man/man1/solvane.1.gz usr/share/bash-completion/completions/solvane \
         usr/share/zsh/vendor-completions/_solvane usr/share/fish/vendor_completions.d/solvane.fish \
         usr/share/icons/hicolor/scalable/apps/app.solvane.Solvane.svg \
         usr/share/icons/hicolor/48x48/apps/app.solvane.Solvane.png \
         usr/share/icons/hicolor/256x256/apps/app.solvane.Solvane.png \
         usr/share/doc/solvane/copyright usr/share/doc/solvane/changelog.gz; do
  [ -e "$root/$f" ] || { echo "FAIL: the package lacks /$f"; status=1; }
done
for lang in de fr es; do
  [ -e "$root/usr/share/solvane/translations/solvane_$lang.qm" ] ||
    { echo "FAIL: the package lacks the $lang translation"; status=1; }
done

desktop-file-validate "$root"/usr/share/applications/*.desktop || status=1
appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml || status=1

# Errors fail; warnings and notes are printed for the record.
lintian --fail-on error --tag-display-limit 0 "$deb" || status=1
exit $status
