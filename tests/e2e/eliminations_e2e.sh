#!/usr/bin/env bash
# eliminations_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE: the eliminations in a real terminal.
# On the demo suite (its firms owe each other on 4511, its set has GRUP.ELM), "Eliminari" in
# the balance submenu shows the worksheet with the reconciliation list beside it; Enter on a
# worksheet line opens its contributions; Alt-E exports the worksheet as brolaj-balance
# --eliminations exports it; Balanta.txt is not written. Exit 77 (skipped) only when tmux is
# missing.
set -u

brolaj=${1:?usage: eliminations_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
suite_tool=${2:?usage: eliminations_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
balance_tool=${3:?usage: eliminations_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
balance_tool=$(realpath "$balance_tool")
source "$(dirname "$0")/tmux_session.sh"

suite=$work/suite
make_demo_suite "$suite"
(cd "$suite" && echo "$brolaj_password" | "$balance_tool" --password-file - --eliminations --format csv \
  --output "$work/expected.csv" F0/GRUP.BRL) 2>"$work/tool.err"
tool_status=$?

if ! start_brolaj eliminations "$suite"; then
  echo "the desktop did not show: $(cat "$work/eliminations.err") $(screen)"
  exit 1
fi

keys M-d
check "the DATE BROLAJ menu opens" wait_for "Balanta brolaj"
keys Down Down Enter
check "the balance submenu opens: $(screen)" wait_for "│ Eliminari   │"
keys e
check "the set chooser opens" wait_for "Alegere brolare"
type_text "GRUP.BRL"
keys Enter
check "what the worksheet shows is asked: $(screen)" wait_for "Foaie de consolidare"
keys Enter
check "the worksheet opens: $(screen)" wait_for "Elimin.txt"
check "the reconciliation list beside it" wait_for "Reconcilierea decontaril"
check "the worksheet shows FIRMA2's analytic: $(screen)" wait_for "│ 4511.2       │FIRMA2"
check "the list shows the pair that is 0.50 short" wait_for "│..\\FIRMA1 > ..\\FIRMA3      │"
keys Enter
check "Enter opens the contributions of the marked line: $(screen)" wait_for "Contributii: 4511.1 FIRMA1"
keys M-F3
check "Alt-F3 closes them" wait_gone "Contributii: 4511.1"

keys M-e
check "Alt-E opens the export dialog: $(screen)" wait_for "Export foaie de consolidare"
keys Down
keys M-n
type_text "elim.csv"
keys Enter
check "the export is said: $(screen)" wait_for "s-a exportat"
keys Enter
check "the message closes" wait_gone "s-a exportat"

keys M-x
if wait_file "$work/eliminations.rc"; then
  check "exit status $(cat "$work/eliminations.rc")" [ "$(cat "$work/eliminations.rc")" = 0 ]
else
  fail "brolaj did not end"
fi

check "brolaj-balance --eliminations exits 3 for the difference: $tool_status $(cat "$work/tool.err")" \
  [ "$tool_status" = 3 ]
check "the window's export is what brolaj-balance exports" cmp -s "$suite/F0/elim.csv" "$work/expected.csv"
check "Elimin.txt was written" [ -s "$suite/F0/Elimin.txt" ]
check "Balanta.txt was not" [ ! -e "$suite/F0/Balanta.txt" ]

echo "eliminations_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
