#!/usr/bin/env bash
# startup_files_e2e.sh BROLAJ BROLAJ_SUITE: a start in a new firm directory, in tmux. A suite
# root whose F0 holds only its period; brolaj starts there and makes the accounting
# constants, the automatic accounts and the register of warehouses with "DEPOZIT CENTRAL",
# which the indicator shows; Alt-X writes the session settings. Exit 77 (skipped) only when
# tmux is missing.
set -u

brolaj=${1:?usage: startup_files_e2e.sh BROLAJ BROLAJ_SUITE}
suite_tool=${2:?usage: startup_files_e2e.sh BROLAJ BROLAJ_SUITE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
source "$(dirname "$0")/tmux_session.sh"

hex() { od -An -tx1 -v "$1" | tr -d ' \n'; }
size() { stat -c %s "$1" 2>/dev/null || echo none; }

suite=$work/new
data=$suite/F0
mkdir -p "$data"
"$suite_tool" firm-state "$data" --period 3.2026 >/dev/null

if ! start_brolaj fresh "$suite"; then
  fail "the desktop does not show: $(screen) $(cat "$work/fresh.err" 2>/dev/null)"
  echo "startup_files_e2e: $passed passed, $failed failed"
  exit 1
fi
check "the indicator shows the central warehouse: $(screen | sed -n 24p)" wait_for "►Mar.2026◄ DEPOZIT CENTRAL▐"
# Sizes by hand: a collection of 8 bytes and 186 a constant; 40 records of 42 bytes; one
# warehouse of 251 bytes and its index of two entries of 10 bytes.
for pair in ConstIO.dat:1868 ConstFur.dat:194 ConstCli.dat:194 ConstBnk.dat:1496 ConstAvD.dat:194 \
  ConstMF.dat:194 AutoCont.dat:1680 Gestiuni.dat:251 Gestiuni.ndx:20; do
  name=${pair%%:*}
  check "$name made at start ($(size "$data/$name") bytes)" [ "$(size "$data/$name")" = "${pair#*:}" ]
done
check "Gestiuni.dat holds warehouse 1: $(hex "$data/Gestiuni.dat" | head -c 36)" \
  [ "$(hex "$data/Gestiuni.dat")" = "01000f$(printf 'DEPOZIT CENTRAL' | od -An -tx1 | tr -d ' \n')$(printf '00%.0s' $(seq 233))" ]
# The header (code 0, no entry deleted, the in-use mark cleared) and warehouse 1 at record 0.
check "Gestiuni.ndx closed: $(hex "$data/Gestiuni.ndx")" \
  [ "$(hex "$data/Gestiuni.ndx")" = 50c30200000000000000""50c30200010000000000 ]
check "no session settings before the exit" [ ! -e "$data/ScrSaver.dat" ]

keys M-x
if wait_file "$work/fresh.rc"; then
  check "exit status $(cat "$work/fresh.rc")" [ "$(cat "$work/fresh.rc")" = 0 ]
else
  fail "brolaj did not end: $(screen)"
fi
check "ScrSaver.dat: the registration's delay of 32767 seconds, an empty clipboard" \
  [ "$(hex "$data/ScrSaver.dat")" = "ff7f0000$(printf '00%.0s' $(seq 256))" ]
check "GestCure.dat holds warehouse 1" [ "$(hex "$data/GestCure.dat")" = 0100 ]
check "no temporary file left: $(ls "$data")" [ -z "$(ls "$data" | grep -F '.~')" ]

echo "startup_files_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
