#!/usr/bin/env bash
# What each program costs while nobody touches it. Starts cogitarn and tolvarin in turn in a real
# window at scale 2 on a private Xvfb screen, brings each to a screen with a script that ends in
# "hold" (main menu; the Sudoku board; the bowling throw input), lets it settle, then reads the
# CPU time of all its threads over the measuring time. Each run uses a scratch copy of the
# program's folder, so the build's settings and high scores are never touched.
#
#   bench/tools/idle-cpu.sh [BUILD_DIR] [SECONDS]      (defaults: build, 10)
#
# Prints one line per program and screen: CPU time used and its share of one core. Set
# IDLE_HOLD=wait to measure a build whose scripts lack "hold" (it then waits out a long wait).
set -euo pipefail

build=${1:-build}
seconds=${2:-10}
settle=${IDLE_SETTLE:-3}
hold=${IDLE_HOLD:-hold}
[ "$hold" = wait ] && hold="wait 1000000"

for tool in Xvfb; do
    command -v "$tool" >/dev/null || { echo "idle-cpu: $tool is missing (apt-get install xvfb)" >&2; exit 2; }
done

scratch=$(mktemp -d /tmp/idle-cpu.XXXXXX)
xvfb_pid=
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

display=
for n in $(seq 120 160); do
    if [ ! -e "/tmp/.X$n-lock" ]; then display=:$n; break; fi
done
[ -n "$display" ] || { echo "idle-cpu: no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 1280x1344x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
xvfb_pid=$!
sleep 1

# The CPU time in nanoseconds that every thread of a process has used so far.
cpu_ns() {
    local total=0 t
    for t in /proc/"$1"/task/*/schedstat; do
        read -r ns _ <"$t" 2>/dev/null || continue
        total=$((total + ns))
    done
    echo "$total"
}

# measure PROGRAM LABEL SCRIPT
measure() {
    local program=$1 label=$2 script=$3
    local folder="$scratch/$program-$label"
    cp -r "$build/out/$program" "$folder"
    rm -f "$folder/settings.dat"
    printf '%b\n%s\n' "$script" "$hold" >"$folder/idle.script"
    mkdir -p "$folder/runtime" && chmod 700 "$folder/runtime"
    (cd "$folder" && exec env DISPLAY="$display" XDG_RUNTIME_DIR="$folder/runtime" \
        XDG_DATA_HOME="$folder/data" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}" \
        "./$program" --scale 2 --script idle.script) >"$folder/program.log" 2>&1 &
    local pid=$!
    sleep "$settle"
    if ! kill -0 "$pid" 2>/dev/null; then
        echo "idle-cpu: $program ended early; see below" >&2
        cat "$folder/program.log" >&2
        return 1
    fi
    local before after
    before=$(cpu_ns "$pid")
    sleep "$seconds"
    after=$(cpu_ns "$pid")
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v p="$program" -v l="$label" -v ns=$((after - before)) -v s="$seconds" \
        'BEGIN { printf "%-9s %-8s %8.1f ms CPU in %d s = %5.2f %% of a core\n", p, l, ns / 1e6, s, ns / 1e7 / s }'
}

measure cogitarn menu 'wait 3'
measure cogitarn sudoku 'wait 3\nclick buttonPlaySudoku\nwait 2\nclick buttonDif1Su\nwait 5'
measure tolvarin menu 'wait 3'
measure tolvarin throw 'wait 3\nclick New game\nwait 2\nclick Start\nawait turn\nwait 5'
