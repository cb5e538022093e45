#!/usr/bin/env bash
# Random-input soak: both programs of the sanitizer build, headless, fed seeded random taps,
# drags and keys through the script interface, run after run over one copy of their folders, so
# the saves of one run are what the next one starts from, as a person's progress would be.
#
#   scripts/soak.sh [MINUTES] [--seconds N] [--seed N] [--only PROGRAM] [--cuts N] [--no-build]
#                   [--build DIR] [--work DIR]
#
# MINUTES (default 30) is the time given to each program; the two run side by side. A run fails
# on a crash or a non-zero exit, on any sanitizer report, on a hang (no new frame for 10 s, seen
# through a screenshot the script takes every 25 frames; the first frame, which loads the whole
# data pack, and the shutdown after the last save may take 120 s), or when the resident size keeps growing: it is sampled every minute,
# and after the first minute of a run it may grow by at most the bound below. The failing run's
# script, the saves it started from and its output are kept under WORK/failures/ with a replay
# command. The memory figures are printed per run and summed up at the end.
#
# Then the long form of the power-cut tests: each program killed with SIGKILL in N rounds (--cuts,
# default 300; 0 skips them) of play and saving, every next start checked for the last whole save.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
cd "$root"

minutes=30
seconds=
seed=1
only=
cuts=300
build=1
build_dir=build-asan
work=
while [ $# -gt 0 ]; do
  case $1 in
    --seconds) seconds=$2; shift ;;
    --seed) seed=$2; shift ;;
    --only) only=$2; shift ;;
    --cuts) cuts=$2; shift ;;
    --no-build) build= ;;
    --build) build_dir=$2; shift ;;
    --work) work=$2; shift ;;
    [0-9]*) minutes=$1 ;;
    *) echo "usage: scripts/soak.sh [MINUTES] [--seconds N] [--seed N] [--only cogitarn|tolvarin]" \
            "[--no-build] [--build DIR] [--work DIR]" >&2; exit 2 ;;
  esac
  shift
done
for n in "${seconds:-0}" "$seed" "$minutes" "$cuts"; do
  case $n in '' | *[!0-9]*) echo "soak: not a whole number: $n" >&2; exit 2 ;; esac
done
seconds=${seconds:-$((minutes * 60))}
build_dir=$(cd "$build_dir" 2>/dev/null && pwd || echo "$root/$build_dir")
work=${work:-$build_dir/soak}

# How much the resident size may grow after a run's first minute. By then every screen a random
# player reaches has usually been opened; what may still come is the first visit of a screen
# (its pictures are decoded on entry: the largest, a comic page of about 480 x 1300 pixels in 16
# bits, is about 1.3 MB), the sanitizer's quarantine of freed blocks (capped at 16 MB below) and
# the allocator's caches. A leak of one small block per frame passes 24 MB within the half hour.
growth_limit_mb=24
# Frames between two screenshots that prove the program is still drawing.
beat_frames=25
# The longest run: the memory check compares samples within one run.
run_limit_seconds=600

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:quarantine_size_mb=16
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

if [ -n "$build" ]; then
  cmake --preset asan >/dev/null
  targets=(cogitarn tolvarin cogitarn_pack tolvarin_pack)
  [ "$cuts" -gt 0 ] && targets+=(puzzles_shell_tests bowling_app_tests)
  cmake --build "$build_dir" --target "${targets[@]}" -j "$jobs"
fi

now() { date +%s; }

