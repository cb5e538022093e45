#!/usr/bin/env bash
# Builds the Debian packages of both games with CPack: cogitarn_VERSION_ARCH.deb and
# tolvarin_VERSION_ARCH.deb in build/packages/, each with its program (stripped, in /usr/games
# as Debian keeps games), its data pack,
# desktop entry, icons, metainfo and manual page; dependencies are found by dpkg-shlibdeps.
#
# scripts/package.sh --check also runs lintian on them (failing on any error) and starts both
# programs headless from the packages unpacked into an empty folder and made read-only, as an
# installed tree is to a player: each plays a little, saves in the player's folder, and the tree
# stays byte for byte as it was.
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

echo "== both programs from the unpacked packages, their tree read-only as an installed one is"
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"; cmake --preset default -DCMAKE_INSTALL_BINDIR=bin >/dev/null' EXIT
mkdir "$work/root" "$work/home"
for deb in build/packages/*.deb; do dpkg-deb -x "$deb" "$work/root"; done
cat >"$work/cogitarn.txt" <<'SCRIPT'
wait 2
expect state MenuState
click buttonPlaySudoku
wait 2
expect state GameSuState
click buttonDifBack
click ExitSu
wait 2
expect state MenuState
SCRIPT
cat >"$work/tolvarin.txt" <<'SCRIPT'
wait 2
expect screen Menu
click New game
wait 2
expect screen BackGroundChoice
key 27
wait 2
expect screen Menu
SCRIPT
# A player may not write to /usr: the modes say so, and for root (whom modes do not stop) the
# runs go into a mount namespace of their own where the tree is a read-only bind mount.
chmod -R a-w "$work/root"
(cd "$work/root" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/before.txt"
run_installed() {
  local program=$1
  local command=(env HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_RUNTIME_DIR="$work"
    "$work/root/usr/games/$program" --headless --script "$work/$program.txt")
  if [ "$(id -u)" -eq 0 ] && unshare -m --propagation private true 2>/dev/null; then
    unshare -m --propagation private sh -c 'mount --bind "$1" "$1" &&
      mount -o remount,bind,ro "$1" && shift && exec "$@"' sh "$work/root" "${command[@]}"
  else
    "${command[@]}"
  fi
}
for program in cogitarn tolvarin; do
  run_installed "$program"
  [ -f "$work/home/data/$program/"[sS]ettings.dat ] ||
    { echo "$program kept no settings in $work/home/data/$program" >&2; exit 1; }
  echo "$program played and saved from the read-only unpacked package"
done
(cd "$work/root" && find . -type f -print0 | sort -z | xargs -0 sha256sum) >"$work/after.txt"
diff "$work/before.txt" "$work/after.txt" >/dev/null ||
  { echo "a program changed its installed tree" >&2; diff "$work/before.txt" "$work/after.txt" >&2; exit 1; }
chmod -R u+w "$work/root"
