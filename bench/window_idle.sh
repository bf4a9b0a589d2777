#!/usr/bin/env bash
# Whole-process CPU of the game in a window on a full farm left alone: a farm of every kind of object
# past the tutorial (bench_full_farm --save-to), opened in the real binary, left to load and settle,
# then the process's user and system time read from /proc/PID/stat over SECONDS. The two farm sizes
# alternate, ROUNDS times. Needs a display (./farm bench gives it a virtual one).
# Usage: bench/window_idle.sh BUILD_DIR [SECONDS] [ROUNDS]
set -euo pipefail
build="${1:-build}" seconds="${2:-10}" rounds="${3:-2}" settle=8
[ -n "${DISPLAY:-}" ] || { echo "window_idle: needs a display" >&2; exit 2; }
work=$(mktemp -d /tmp/isofarm-idle-XXXXXX)
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
ticks=$(getconf CLK_TCK)

# utime + stime of a process, in clock ticks (fields 14 and 15, counted after the command's name).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }

for objects in 300 3000; do
  "$build/bin/bench_full_farm" --save-to "$work/farm$objects" "$objects" >/dev/null
done
printf '%-28s %s\n' "farm, left alone" "cores (whole process, ${seconds} s after ${settle} s)"
for round in $(seq "$rounds"); do
  for objects in 300 3000; do
    rm -rf "$work/run" && cp -r "$work/farm$objects" "$work/run"
    "$build/bin/isofarm" --data-dir "$work/run" >/dev/null 2>&1 &
    pid=$!
    sleep "$settle"
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    kill "$pid" && wait "$pid" 2>/dev/null || true
    pid=""
    printf '%-28s %s\n' "$objects objects, round $round" \
      "$(awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.3f", d / t / s }')"
  done
done
