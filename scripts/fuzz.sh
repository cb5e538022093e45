#!/usr/bin/env bash
# Long fuzzing: builds the fuzz targets, runs each for SECONDS_PER_TARGET (default 600) from its
# corpus in fuzz/corpus/<name>, and merges back into that corpus only the inputs that reach
# something new, smallest first (libFuzzer's merge keeps the smallest input for each new
# feature). A crash, leak or timeout stops nothing else: its input is kept under
# build-fuzz/artifacts/ and the script ends non-zero after the last target. The executions of each
# target are printed at the end.
#
#   scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"
seconds=${1:-600}
shift || true
case $seconds in '' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]" >&2; exit 2 ;; esac

cmake --preset fuzz >/dev/null
cmake --build build-fuzz --target fuzzers -j "$jobs"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for bin in build-fuzz/bin/fuzz_*; do targets+=("${bin##*/fuzz_}"); done
fi
mkdir -p build-fuzz/artifacts
summary=()
failed=()
for name in "${targets[@]}"; do
  bin=build-fuzz/bin/fuzz_$name
  [ -x "$bin" ] || { echo "fuzz: no target $name" >&2; exit 2; }
  corpus=fuzz/corpus/$name
  mkdir -p "$corpus"
  found=$(mktemp -d)
  log=$(mktemp)
  dict=()
  [ -f "fuzz/dict/$name.dict" ] && dict=(-dict="fuzz/dict/$name.dict")
  before=$(find "$corpus" -type f | wc -l)
  echo "fuzz: $name for ${seconds}s from $before inputs"
  # New inputs go to a scratch folder first (the first folder given is where libFuzzer writes);
  # only the merge below decides what enters the corpus.
  status=0
  "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -print_final_stats=1 \
    -artifact_prefix=build-fuzz/artifacts/"$name"- "${dict[@]}" "$found" "$corpus" \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ $status -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "fuzz: $name failed; the input that did it is in build-fuzz/artifacts/" >&2
    failed+=("$name")
  fi
  "$bin" -merge=1 -rss_limit_mb=2048 -timeout=10 "$corpus" "$found" >"$log.merge" 2>&1 || {
    tail -n 20 "$log.merge" >&2
    echo "fuzz: merging the new inputs of $name failed" >&2
    failed+=("$name-merge")
  }
  after=$(find "$corpus" -type f | wc -l)
  summary+=("$(printf '%-20s %12s executions in %ss, corpus %s -> %s' "$name" "${runs:-?}" \
    "$seconds" "$before" "$after")")
  rm -rf "$found" "$log" "$log.merge"
done
echo "== fuzz summary"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -gt 0 ]; then
  echo "fuzz: failed: ${failed[*]}" >&2
  exit 1
fi
