#!/usr/bin/env bash
# The run command: installs what is missing, builds what playing needs (the two programs, the pack
# tool and both data packs; not the tests and benchmarks) and starts cogitarn, or tolvarin with
# "scripts/run.sh tolvarin". Other arguments are passed on to the program (try --help).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset play -j "$jobs"

program=cogitarn
if [ "${1:-}" = tolvarin ] || [ "${1:-}" = cogitarn ]; then
  program=$1
  shift
fi
exec "build/out/$program/$program" "$@"
