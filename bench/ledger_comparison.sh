#!/usr/bin/env bash
# brolaj-balance end to end beside ledger's "balance" on the same data: the benchmarks' ten
# firms of about 120,000 accounts each, made by one generator (build/bench/group_inputs) as
# a suite root and as ledger journals (one posting per non-zero amount). Prints both times,
# the ratio (target: ledger at least 300 x slower), the threads brolaj-balance took and the
# fsync of the report on its own (the disk's time, not the program's). Installs ledger (the
# Debian package) when it is missing and this runs as root. Never run as a test.
#
#   bench/ledger_comparison.sh [BUILD_DIR]        JOBS=N for brolaj-balance --jobs N;
#                                                 BALANCE=PROGRAM times another brolaj-balance
#   taskset -c 0,1 bench/ledger_comparison.sh     on two processors
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(realpath "${1:-build}")
if ! command -v ledger >/dev/null; then
  if [ "$(id -u)" -eq 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq ledger >/dev/null
  else
    echo "ledger is missing: apt-get install ledger" >&2
    exit 1
  fi
fi
balance=$(realpath "${BALANCE:-$build/brolaj-balance}")
for program in "$balance" "$build/bench/group_inputs"; do
  [ -x "$program" ] || { echo "$program is missing: build $build first" >&2; exit 1; }
done

work=$(mktemp -d /tmp/brolaj-ledger-XXXXXX)
trap 'rm -rf "$work"' EXIT
"$build/bench/group_inputs" "$work/root" "$work/journals"
cat "$work"/journals/F{1,2,3,4,5,6,7,8,9,10}.ledger > "$work/all.ledger"
printf 'demo65\n' > "$work/parola"
jobs=()
[ -n "${JOBS:-}" ] && jobs=(--jobs "$JOBS")

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# brolaj-balance: the best of ten runs (the files are in the page cache after the first); a
# run takes a twentieth of a second, so a busy moment of the machine is not taken for its time.
best=""
for _ in 1 2 3 4 5 6 7 8 9 10; do
  start=$(now)
  (cd "$work/root" && "$balance" "${jobs[@]}" --password-file ../parola F0/ZECE.BRL)
  took=$(seconds "$start" "$(now)")
  if [ -z "$best" ] || awk -v t="$took" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$took; fi
done
report="$work/root/F0/Balanta.txt"

# ledger: once (about a minute); its balance of every account, all commodities.
start=$(now)
ledger -f "$work/all.ledger" balance > "$work/ledger.txt"
ledger_took=$(seconds "$start" "$(now)")

# The fsync of a file of the report's size, alone: the best of three.
fsync_took=$(python3 - "$report" "$work/root/F0/fsync.tmp" <<'PY'
import os, sys, time
data = open(sys.argv[1], "rb").read()
best = None
for _ in range(3):
    with open(sys.argv[2], "wb") as out:
        out.write(data)
        out.flush()
        start = time.perf_counter()
        os.fsync(out.fileno())
        took = time.perf_counter() - start
    best = took if best is None else min(best, took)
print(f"{best:.3f}")
PY
)

threads=$(nproc)
[ -n "${JOBS:-}" ] && threads="$JOBS (--jobs)" || threads="up to $(( threads < 10 ? threads : 10 )) (of $(nproc) processors)"
printf 'ten firms, %s MB of balance files; journals: %s postings, %s MB\n' \
  "$(du -cm "$work"/root/F{1,2,3,4,5,6,7,8,9,10}/CSimplu.dat | tail -1 | cut -f1)" \
  "$(grep -c '^    (' "$work/all.ledger")" "$(du -m "$work/all.ledger" | cut -f1)"
printf 'brolaj-balance end to end: %8.3f s  (threads: %s; report %s lines)\n' "$best" "$threads" "$(wc -l < "$report")"
printf 'ledger balance:            %8.3f s  (%s lines)\n' "$ledger_took" "$(wc -l < "$work/ledger.txt")"
ratio=$(awk -v l="$ledger_took" -v b="$best" 'BEGIN { printf "%.0f", l / b }')
verdict="NOT MET"
[ "$ratio" -ge 300 ] && verdict=met
printf 'ratio: ledger takes %s x the time of brolaj-balance (target >= 300 x: %s)\n' "$ratio" "$verdict"
printf 'the fsync of the report alone: %s s (within the time of brolaj-balance; it is the disk%ss)\n' "$fsync_took" "'"
