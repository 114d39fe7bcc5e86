#!/usr/bin/env bash
# shared_inputs_e2e.sh BROLAJ BROLAJ_SUITE: the module on a shared suite root that someone
# else may have spoiled, in a real terminal. On a demo suite with a FIFO in place of the
# printer set-up, the module starts; with a FIFO in place of a firm's balance, the balance
# says once that it cannot load that file, blames no other firm, and the module still ends on
# Alt-X; with a firm at the same month of another year, the balance is made and an
# information box names the firms' years. Exit 77 (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: shared_inputs_e2e.sh BROLAJ BROLAJ_SUITE}
suite_tool=${2:?usage: shared_inputs_e2e.sh BROLAJ BROLAJ_SUITE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
source "$(dirname "$0")/tmux_session.sh"

suite=$work/suite
make_demo_suite "$suite"

not() { ! "$@"; }
# display_balance: "Balanta brolaj" > "Display" on the demo's set, the analytic balance.
display_balance() {
  keys M-d
  check "the DATE BROLAJ menu opens" wait_for "Balanta brolaj"
  keys Down Down Enter
  check "the balance submenu opens: $(screen)" wait_for "│ Configurare │"
  keys d
  check "the set chooser opens" wait_for "Alegere brolare"
  type_text "GRUP.BRL"
  keys Enter
  check "the balance type is asked: $(screen)" wait_for "Tip balanta"
  keys Enter
}
# quit: Alt-X ends the module with status 0.
quit() {
  keys M-x
  if wait_file "$work/$session.rc"; then
    check "exit status $(cat "$work/$session.rc")" [ "$(cat "$work/$session.rc")" = 0 ]
  else
    fail "brolaj did not end on Alt-X: $(screen)"
  fi
  tm kill-session -t "$session"
}

# --- FIFOs nobody writes to, in place of a start-up file and of a firm's balance
rm "$suite/Printer.Dat" "$suite/FIRMA3/CSimplu.dat"
mkfifo "$suite/Printer.Dat" "$suite/FIRMA3/CSimplu.dat"
if ! start_brolaj fifo "$suite"; then
  fail "the desktop does not show with a FIFO for Printer.Dat: $(screen) $(cat "$work/fifo.err" 2>/dev/null)"
  echo "shared_inputs_e2e: $passed passed, $failed failed"
  exit 1
fi
display_balance
check "the balance that cannot be read is named: $(screen)" wait_for 'Nu pot incarca date din'
check "the file is firm 3's: $(screen)" wait_for '..\FIRMA3\CSimplu.dat'
keys Enter
check "the box closes" wait_gone 'Nu pot incarca date din'
# Keys are taken in order: the menu opens only once the command has shown all its boxes.
keys M-d
check "the command is over, no other box is up: $(screen)" wait_for "Balanta brolaj"
check "no firm's chart was blamed" not grep -qF 'Planul de conturi' <<<"$(screen)"
escape
quit
rm "$suite/Printer.Dat" "$suite/FIRMA3/CSimplu.dat"
"$suite_tool" balance-dump "$suite/FIRMA1/CSimplu.dat" | "$suite_tool" balance-write "$suite/FIRMA3/CSimplu.dat"

# --- firm 3 at the same month of the year before
month=$(od -An -tu1 -N1 "$suite/FIRMA1/Luna&an.Dat" | tr -d ' ')
year=$(od -An -tu2 -j1 -N2 "$suite/FIRMA1/Luna&an.Dat" | tr -d ' ')
"$suite_tool" firm-state "$suite/FIRMA3" --period "$month.$((year - 1))" >/dev/null
start_brolaj years "$suite" || fail "the desktop does not show: $(screen)"
rm -f "$suite/F0/Balanta.txt"
display_balance
check "the years are told: $(screen)" wait_for 'Aceeasi luna, dar alt an decat la'
check "firm 1's year: $(screen)" wait_for "..\\FIRMA1 ($year):"
check "firm 3's year: $(screen)" wait_for "..\\FIRMA3 ($((year - 1)))..."
keys Enter
check "the balance is made all the same" wait_file "$suite/F0/Balanta.txt"
check "and ends with its general total" grep -qF " TOTAL GENERAL" "$suite/F0/Balanta.txt"
quit

echo "shared_inputs_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
