#!/usr/bin/env bash
# print_e2e.sh BROLAJ BROLAJ_SUITE: the print dialog of the balance in a real terminal. On a
# demo suite, "Balanta brolaj" > "Print" writes the printer form of the chosen set to
# Balanta.txt and opens the print dialog on it, its preview showing the file without printer
# codes; the range and the copies are changed in place, and Esc closes it without printing
# (no printer is reached by this test). Exit 77 (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: print_e2e.sh BROLAJ BROLAJ_SUITE}
suite_tool=${2:?usage: print_e2e.sh BROLAJ BROLAJ_SUITE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
source "$(dirname "$0")/tmux_session.sh"

suite=$work/suite
make_demo_suite "$suite"

if ! start_brolaj print "$suite"; then
  echo "the desktop did not show: $(cat "$work/print.err") $(screen)"
  exit 1
fi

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
check "the print dialog opens on Balanta.txt: $(screen)" wait_for "Print:Balanta.txt"
check "the printer form was written" grep -qa "pag\.1/" "$suite/F0/Balanta.txt"
check "the preview shows its firm line: $(screen)" wait_for "FIRMA NECONFIGURATA"
check "all pages are offered first" wait_for "(•) Tot"
check "the last page starts at 255" wait_for "la pag  255"
keys M-p Down
check "Partial is chosen: $(screen)" wait_for "(•) Partial"
keys M-e
type_text "3"
check "three copies typed: $(screen)" wait_for "Exemplare  3"
escape
check "Esc closes the dialog: $(screen)" wait_gone "Print:Balanta.txt"
check "nothing was asked about a printer" wait_gone "Imprimanta"

keys M-x
if wait_file "$work/print.rc"; then
  check "exit status $(cat "$work/print.rc")" [ "$(cat "$work/print.rc")" = 0 ]
else
  fail "brolaj did not end"
fi

echo "print_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
