#!/usr/bin/env bash
# Runs every fuzz target of build-fuzz for a short fixed time (FUZZ_SECONDS, default 15) each,
# starting from its seed corpus in fuzz/corpus/<name> when there is one. The fixed seed makes a
# run repeat what the last one did, so a failure seen in CI can be replayed here.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"
seconds=${FUZZ_SECONDS:-15}
shopt -s nullglob
for bin in build-fuzz/bin/fuzz_*; do
  name=${bin##*/fuzz_}
  work=$(mktemp -d)
  [ -d "fuzz/corpus/$name" ] && cp -r "fuzz/corpus/$name/." "$work/"
  echo "fuzz: $name for ${seconds}s"
  mkdir -p build-fuzz/artifacts
  if ! "$bin" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 -seed=1 -print_final_stats=0 \
      -artifact_prefix=build-fuzz/artifacts/"$name"- "$work" >"$work.log" 2>&1; then
    tail -n 40 "$work.log" >&2
    echo "fuzz: $name failed; the input that did it is in build-fuzz/artifacts/" >&2
    exit 1
  fi
  rm -rf "$work" "$work.log"
done
