#!/usr/bin/env bash
# Builds the libFuzzer harnesses (the clang `fuzz` preset) and runs them.
#
#   scripts/fuzz.sh [SECONDS] [HARNESS...]   fuzz each harness for SECONDS (default 60),
#                                           two at a time; prints executions, executions
#                                           per second, coverage and findings per harness
#   scripts/fuzz.sh --replay [HARNESS...]    run each harness once over its seeds and the
#                                           kept findings; fails if any input still fails
#
# HARNESS is a name such as rule_text (without _fuzzer); default: all of them.
# Growing corpora live in build/fuzz/corpus/<harness>/, seeded from fuzz/corpus/.
# New findings are written to build/fuzz/findings/<harness>/; once fixed, copy
# the input to fuzz/findings/<harness>/ so that the replay keeps it fixed.
# Run it under `nice -n 19` on a shared machine.
set -euo pipefail

cd "$(dirname "$0")/.."
root=$(pwd)

mode=fuzz
seconds=60
if [ "${1:-}" = "--replay" ]; then
  mode=replay
  shift
elif [[ "${1:-}" =~ ^[0-9]+$ ]]; then
  seconds=$1
  shift
fi

all_harnesses=(picture_frames color_table descriptions rule_file rule_text rule_csv palette_gpl palette_pal palette_hex
               palette_csv layout theme theme_layout theme_json
               picture_qt picture_stb picture_magick picture_own recording_check)
if [ $# -gt 0 ]; then harnesses=("$@"); else harnesses=("${all_harnesses[@]}"); fi
for h in "${harnesses[@]}"; do
  [ -d "fuzz/corpus/$h" ] || { echo "fuzz.sh: no harness named '$h'" >&2; exit 2; }
done

build=$root/build/fuzz
if [ -z "${FUZZ_NO_BUILD:-}" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -- -j2 >/dev/null
fi

export QT_QPA_PLATFORM=offscreen
# A small quarantine leaves the memory limit to the program itself.
export ASAN_OPTIONS="detect_leaks=1:allocator_may_return_null=1:quarantine_size_mb=32:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
# Per-input time limit (s) and memory limit: a slow input or a blow-up is a finding.
limits=(-timeout=5 -rss_limit_mb=512 -malloc_limit_mb=512)

if [ "$mode" = fuzz ]; then
  # No allocation stacks while searching: recording one per allocation costs
  # most of a run. A finding replayed with --replay or by hand gets them.
  export ASAN_OPTIONS="malloc_context_size=0:$ASAN_OPTIONS"
fi

if [ "$mode" = replay ]; then
  failed=0
  for h in "${harnesses[@]}"; do
    inputs=("fuzz/corpus/$h")
    [ -d "fuzz/findings/$h" ] && inputs+=("fuzz/findings/$h")
    count=$(find "${inputs[@]}" -type f | wc -l)
    if "$build/bin/${h}_fuzzer" "${limits[@]}" -runs=0 "${inputs[@]}" >"$build/replay-$h.log" 2>&1; then
      echo "replay $h: $count inputs, passed"
    else
      echo "replay $h: FAILED (log: $build/replay-$h.log)"
      tail -n 30 "$build/replay-$h.log"
      failed=$((failed + 1))
    fi
  done
  echo "fuzz-replay: $((${#harnesses[@]} - failed)) passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
fi

# Fuzzes one harness for the whole time. libFuzzer stops at a finding, so the
# harness is started again for the time left, each finding kept as a file.
run_one() {
  local h=$1
  local corpus=$build/corpus/$h findings=$build/findings/$h log=$build/fuzz-$h.log
  mkdir -p "$corpus" "$findings"
  : >"$log"
  local start end now execs=0 cov=0 runs=0
  start=$(date +%s)
  end=$((start + seconds))
  local dict=() extra=()
  [ -f "fuzz/dict/$h.dict" ] && dict=(-dict="fuzz/dict/$h.dict")
  # Rule files are 32-byte records and rule texts short lines: 16 rules
  # reach every path, and longer inputs only slow each run down.
  case $h in rule_file | rule_text | rule_csv) extra=(-max_len=512) ;; esac
  while now=$(date +%s) && [ "$now" -lt "$end" ] && [ "$runs" -lt 50 ]; do
    runs=$((runs + 1))
    "$build/bin/${h}_fuzzer" "${limits[@]}" "${dict[@]}" "${extra[@]}" -max_total_time=$((end - now)) \
      -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$h" \
      >>"$log" 2>&1 || true
  done
  now=$(date +%s)
  execs=$(awk '/^stat::number_of_executed_units/ {s += $2} END {print s + 0}' "$log")
  cov=$(grep -o 'cov: [0-9]*' "$log" | tail -n 1 | awk '{print $2}')
  local found
  found=$(find "$findings" -type f | wc -l)
  printf '%s %s %s %s %s\n' "$h" "$execs" "$((execs / ((now - start) > 0 ? now - start : 1)))" \
    "${cov:-0}" "$found" >"$build/fuzz-$h.result"
}

running=0
for h in "${harnesses[@]}"; do
  if [ "$running" -ge 2 ]; then
    wait -n || true
    running=$((running - 1))
  fi
  run_one "$h" &
  running=$((running + 1))
done
wait

printf '%-16s %12s %8s %8s %9s\n' harness executions exec/s cov findings
for h in "${harnesses[@]}"; do
  read -r name execs rate cov found <"$build/fuzz-$h.result"
  printf '%-16s %12s %8s %8s %9s\n' "$name" "$execs" "$rate" "$cov" "$found"
done
for h in "${harnesses[@]}"; do
  if [ -n "$(find "$build/findings/$h" -type f)" ]; then
    echo "findings of $h (log: $build/fuzz-$h.log):"
    find "$build/findings/$h" -type f | sed 's/^/  /'
  fi
done
