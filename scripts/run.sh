#!/usr/bin/env bash
# The run command: installs what is missing, builds everything (the data packs too) and starts
# cogitarn, or tolvarin with "scripts/run.sh tolvarin". Other arguments are passed on to the
# program (try --help).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build build -j "$jobs"

program=cogitarn
if [ "${1:-}" = tolvarin ] || [ "${1:-}" = cogitarn ]; then
  program=$1
  shift
fi
game=build/out/$program/$program
status=0
if [ -x "$game" ]; then
  "$game" "$@" || status=$?
  # 1 means it could not start; it has said why on stderr (typically: no data pack yet).
  [ "$status" -ne 1 ] && exit "$status"
fi
echo
echo "$program did not start (see the line above). The data pack generator is still being"
echo "built; what runs today (see README, 'How to play'):"
for f in build/bin/puzzlecli build/bin/bowlcli build/bin/datapack build/out/*/*; do
  [ -f "$f" ] && [ -x "$f" ] && echo "  $f"
done
exit "$status"
