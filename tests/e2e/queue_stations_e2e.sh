#!/usr/bin/env bash
# queue_stations_e2e.sh BROLAJ BROLAJ_SUITE: the shared print queue between modules in a real
# terminal. On a demo suite whose "PrnManag.dat" turns the queue on and whose printer is a
# file in the test's directory, a first module whose screen saver is off (it says so at
# start) prints the balance with "Print": the job goes into the queue, nothing to the printer.
# A second module prints it in the background while its saver runs and quits in the middle;
# a third resumes after the lines already printed. The printer gets the job exactly once:
# the reset code and every line of the job file. Exit 77 (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: queue_stations_e2e.sh BROLAJ BROLAJ_SUITE}
suite_tool=${2:?usage: queue_stations_e2e.sh BROLAJ BROLAJ_SUITE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
source "$(dirname "$0")/tmux_session.sh"

suite=$work/suite
make_demo_suite "$suite"
printed=$work/printed.prn
printf '\001\000\000\002' > "$suite/PrnManag.dat"  # on, printing, looked at every second, 2 lines a step
printf '%s\n' "$printed" | "$suite_tool" port-write "$suite" || exit 1
saver() { { printf "$1"; head -c 256 /dev/zero; } > "$suite/F0/ScrSaver.dat"; }
saver '\300\361\377\177'  # off
queue=$suite/Print.mng/Queue.dat
count() { "$suite_tool" queue-dump "$queue" 2>/dev/null | sed -n '1s/^job Count=\([0-9]*\).*/\1/p'; }

if ! launch_brolaj first "$suite" || ! wait_for "screen saver-ul este oprit"; then
  echo "the first module did not say that its saver is off: $(cat "$work/first.err") $(screen)"
  exit 1
fi
keys Enter
check "the desktop shows" wait_for "AltX PRAVON"
keys M-d
check "the DATE BROLAJ menu opens" wait_for "Balanta brolaj"
keys Down Down Enter
check "the balance submenu opens: $(screen)" wait_for "│ Configurare │"
keys p
check "the set chooser opens" wait_for "Alegere brolare"
type_text "GRUP.BRL"
keys Enter
check "the balance type is asked: $(screen)" wait_for "Tip balanta"
keys Enter
check "the print dialog opens: $(screen)" wait_for "Print:Balanta.txt"
keys Enter
check "the job is queued" wait_file "$queue"
check "the job's record names the balance: $("$suite_tool" queue-dump "$queue")" \
  sh -c "'$suite_tool' queue-dump '$queue' | grep -q 'List=\"Balanta.txt\"'"
job=$(ls "$suite/Print.mng" | grep -i '^p[0-9]*\.dat$')
check "one job file: $job" [ "$job" = P0000001.dat ]
cp "$suite/Print.mng/$job" "$work/job.copy"
keys M-x
check "the first module ends" wait_file "$work/first.rc"
check "nothing went to the printer from a module whose saver is off" [ ! -e "$printed" ]

saver '\002\000\000\000'  # 2 seconds
lines_printed() { [ -e "$printed" ] && tr -cd '\n' < "$printed" | wc -c || echo 0; }
until_printed() {  # until_printed N: at least N lines reached the printer; 30 seconds at most
  local deadline=$((SECONDS + 30))
  while ((SECONDS < deadline)); do
    [ "$(lines_printed)" -ge "$1" ] && return 0
    sleep 0.1
  done
  return 1
}
check "the second module starts" start_brolaj second "$suite"
check "its saver prints the queue in the background: $(screen)" until_printed 7
keys M-x
check "the second module quits in the middle" wait_file "$work/second.rc"
stored=$(count)
kept_count() { [ "${stored:-0}" -gt 0 ] && [ "$((stored + 1))" = "$(lines_printed)" ]; }
check "the first record keeps the lines printed ($stored of $(lines_printed) with the reset code)" kept_count
check "the claim on the printer is let go" [ ! -e "$suite/Print.mng/Busy.dat" ]

check "a third module starts" start_brolaj third "$suite"
queue_done() {
  local deadline=$((SECONDS + 90))
  while ((SECONDS < deadline)); do
    [ ! -e "$queue" ] && [ ! -e "$suite/Print.mng/$job" ] && return 0
    sleep 0.2
  done
  return 1
}
check "it resumes the job and finishes it" queue_done
check "the printer got the job exactly once: the reset code, then every line of it" \
  cmp -s "$printed" <(printf '\033@\r\n'; cat "$work/job.copy")
keys Down
sleep 0.5
keys M-x
check "the third module ends" wait_file "$work/third.rc"
check "nothing is left in Print.mng but the lock: $(ls "$suite/Print.mng")" [ "$(ls "$suite/Print.mng")" = Queue.lck ]

echo "queue_stations_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