# Writes the script of one run: about `frames` frames of random input for program $1.
make_script() {
  local program=$1 frames=$2 beat_dir=$3 out=$4
  local width=480 height=640 exit_x=150 exit_y=570 exit_w=180 exit_h=48
  [ "$program" = tolvarin ] && width=240 height=320 exit_x=155 exit_y=273 exit_w=80 exit_h=40
  local -a keys
  if [ "$program" = cogitarn ]; then
    # Arrows, digits, the letters of the cube and the Sudoku keys, Backspace, Tab, Enter, Space.
    keys=(37 38 39 40 37 38 39 40 48 49 50 51 52 53 54 55 56 57 85 68 76 82 70 66 88 89 90 80 8 9
      13 32 13 32 9 9)
  else
    # The name entry's keys: letters, digits, minus, full stop, Backspace and Enter.
    keys=(65 66 67 68 69 77 78 90 48 49 53 57 189 190 8 13 13 8 37 38 39 40)
  fi
  local frame=0 next_beat=2 x y n i dx dy kind
  {
    echo "# soak script: $program, $frames frames"
    echo "wait 2"
    while [ $frame -lt "$frames" ]; do
      kind=$((RANDOM % 1000))
      if [ "$kind" -lt 560 ]; then
        x=$((RANDOM % width)) y=$((RANDOM % height))
        # Nine taps in ten on the main menu's Exit button land elsewhere: a person seldom leaves
        # in the middle of playing, and runs must last for the memory samples to mean something.
        if ((x >= exit_x && x < exit_x + exit_w && y >= exit_y && y < exit_y + exit_h)) &&
          [ $((RANDOM % 10)) -ne 0 ]; then
          y=$((RANDOM % exit_y))
        fi
        echo "tap $x $y"
      elif [ "$kind" -lt 760 ]; then
        if [ "$program" = tolvarin ] && [ $((RANDOM % 2)) -eq 0 ]; then
          # A stroke up the lane: a throw.
          x=$((40 + $((RANDOM % 160)))) y=$((200 + $((RANDOM % 110))))
          dx=$(($((RANDOM % 9)) - 4)) dy=$((4 + $((RANDOM % 30))))
        else
          x=$((RANDOM % width)) y=$((RANDOM % height))
          dx=$(($((RANDOM % 41)) - 20)) dy=$(($((RANDOM % 41)) - 20))
        fi
        echo "down $x $y"
        n=$((1 + $((RANDOM % 8))))
        for ((i = 0; i < n; i++)); do
          x=$((x + dx)) y=$((y - dy))
          ((x < 0)) && x=0
          ((y < 0)) && y=0
          ((x >= width)) && x=$((width - 1))
          ((y >= height)) && y=$((height - 1))
          echo "move $x $y"
          echo "wait 1"
          frame=$((frame + 1))
        done
        echo "up $x $y"
      elif [ "$kind" -lt 995 ]; then
        if [ "$program" = cogitarn ] && [ $((RANDOM % 12)) -eq 0 ]; then
          # Shift with Tab walks the ring backwards, with a cube letter turns the other way.
          echo "keydown 16"
          echo "key ${keys[$((RANDOM % ${#keys[@]}))]}"
          echo "keyup 16"
        else
          echo "key ${keys[$((RANDOM % ${#keys[@]}))]}"
        fi
      else
        # Escape, rarely: it backs out of a screen, and at the main menu ends the run.
        echo "key 27"
      fi
      n=$((1 + $((RANDOM % 8))))
      echo "wait $n"
      frame=$((frame + n))
      if [ $frame -ge $next_beat ]; then
        printf 'shot %s/%08d.png\n' "$beat_dir" "$frame"
        next_beat=$((frame + beat_frames))
      fi
    done
  } >"$out"
}

# Resident size of a process in kB, empty when it is gone.
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$1/status" 2>/dev/null || true; }

