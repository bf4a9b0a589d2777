#!/usr/bin/env bash
# Whole-process CPU of the game in a window on a farm left alone: a new farm played through its
# tutorial by following the pointing hand (the automation driver's `hand`), and the full farms of
# every kind of object past the tutorial (bench_full_farm --save-to); each opened in the real
# binary, left to load and settle, then the process's user and system time read from
# /proc/PID/stat over SECONDS. The farms alternate, ROUNDS times. Needs a display (./farm bench gives
# it a virtual one).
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

# A new farm whose tutorial is played to its end by doing what the hand shows, then a game minute on.
tutorial_farm() {
  local dir="$1" step=1 hand line xy
  mkdir -p "$dir"
  coproc GAME { exec "$build/bin/isofarm" --headless --data-dir "$dir" --script - 2>/dev/null; }
  ask() { echo "$1" >&"${GAME[1]}"; }
  answer() { ask "$1" && IFS= read -r -t 60 line <&"${GAME[0]}" && printf '%s' "${line#*=}"; }
  ask "wait 6"
  for _ in $(seq 400); do
    step=$(answer "item HuongDan") || break
    [ "${step:-0}" -le 0 ] && break
    hand=$(answer "hand") || break
    case "$hand" in
      ui:*) ask "click ${hand#ui:}" ;;
      world:*) xy=${hand#world:} && ask "tapat ${xy%,*} ${xy#*,}" ;;
      drag:*) ask "drag ${hand#drag:} 0.5 0.25" ;;
      *) ask "wait 1" ;;
    esac
    ask "wait 2"
  done
  ask "wait 60"
  ask "quit"
  wait "$GAME_PID" 2>/dev/null || true
  [ "${step:-1}" -le 0 ] || { echo "window_idle: the tutorial stopped at step ${step:-?}" >&2; exit 1; }
}

tutorial_farm "$work/farm-tutorial"
for objects in 300 3000; do
  "$build/bin/bench_full_farm" --save-to "$work/farm-$objects" "$objects" >/dev/null
done
printf '%-34s %s\n' "farm, left alone" "cores (whole process, ${seconds} s after ${settle} s)"
for round in $(seq "$rounds"); do
  for farm in tutorial 300 3000; do
    rm -rf "$work/run" && cp -r "$work/farm-$farm" "$work/run"
    "$build/bin/isofarm" --data-dir "$work/run" >/dev/null 2>&1 &
    pid=$!
    sleep "$settle"
    before=$(cpu_ticks "$pid")
    sleep "$seconds"
    after=$(cpu_ticks "$pid")
    kill "$pid" && wait "$pid" 2>/dev/null || true
    pid=""
    case "$farm" in
      tutorial) name="past the tutorial" ;;
      *) name="full, $farm objects" ;;
    esac
    printf '%-34s %s\n' "$name, round $round" \
      "$(awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.3f", d / t / s }')"
  done
done
