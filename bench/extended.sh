#!/usr/bin/env bash
# The cost of the software extended type, beside what a run costs anyway.
#
# Builds the suite twice (Release, GCC) into build/bench-hardware and
# build/bench-software, then runs each of the six extended-precision programs
# RUNS times from each build and reports the mean wall time of one run, with
# two references for process start-up: /bin/true, and elim-plain-3 (the same
# program shape in double, which the type does not touch). The best of
# ROUNDS interleaved rounds is kept, to damp the noise of a busy machine.
#
#   bench/extended.sh [RUNS [ROUNDS]]      (defaults: 500 runs, 3 rounds)
#
# A benchmark, not a test: it prints numbers and checks nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-500}
rounds=${2:-3}
programs=(elim-plain-4 elim-pivot-4 factor-print factor-solve factor-pivot-solve factor-det-inverse)

for type in hardware software; do
  cmake -S . -B "build/bench-$type" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
        -DSUITE_EXTENDED="$type" -DSUITE_UNIT_TESTS=OFF -DSUITE_SUBSYSTEMS="elimination;factorisation" >/dev/null
  cmake --build "build/bench-$type" >/dev/null
done

# Mean microseconds of one run of "$@", over $runs runs.
mean_run() {
  local start end i
  start=$(date +%s%N)
  for ((i = 0; i < runs; i++)); do "$@" >/dev/null; done
  end=$(date +%s%N)
  echo $(((end - start) / runs / 1000))
}

declare -A best
measure() {
  local key=$1
  shift
  local time
  time=$(mean_run "$@")
  if [[ -z ${best[$key]:-} || $time -lt ${best[$key]} ]]; then best[$key]=$time; fi
}

for ((round = 0; round < rounds; round++)); do
  measure true /bin/true
  for type in hardware software; do
    measure "elim-plain-3 $type" "build/bench-$type/bin/elim-plain-3"
    for program in "${programs[@]}"; do measure "$program $type" "build/bench-$type/bin/$program"; done
  done
done

echo "mean wall time of one run, microseconds (best of $rounds rounds of $runs runs)"
printf '%-22s %10s %10s %10s\n' program hardware software difference
printf '%-22s %10s\n' "/bin/true (start-up)" "${best[true]}"
for program in elim-plain-3 "${programs[@]}"; do
  hardware=${best["$program hardware"]}
  software=${best["$program software"]}
  printf '%-22s %10d %10d %+10d\n' "$program" "$hardware" "$software" $((software - hardware))
done
echo "(elim-plain-3 computes in double: its difference is what the software build adds to start-up)"
