#!/usr/bin/env bash
# balance_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE: the consolidated balance in a real
# terminal. On a demo suite, "Balanta brolaj" > "Display" opens the set chooser, the demo's set
# is chosen, the balance type box is answered with the analytic balance, and the Balanta.txt
# written in F0 is the very file that brolaj-balance writes on the same suite root. The report
# window shows it with the header rows kept on top after PgDn and the account column kept at
# the left when scrolled right. The name column switched off in "Configurare" is gone from the
# next balance, in the file and on the screen. Exit 77 (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: balance_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
suite_tool=${2:?usage: balance_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
balance_tool=${3:?usage: balance_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
balance_tool=$(realpath "$balance_tool")
source "$(dirname "$0")/tmux_session.sh"


suite=$work/suite
make_demo_suite "$suite"

row() { screen | sed -n "$(($1 + 1))p"; }  # screen row N (0-based)
# wait_row N REGEX: until screen row N matches REGEX (extended).
wait_row() {
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    row "$1" | grep -qE -- "$2" && return 0
    sleep 0.05
  done
  return 1
}
# balance_menu: the balance submenu of the DATE BROLAJ menu opened.
balance_menu() {
  keys M-d
  check "the DATE BROLAJ menu opens" wait_for "Balanta brolaj"
  keys Down Down Enter
  check "the balance submenu opens: $(screen)" wait_for "│ Configurare │"
}
# display_balance: "Display", the demo's set chosen and the analytic balance asked for; the
# previous Balanta.txt is removed first so that the new one is waited for.
display_balance() {
  rm -f "$suite/F0/Balanta.txt"
  balance_menu
  keys d
  check "the set chooser opens" wait_for "Alegere brolare"
  type_text "GRUP.BRL"
  keys Enter
  check "the balance type is asked: $(screen)" wait_for "Tip balanta"
  check "the analytic balance is offered" wait_for "Analitica"
  keys Enter
  # It appears whole: the report is renamed into place once written.
  check "Balanta.txt is written" wait_file "$suite/F0/Balanta.txt"
}

# same_balance A B: the two files are byte for byte the same but for the hour and minute of
# their page lines ("** pag.2/20.12.2026/11:17"), which the two programs may write a minute apart.
same_balance() {
  cmp -s <(LC_ALL=C sed -E 's#(pag\.[0-9]+/[0-9.]+/)[0-9]{2}:[0-9]{2}#\1hh:mm#' "$1") \
    <(LC_ALL=C sed -E 's#(pag\.[0-9]+/[0-9.]+/)[0-9]{2}:[0-9]{2}#\1hh:mm#' "$2")
}

(cd "$suite" && echo "$brolaj_password" | "$balance_tool" --password-file - --output "$work/expected.txt" F0/GRUP.BRL) \
  2>"$work/tool.err"

if ! start_brolaj balance "$suite"; then
  echo "the desktop did not show: $(cat "$work/balance.err") $(screen)"
  exit 1
fi

display_balance
cp "$suite/F0/Balanta.txt" "$work/first.txt"
# The window's pane starts on row 2: the two header lines and the rule under them stay there.
check "the balance in the report window: $(screen)" wait_row 2 '^.│Simbol +│Denumirea contului +│Sold initial'
check "its second header line: $(row 3)" wait_row 3 '^.│cont +│ +│debitor'
check "its first account: $(row 5)" wait_row 5 '^.│1012 +│Capital subscris'
keys NPage
check "after PgDn the first account is off the page: $(screen)" wait_gone "│Capital subscris"
check "after PgDn the header is still on top: $(row 2)" wait_row 2 '^.│Simbol +│'
check "and its second line: $(row 3)" wait_row 3 '^.│cont +│'
# The first scrolled row is an account's or the rule under one.
acc=5
row 5 | grep -qE '^.│[0-9]' || acc=6
check "an account on the first scrolled rows: $(row $acc)" wait_row $acc '^.│[0-9]+ +│[A-Za-z]'
account=$(row $acc | grep -oE "^.│[0-9]+ +│")
keys Right Right Right Right Right C-Right
check "a few steps right leave the name column's start: $(row 2)" wait_row 2 '^.│Simbol +│[^D]'
keys End
check "at the right end the last column shows: $(row 2)" wait_row 2 '^.│Simbol +│.*│Sold final +│'
check "the header's first column stays at the left: $(row 3)" wait_row 3 '^.│cont +│.*│creditor +│'
check "the account stays at the left of its row: $(row $acc) / $account" wait_row $acc "^${account}.*│"
check "the name column is scrolled away: $(screen)" wait_gone "Denumirea contului"
keys Home

# The account name column switched off in "Configurare" is gone from the next balance.
balance_menu
keys c
check "Configurare opens the characteristics dialog: $(screen)" wait_for "Caracteristici lista:Bala"
keys M-o
check "Coloane opens the column dialog: $(screen)" wait_for "Configurare tabel:Bala"
keys M-u
check "Urmat goes to the name column" wait_for "Cap 1  │Denumirea contului"
keys M-a Down
check "the column is switched off: $(screen)" wait_for "(•)  Nu"
keys Enter
check "OK tells the width of the printed columns: $(screen)" wait_for "<196>"
keys Enter
check "the column dialog closes" wait_gone "Configurare tabel"
escape
check "Esc closes the characteristics dialog" wait_gone "Caracteristici lista"

# What brolaj-balance writes on the same suite root, now with the column off.
(cd "$suite" && echo "$brolaj_password" | "$balance_tool" --password-file - --output "$work/expected2.txt" F0/GRUP.BRL) \
  2>"$work/tool2.err"
display_balance
check "the new balance is what brolaj-balance writes: $(cat "$work/tool2.err")" \
  same_balance "$suite/F0/Balanta.txt" "$work/expected2.txt"
check "the new balance leaves the name column out" [ -z "$(grep -F "Denumirea contului" "$suite/F0/Balanta.txt")" ]
check "and keeps the accounts" grep -qF "1012" "$suite/F0/Balanta.txt"
check "the new window shows it without the name: $(row 2)" wait_row 2 '^.│Simbol +│Sold initial +│Sold initial'
check "the name is gone from the screen: $(screen)" wait_gone "Denumirea contului"
check "its first account beside the first amount: $(row 5)" wait_row 5 '^.│1012 +│ +0\.00│ +650000\.00'

keys M-x
if wait_file "$work/balance.rc"; then
  check "exit status $(cat "$work/balance.rc")" [ "$(cat "$work/balance.rc")" = 0 ]
else
  fail "brolaj did not end"
fi

check "brolaj-balance writes without a message: $(cat "$work/tool.err")" [ ! -s "$work/tool.err" ]
check "the module wrote what brolaj-balance writes" same_balance "$work/first.txt" "$work/expected.txt"
check "the report ends the table with the general total" grep -qF " TOTAL GENERAL" "$work/expected.txt"

echo "balance_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
