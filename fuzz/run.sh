#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a fixed time on its corpus,
# QUORIN_FUZZ_JOBS targets at a time (default 1).
# Usage: fuzz/run.sh <fuzz build dir> [seconds per target]
set -uo pipefail
dir=$1
secs=${2:-${QUORIN_FUZZ_SECONDS:-10}}
jobs=${QUORIN_FUZZ_JOBS:-1}
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# run_one <program>: fuzzes one target; its result line goes to <dir>/<name>.result.
run_one() {
  local bin=$1 name corpus dict=()
  name=$(basename "$bin")
  corpus=$(mktemp -d)
  [ -d "$root/fuzz/corpus/$name" ] && cp -r "$root/fuzz/corpus/$name/." "$corpus/"
  [ -f "$root/fuzz/$name.dict" ] && dict=(-dict="$root/fuzz/$name.dict")
  if ! "$bin" -max_total_time="$secs" -timeout=5 -rss_limit_mb=2048 "${dict[@]}" \
      -artifact_prefix="$dir/$name-" "$corpus" > "$dir/$name.log" 2>&1; then
    echo "FAILED" > "$dir/$name.result"
  else
    tail -1 "$dir/$name.log" > "$dir/$name.result"
  fi
  rm -rf "$corpus"
}

bins=()
for bin in "$dir"/fuzz/*_fuzz; do
  [ -x "$bin" ] && bins+=("$bin")
done
echo "fuzz: ${#bins[@]} targets for ${secs}s each, $jobs at a time"
running=0
for bin in "${bins[@]}"; do
  rm -f "$dir/$(basename "$bin").result"
  if [ "$running" -ge "$jobs" ]; then
    wait -n
    running=$((running - 1))
  fi
  run_one "$bin" &
  running=$((running + 1))
done
wait

status=0
for bin in "${bins[@]}"; do
  name=$(basename "$bin")
  result=$(cat "$dir/$name.result" 2>/dev/null || echo FAILED)
  if [ "$result" = FAILED ]; then
    echo "fuzz: $name FAILED (see $dir/$name.log)"
    tail -40 "$dir/$name.log"
    status=1
  else
    echo "fuzz: $name: $result"
  fi
done
exit $status
