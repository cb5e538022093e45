#!/usr/bin/env bash
# The run command: installs what is missing, builds everything (the data packs too) and starts
# cogitarn. Arguments are passed on to the program (try --help).
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"

scripts/setup.sh
cmake --preset default >/dev/null
cmake --build build -j "$jobs"

game=build/out/cogitarn/cogitarn
if [ -x "$game" ]; then
  exec "$game" "$@"
fi
echo
echo "cogitarn is not built yet. What there is to run, in build/bin:"
for f in build/bin/*; do
  [ -x "$f" ] && echo "  $f"
done
