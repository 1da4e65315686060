#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a fixed time on its corpus.
# Usage: fuzz/run.sh <fuzz build dir> [seconds per target]
set -uo pipefail
dir=$1
secs=${2:-${QUORIN_FUZZ_SECONDS:-10}}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
status=0
for bin in "$dir"/fuzz/*_fuzz; do
  [ -x "$bin" ] || continue
  name=$(basename "$bin")
  corpus=$(mktemp -d)
  [ -d "$root/fuzz/corpus/$name" ] && cp -r "$root/fuzz/corpus/$name/." "$corpus/"
  dict=()
  [ -f "$root/fuzz/$name.dict" ] && dict=(-dict="$root/fuzz/$name.dict")
  echo "fuzz: $name for ${secs}s"
  if ! "$bin" -max_total_time="$secs" -timeout=3 -rss_limit_mb=2048 "${dict[@]}" \
      -artifact_prefix="$dir/$name-" "$corpus" > "$dir/$name.log" 2>&1; then
    echo "fuzz: $name FAILED (see $dir/$name.log)"
    tail -40 "$dir/$name.log"
    status=1
  else
    tail -1 "$dir/$name.log"
  fi
  rm -rf "$corpus"
done
exit $status
