#!/usr/bin/env bash
# balance_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE: the consolidated balance in a real
# terminal. On a demo suite, "Balanta brolaj" > "Display" opens the set chooser, the demo's set
# is chosen, the balance type box is answered with the analytic balance, and the Balanta.txt
# written in F0 is the very file that brolaj-balance writes on the same suite root. Exit 77
# (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: balance_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
suite_tool=${2:?usage: balance_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
balance_tool=${3:?usage: balance_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
balance_tool=$(realpath "$balance_tool")
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: skipped"
  exit 77
fi

source "$(dirname "$0")/tmux_session.sh"

keys() { tm send-keys -t "$session" "$@"; }
type_text() { tm send-keys -t "$session" -l "$1"; }

suite=$work/suite
if ! "$suite_tool" demo "$suite" >"$work/demo.log" 2>&1; then
  echo "brolaj-suite demo failed: $(cat "$work/demo.log")"
  exit 1
fi

session=balance
tm new-session -d -s "$session" -x 80 -y 25 \
  "cd '$suite'; LANG=C.UTF-8 '$brolaj' 2> '$work/err'; echo \$? > '$work/rc'; exec sleep 600"
if ! wait_for "AltX PRAVON"; then
  echo "the desktop did not show: $(cat "$work/err") $(screen)"
  exit 1
fi

keys M-d
check "the DATE BROLAJ menu opens" wait_for "Balanta brolaj"
keys Down Down Enter
check "the balance submenu opens: $(screen)" wait_for "Display"
keys d
check "the set chooser opens" wait_for "Alegere brolare"
type_text "GRUP.BRL"
keys Enter
check "the balance type is asked: $(screen)" wait_for "Tip balanta"
check "the analytic balance is offered" wait_for "Analitica"
keys Enter
# It appears whole: the report is renamed into place once written.
check "Balanta.txt is written" wait_file "$suite/F0/Balanta.txt"
keys M-x
if wait_file "$work/rc"; then
  check "exit status $(cat "$work/rc")" [ "$(cat "$work/rc")" = 0 ]
else
  fail "brolaj did not end"
fi

# The screen form holds no date or time, so the two files compare byte for byte.
(cd "$suite" && "$balance_tool" --output "$work/expected.txt" F0/GRUP.BRL) 2>"$work/balance.err"
check "brolaj-balance writes without a message: $(cat "$work/balance.err")" [ ! -s "$work/balance.err" ]
check "the module wrote what brolaj-balance writes" cmp -s "$suite/F0/Balanta.txt" "$work/expected.txt"
check "the report ends the table with the general total" grep -qF " TOTAL GENERAL" "$work/expected.txt"

echo "balance_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
