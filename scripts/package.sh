#!/usr/bin/env bash
# Builds the Debian packages of both games with CPack: cogitarn_VERSION_ARCH.deb and
# tolvarin_VERSION_ARCH.deb in build/packages/, each with its program (stripped, in /usr/games
# as Debian keeps games), its data pack,
# desktop entry, icons, metainfo and manual page; dependencies are found by dpkg-shlibdeps.
#
# scripts/package.sh --check also runs lintian on them (failing on any error) and starts both
# programs headless from the packages unpacked into an empty folder.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-dummy}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

check=0
case "${1:-}" in
  "") ;;
  --check) check=1 ;;
  *) echo "usage: scripts/package.sh [--check]" >&2; exit 2 ;;
esac

scripts/setup.sh
# Debian keeps games in /usr/games; a source install keeps PREFIX/bin. Only the install rules
# change with the folder, so the build tree is set back afterwards without rebuilding anything.
cmake --preset default -DCMAKE_INSTALL_BINDIR=games >/dev/null
trap 'cmake --preset default -DCMAKE_INSTALL_BINDIR=bin >/dev/null' EXIT
cmake --build build -j "$jobs" --target cogitarn tolvarin cogitarn_install_files \
  tolvarin_install_files
rm -rf build/packages
(cd build && cpack -G DEB >/dev/null)
for deb in build/packages/*.deb; do
  printf '%s: %s bytes (%s KiB installed)\n' "$deb" "$(stat -c %s "$deb")" \
    "$(dpkg-deb -f "$deb" Installed-Size)"
done
[ "$check" -eq 1 ] || exit 0

echo "== lintian"
lintian --fail-on error --tag-display-limit 0 build/packages/*.deb

echo "== both programs from the unpacked packages"
work=$(mktemp -d)
trap 'rm -rf "$work"; cmake --preset default -DCMAKE_INSTALL_BINDIR=bin >/dev/null' EXIT
mkdir "$work/root" "$work/home"
for deb in build/packages/*.deb; do dpkg-deb -x "$deb" "$work/root"; done
for program in cogitarn tolvarin; do
  HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work" \
    "$work/root/usr/games/$program" --headless --frames 30
  [ -f "$work/home/data/$program/"[sS]ettings.dat ] ||
    { echo "$program kept no settings in $work/home/data/$program" >&2; exit 1; }
  echo "$program started, ran and saved from the unpacked package"
done