# Soaks one program for $2 seconds; prints its lines prefixed with the program's name and
# returns non-zero on the first failure.
soak_program() {
  local program=$1 budget=$2
  local w=$work/$program
  rm -rf "$w"
  mkdir -p "$w/home" "$w/run" "$w/beat" "$w/failures"
  chmod 700 "$w/run"
  cp -r "$build_dir/out/$program" "$w/folder"
  touch "$w/staged"
  # Wherever the program keeps its progress (beside itself or in the user's folders), it stays in
  # this work folder.
  local -a env=(HOME="$w/home" XDG_DATA_HOME="$w/home/.local/share" XDG_CONFIG_HOME="$w/home/.config"
    XDG_STATE_HOME="$w/home/.local/state" XDG_RUNTIME_DIR="$w/run")
  local start deadline run=0 fps=0 frames status peak_all=0 first_all=0 worst_growth=0
  start=$(now)
  deadline=$((start + budget))
  say() { echo "$program: $*"; }
  while [ "$(now)" -lt $deadline ]; do
    run=$((run + 1))
    local left=$((deadline - $(now)))
    local want=$((left < run_limit_seconds ? left : run_limit_seconds))
    # The first run is short and measures the frame rate; later ones fill their share of time.
    if [ $fps -gt 0 ]; then frames=$((want * fps)); else frames=300; fi
    [ $frames -lt 50 ] && frames=50
    local run_seed=$(((seed * 7919 + run * 104729 + ${#program} * 15485863) % 2147483647))
    RANDOM=$run_seed
    rm -f "$w/beat/"*.png
    make_script "$program" $frames "$w/beat" "$w/script.txt"
    # The saves this run starts from, for a replay.
    rm -rf "$w/before"
    mkdir -p "$w/before"
    (cd "$w" && find folder home -type f -newer staged -exec cp --parents {} before/ \;)
    local t0 last_beat_time last_beat=-1 latest sample_at rss first_rss=0 peak_rss=0 growth=0
    local -a samples=()
    t0=$(now)
    last_beat_time=$t0
    sample_at=$((t0 + 60))
    env "${env[@]}" "$w/folder/$program" --headless --script "$w/script.txt" >"$w/output.txt" 2>&1 &
    local pid=$!
    local why=
    while kill -0 $pid 2>/dev/null; do
      sleep 1
      latest=$(ls "$w/beat" 2>/dev/null | tail -n 1)
      if [ -n "$latest" ]; then
        latest=$((10#${latest%.png}))
        if [ "$latest" != "$last_beat" ]; then
          last_beat=$latest
          last_beat_time=$(now)
          find "$w/beat" -name '*.png' ! -name "$(printf '%08d.png' "$latest")" -delete
          touch "$w/last-beat"
        fi
      fi
      local quiet=$(($(now) - last_beat_time)) limit=10
      # No frame before the first one (the loading frame), and none once the program has saved
      # after its last frame: it is closing (the player left), and the sanitizer's leak check at
      # exit may take a while on a loaded machine.
      if [ $last_beat -lt 0 ] ||
        [ -n "$(find "$w/folder" "$w/home" -type f -newer "$w/last-beat" -print -quit)" ]; then
        limit=120
      fi
      if [ $quiet -gt $limit ]; then
        why="hang: no new frame for $quiet s (last frame seen: $last_beat)"
        # The sanitizer prints where the program was when it gets SIGSEGV.
        kill -SEGV $pid 2>/dev/null || true
        sleep 30
        kill -KILL $pid 2>/dev/null || true
        break
      fi
      if [ "$(now)" -ge $sample_at ]; then
        rss=$(rss_kb $pid)
        if [ -n "$rss" ]; then
          samples+=($((rss / 1024)))
          [ $first_rss -eq 0 ] && first_rss=$rss
          [ "$rss" -gt $peak_rss ] && peak_rss=$rss
          growth=$(((peak_rss - first_rss) / 1024))
          if [ $growth -gt $growth_limit_mb ]; then
            why="memory: resident size grew by $growth MB after the first minute (bound $growth_limit_mb MB)"
            kill -KILL $pid 2>/dev/null || true
            break
          fi
        fi
        sample_at=$((sample_at + 60))
      fi
    done
    status=0
    wait $pid || status=$?
    local took=$(($(now) - t0))
    [ $took -lt 1 ] && took=1
    if [ -z "$why" ] && [ $status -ne 0 ]; then why="exit code $status"; fi
    if [ -z "$why" ] && grep -qE 'Sanitizer|runtime error:' "$w/output.txt"; then
      why="sanitizer report"
    fi
    # A fast program may play the first run's frames within a second; its rate is still known
    # well enough (at most twice too high), and without it every later run would stay that short.
    if [ $last_beat -gt 0 ]; then
      fps=$((last_beat / took))
      [ $fps -lt 1 ] && fps=1
    fi
    say "run $run (seed $run_seed): $last_beat frames in ${took}s; resident MB each minute: ${samples[*]:-none}"
    if [ -n "$why" ]; then
      local keep
      keep=$w/failures/run-$run-seed-$run_seed
      mkdir -p "$keep"
      cp "$w/script.txt" "$w/output.txt" "$keep/"
      cp -r "$w/before" "$keep/saves"
      cat >"$keep/replay.sh" <<EOF
#!/usr/bin/env bash
# Replays the failed soak run: a fresh copy of the program folder, the saves the run started
# from, the same script.
set -e
dir=\$(mktemp -d)
cp -r "$build_dir/out/$program" "\$dir/folder"
cp -r "$keep/saves/." "\$dir/"
mkdir -p "\$dir/home" "\$dir/run" && chmod 700 "\$dir/run"
cd "\$dir"
env HOME="\$dir/home" XDG_DATA_HOME="\$dir/home/.local/share" XDG_CONFIG_HOME="\$dir/home/.config" \\
  XDG_STATE_HOME="\$dir/home/.local/state" XDG_RUNTIME_DIR="\$dir/run" SDL_VIDEODRIVER=dummy \\
  SDL_AUDIODRIVER=dummy ASAN_OPTIONS=$ASAN_OPTIONS UBSAN_OPTIONS=$UBSAN_OPTIONS \\
  "\$dir/folder/$program" --headless --script "$keep/script.txt"
EOF
      chmod +x "$keep/replay.sh"
      say "FAILED in run $run: $why"
      grep -E 'ERROR|SUMMARY|runtime error|#[0-9] ' "$w/output.txt" | head -n 30 | sed "s/^/$program:   /"
      say "kept for replay: $keep (script.txt, saves/, output.txt, replay.sh)"
      return 1
    fi
    if [ ${#samples[@]} -gt 0 ]; then
      [ $first_all -eq 0 ] && first_all=${samples[0]}
      [ $((peak_rss / 1024)) -gt $peak_all ] && peak_all=$((peak_rss / 1024))
      [ $growth -gt $worst_growth ] && worst_growth=$growth
    fi
  done
  say "clean: $run runs in $(($(now) - start))s; resident size first sampled ${first_all} MB, peak" \
    "${peak_all} MB, largest growth within a run after its first minute ${worst_growth} MB" \
    "(bound ${growth_limit_mb} MB)"
}

programs=(cogitarn tolvarin)
[ -n "$only" ] && programs=("$only")
echo "soak: ${programs[*]} for ${seconds}s each, seed $seed, work folder $work"
pids=()
for program in "${programs[@]}"; do
  [ -x "$build_dir/out/$program/$program" ] || { echo "soak: $build_dir/out/$program/$program is not built" >&2; exit 2; }
  soak_program "$program" "$seconds" &
  pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
if [ $failed -eq 0 ] && [ "$cuts" -gt 0 ]; then
  echo "soak: power cuts, $cuts rounds per program"
  for test in "puzzles_shell_tests PowerCutTest.*" "bowling_app_tests BowlingPowerCut.*"; do
    set -- $test
    if ! VANTOREL_POWER_CUT_ROUNDS=$cuts "$build_dir/bin/$1" --gtest_filter="$2" \
        >"$work/power-cut-$1.txt" 2>&1; then
      tail -n 40 "$work/power-cut-$1.txt" >&2
      echo "soak: power cuts of $1 FAILED (whole output in $work/power-cut-$1.txt)" >&2
      failed=1
    else
      grep '^power cut:' "$work/power-cut-$1.txt" | sed "s/^/$1: /"
    fi
  done
fi
if [ $failed -ne 0 ]; then
  echo "soak: FAILED" >&2
  exit 1
fi
echo "soak: clean"
