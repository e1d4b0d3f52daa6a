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
for f in usr/bin/solvane usr/libexec/solvane/solvane-app usr/libexec/solvane/solvane-import \
         usr/libexec/solvane/solvane-recogniser \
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

# The manual page and the completions know every option the program's help names.
options=$("$root/usr/bin/solvane" --help | grep -oE '^ +-{1,2}[A-Za-z][A-Za-z-]*' | tr -d ' ' | sort -u)
[ -n "$options" ] || { echo "FAIL: solvane --help names no options"; status=1; }
man_text=$(zcat "$root/usr/share/man/man1/solvane.1.gz" | sed 's/\\-/-/g')
for opt in $options; do
  name=${opt#-}; name=${name#-}
  grep -qF -- "$opt" <<< "$man_text" || { echo "FAIL: the manual page lacks $opt"; status=1; }
  grep -qF -- "$opt" "$root/usr/share/bash-completion/completions/solvane" ||
    { echo "FAIL: the bash completion lacks $opt"; status=1; }
  grep -qF -- "$opt[" "$root/usr/share/zsh/vendor-completions/_solvane" ||
    { echo "FAIL: the zsh completion lacks $opt"; status=1; }
  grep -qE -- " -[lo] $name( |$)" "$root/usr/share/fish/vendor_completions.d/solvane.fish" ||
    { echo "FAIL: the fish completion lacks $opt"; status=1; }
done
# Speech is decoded in solvane-recogniser and GIO is opened when GNOME's
# settings are first used: a start does not pay for loading either.
if readelf -d "$root/usr/libexec/solvane/solvane-app" |
   grep -E 'NEEDED.*(pocketsphinx|sphinxbase|espeak|libgio)'; then
  echo "FAIL: solvane-app links the speech decoder or GIO"; status=1
fi
bash -n "$root/usr/share/bash-completion/completions/solvane" || status=1

desktop-file-validate "$root"/usr/share/applications/*.desktop || status=1
appstreamcli validate --no-net --explain "$root"/usr/share/metainfo/*.metainfo.xml || status=1

# Errors fail; warnings and notes are printed for the record.
lintian --fail-on error --tag-display-limit 0 "$deb" || status=1
exit $status
