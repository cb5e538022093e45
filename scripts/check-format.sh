#!/usr/bin/env bash
# Fails, listing the files, when a C++ source is not formatted with the project's .clang-format,
# or when a CMake file shows the marks clang-format leaves on one (a comment glued to its "#").
# scripts/format.sh formats C++ sources and nothing else.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"
fmt=$(command -v clang-format-14 || command -v clang-format)
mapfile -t files < <(git ls-files -co --exclude-standard -- '*.h' '*.cpp' | while read -r f; do [ -f "$f" ] && echo "$f"; done)
mapfile -t mangled < <(git ls-files -co --exclude-standard -- '*CMakeLists.txt' '*.cmake' |
                       while read -r f; do [ -f "$f" ] && grep -lE '^[[:space:]]*#[A-Za-z]' "$f" || true; done)
if [ ${#mangled[@]} -ne 0 ]; then
  echo "CMake files formatted as C++ (restore them; scripts/format.sh leaves CMake alone):" >&2
  printf '  %s\n' "${mangled[@]}" >&2
  exit 1
fi
[ ${#files[@]} -eq 0 ] && exit 0
bad=()
for f in "${files[@]}"; do
  "$fmt" --dry-run --Werror "$f" >/dev/null 2>&1 || bad+=("$f")
done
if [ ${#bad[@]} -ne 0 ]; then
  echo "not formatted (run: $fmt -i FILE):" >&2
  printf '  %s\n' "${bad[@]}" >&2
  exit 1
fi
