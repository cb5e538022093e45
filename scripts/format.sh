#!/usr/bin/env bash
# Formats C++ sources with the project's .clang-format: the files named, or without arguments
# every C++ file changed against HEAD or not yet tracked. Only *.h and *.cpp are touched: run on a
# CMakeLists.txt, clang-format reads it as C++ and mangles its comments and argument lists.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"
fmt=$(command -v clang-format-14 || command -v clang-format)
if [ $# -eq 0 ]; then
  mapfile -t files < <({ git diff --name-only HEAD; git ls-files -o --exclude-standard; } |
                       sort -u | grep -E '\.(h|cpp)$' || true)
else
  files=()
  for f in "$@"; do
    case "$f" in
      *.h | *.cpp) files+=("$f") ;;
      *) echo "format: $f is not a C++ source, left as it is" >&2 ;;
    esac
  done
fi
for f in "${files[@]}"; do
  [ -f "$f" ] && "$fmt" -i "$f"
done
