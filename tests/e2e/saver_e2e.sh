#!/usr/bin/env bash
# saver_e2e.sh BROLAJ BROLAJ_SUITE: the screen saver and the background printer in a real
# terminal. On a demo suite whose "PrnManag.dat" turns the queue on and whose printer is a
# file in the test's own directory, another station has queued a job; the module is started
# with a saver delay of 3 seconds. After the idle delay the screen slides while the job is
# printed to the file, and a key brings the desktop back exactly as it was, every cell with
# its colours (the clock's own cells aside, which tick). Exit 77 (skipped) only when tmux is
# missing.
set -u

brolaj=${1:?usage: saver_e2e.sh BROLAJ BROLAJ_SUITE}
suite_tool=${2:?usage: saver_e2e.sh BROLAJ BROLAJ_SUITE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
source "$(dirname "$0")/tmux_session.sh"

suite=$work/suite
make_demo_suite "$suite"
printed=$work/printed.prn
printf '\001\000\000\005' > "$suite/PrnManag.dat"  # on, printing, looked at every second, 5 lines a step
printf '%s\n' "$printed" | "$suite_tool" port-write "$suite" || exit 1
{ printf '\003\000\000\000'; head -c 256 /dev/zero; } > "$suite/F0/ScrSaver.dat"
job_lines=$(for n in $(seq 1 12); do echo "Linia $n a lucrarii"; done)
printf '%s\n' "$job_lines" | "$suite_tool" job-write "$suite" > "$work/job.name" || exit 1

# The screen cell by cell: rows 2 to 24 with their colours, and the menu bar and the status
# line without the clock and the memory figure, which change by themselves.
cells() {
  tm capture-pane -p -e -N -t "$session" | sed -n '2,24p'
  tm capture-pane -p -N -t "$session" | sed -n '1p;25p' | cut -c1-70
}

if ! start_brolaj saver "$suite"; then
  echo "the desktop did not show: $(cat "$work/saver.err") $(screen)"
  exit 1
fi
sleep 1
cells > "$work/desktop.cells"
# Blank cells below the menu bar: a slide always leaves one tile's worth (32) blank, part of
# it maybe over the few blanks the desktop has of its own.
blanks() { tm capture-pane -p -N -t "$session" | sed -n '2,24p' | tr -cd ' ' | wc -c; }
desktop_blanks=$(blanks)
slid() { [ "$(blanks)" -ge $((desktop_blanks + 24)) ]; }
wait_slid() {
  local deadline=$((SECONDS + 15))
  while ((SECONDS < deadline)); do
    slid && return 0
    sleep 0.1
  done
  return 1
}
unslid() { ! slid; }
check "the desktop has no blank tile before the delay: $(screen)" unslid
check "after the idle delay the tiles slide: $(screen)" wait_slid

expected=$(printf '\033@\r\n'; printf '%s\n' "$job_lines" | sed 's/$/\r/')
printed_whole() {
  local deadline=$((SECONDS + 15))
  while ((SECONDS < deadline)); do
    [ -e "$printed" ] && [ "$(cat "$printed")" = "$expected" ] && [ ! -e "$suite/Print.mng/Queue.dat" ] && return 0
    sleep 0.1
  done
  return 1
}
check "the queued job is printed to the file meanwhile: $(od -c "$printed" 2>/dev/null | head -5)" printed_whole
check "the job file is gone" [ -z "$(ls "$suite/Print.mng" | grep -i '^p[0-9]')" ]
check "the saver still runs: $(screen)" slid

keys Down
restored() {
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    cells > "$work/now.cells"
    cmp -s "$work/desktop.cells" "$work/now.cells" && return 0
    sleep 0.1
  done
  return 1
}
check "a key brings the desktop back cell for cell" restored

keys M-x
if wait_file "$work/saver.rc"; then
  check "exit status $(cat "$work/saver.rc")" [ "$(cat "$work/saver.rc")" = 0 ]
else
  fail "brolaj did not end"
fi
check "no claim on the printer is left" [ ! -e "$suite/Print.mng/Busy.dat" ]
check "nothing on standard error: $(cat "$work/saver.err")" [ ! -s "$work/saver.err" ]

echo "saver_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
