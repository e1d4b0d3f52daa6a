#!/usr/bin/env bash
# Runs one fuzz target for a while, seeded with the import fixtures of its kind:
#   tests/fuzz/run.sh rtf [seconds] [build-folder]
# New crash or hang inputs land in the work folder's artifacts; copy them to
# tests/fixtures/import/fuzz/<reader>/ once fixed, where a test replays them.
set -euo pipefail
reader=$1
seconds=${2:-300}
build=${3:-build-fuzz}
root=$(cd "$(dirname "$0")/../.." && pwd)
fixtures=$root/tests/fixtures/import
work=${FUZZ_WORK:-/tmp/solvane-fuzz}/$reader
mkdir -p "$work/corpus" "$work/artifacts"

case $reader in
  text) patterns=("*.txt" "*.TXT" "*.md") ;;
  html) patterns=("*.html" "*.HTM") ;;
  *) patterns=("*.$reader") ;;
esac
for p in "${patterns[@]}"; do
  find "$fixtures" -name "$p" -size +0 -exec cp -n {} "$work/corpus/" \;
done

export LSAN_OPTIONS="suppressions=$root/tests/fuzz/lsan.supp${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
if [ "$reader" = docx ]; then # the document parts on their own, too
  for f in "$fixtures"/produced/*.docx; do
    unzip -p "$f" word/document.xml > "$work/corpus/$(basename "$f" .docx)-document.xml"
  done
fi

exec nice -n 10 "$root/$build/tests/fuzz/fuzz_$reader" "$work/corpus" \
  -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$work/artifacts/" -print_final_stats=1
