#!/usr/bin/env bash
# Start-up of the packaged programs, whole process, with hyperfine.
#
# Compares one program (default elim-plain-4) from the portable archive
# (linked statically) with the same program from the .deb (linked
# dynamically: libstdc++, libm, libgcc_s, libc) and with an empty static C
# program, the floor of process start on this machine; then every program
# of the archive against that floor. An empty static C++ program that
# includes <iostream> (the standard streams built at start) separates the
# cost of the C++ runtime's start from the programs' own work.
#
#   bench/startup.sh [PROGRAM [RUNS [ROUNDS]]]   (defaults: elim-plain-4, 300 runs, 3 rounds)
#
# Uses the packages of `cmake --workflow --preset package` (made first if
# missing). A benchmark, not a test: it prints medians and ratios and checks
# nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
program=${1:-elim-plain-4}
runs=${2:-300}
rounds=${3:-3}
build=build/package
work=build/bench-startup

tarball=$(ls "$build"/packages/numerical-exercises-*-linux-x86_64.tar.gz 2>/dev/null || true)
deb=$(ls "$build"/packages/numerical-exercises_*.deb 2>/dev/null || true)
if [[ -z $tarball || -z $deb ]]; then
  cmake --workflow --preset package >/dev/null
  tarball=$(ls "$build"/packages/numerical-exercises-*-linux-x86_64.tar.gz)
  deb=$(ls "$build"/packages/numerical-exercises_*.deb)
fi

rm -rf "$work"
mkdir -p "$work/portable" "$work/deb"
tar -xzf "$tarball" -C "$work/portable"
dpkg-deb -x "$deb" "$work/deb"
static_dir=$(echo "$work"/portable/numerical-exercises-*/bin)
dynamic_dir="$work/deb/usr/lib/numerical-exercises/bin"

printf 'int main(void) { return 0; }\n' > "$work/empty.c"
cc -O2 -static -o "$work/empty-c-static" "$work/empty.c"
printf '#include <iostream>\nint main() { return 0; }\n' > "$work/empty-iostream.cpp"
c++ -O2 -static -o "$work/empty-iostream-static" "$work/empty-iostream.cpp"

# Seconds of one run of a command (no shell), from hyperfine's JSON: the best
# median and the least time of $rounds rounds, the rounds interleaved over all
# the commands. On a shared machine other work only adds time, so the least
# time is the steadier estimate of what start-up itself costs.
declare -A median least
measure() {
  hyperfine -N --style none --warmup 20 --runs "$runs" --export-json "$work/run.json" "$1" >/dev/null 2>&1
  local times
  times=$(python3 -c 'import json,sys; r=json.load(open(sys.argv[1]))["results"][0]; print(r["median"], r["min"])' "$work/run.json")
  read -r m l <<<"$times"
  median[$1]=$(python3 -c 'import sys; print(min(float(a) for a in sys.argv[1:] if a))' "$m" "${median[$1]:-}")
  least[$1]=$(python3 -c 'import sys; print(min(float(a) for a in sys.argv[1:] if a))' "$l" "${least[$1]:-}")
}
ratio() { python3 -c "import sys; print('%.2f' % (float(sys.argv[1]) / float(sys.argv[2])))" "$1" "$2"; }
micro() { python3 -c "import sys; print('%.0f' % (float(sys.argv[1]) * 1e6))" "$1"; }

empty="$work/empty-c-static"
iostream="$work/empty-iostream-static"
commands=("$empty" "$iostream" "$dynamic_dir/$program" "$static_dir"/*)
for ((round = 0; round < rounds; round++)); do
  for command in "${commands[@]}"; do measure "$command"; done
done

row() {
  printf '%-44s %8s %6s %8s %6s\n' "$1" "$(micro "${median[$2]}")" "$(ratio "${median[$2]}" "${median[$empty]}")" \
         "$(micro "${least[$2]}")" "$(ratio "${least[$2]}" "${least[$empty]}")"
}
echo "start-up of one run (hyperfine -N, $rounds rounds of $runs runs), microseconds, and the ratio"
echo "to the empty static C program"
printf '%-44s %8s %6s %8s %6s\n' "" median ratio least ratio
row "empty C program, static" "$empty"
row "empty C++ program with <iostream>, static" "$iostream"
row "$program, portable archive (static)" "$static_dir/$program"
row "$program, .deb (dynamic)" "$dynamic_dir/$program"
echo "dynamic / static: $(ratio "${median[$dynamic_dir/$program]}" "${median[$static_dir/$program]}") (medians)," \
     "$(ratio "${least[$dynamic_dir/$program]}" "${least[$static_dir/$program]}") (least times)"

echo
echo "every program of the portable archive, standard input empty"
for path in "$static_dir"/*; do
  row "$(basename "$path")" "$path"
done
