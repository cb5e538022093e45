#!/usr/bin/env bash
# The test command: installs what is missing, checks formatting, then builds and runs the whole
# suite three ways: under AddressSanitizer + UndefinedBehaviorSanitizer, the fuzz targets briefly,
# then builds the Debian packages and checks them (lintian, a start from the unpacked packages),
# and last the normal build, whose CTest summary ends the output. CI runs this.
#
# scripts/test.sh --quick: the normal build and all its tests only, for the inner loop.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

quick=0
case "${1:-}" in
  "") ;;
  --quick) quick=1 ;;
  *) echo "usage: scripts/test.sh [--quick]" >&2; exit 2 ;;
esac

normal_build() {
  echo "== normal build"
  cmake --preset default >/dev/null
  cmake --build build -j "$jobs"
  ctest --test-dir build --output-on-failure -j "$jobs" --timeout 600
}

scripts/setup.sh
if [ "$quick" -eq 1 ]; then
  normal_build
  exit 0
fi

scripts/check-format.sh

echo "== sanitizer build"
cmake --preset asan >/dev/null
cmake --build build-asan -j "$jobs"
ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600

echo "== fuzz targets"
cmake --preset fuzz >/dev/null
cmake --build build-fuzz --target fuzzers -j "$jobs"
scripts/run-fuzzers.sh

echo "== Debian packages"
scripts/package.sh --check

normal_build
