#!/usr/bin/env bash
# contributions_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE: where the consolidated figures come
# from, in a real terminal. On a demo suite whose third firm has another chart (its 5311 made
# 5312 and its 4111.2 made 4111.3 through balance-dump and balance-write), "Display" of the
# balance shows the two chart messages, then the report with "Sume neincluse" beside it,
# listing the two accounts once with the firm's total. A double click on an account of the
# report opens its contributions, whose figures are those that brolaj-balance --contributions
# prints and whose sum is the report's line; Enter on a class total opens that total's.
# Exit 77 (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: contributions_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
suite_tool=${2:?usage: contributions_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
balance_tool=${3:?usage: contributions_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
balance_tool=$(realpath "$balance_tool")
source "$(dirname "$0")/tmux_session.sh"

suite=$work/suite
make_demo_suite "$suite"
firm3=$suite/FIRMA3/CSimplu.dat
"$suite_tool" balance-dump "$firm3" | sed -E 's/^5311\t/5312\t/; s/^4111\.2\t/4111.3\t/' >"$work/firm3.txt"
if ! "$suite_tool" balance-write "$firm3" <"$work/firm3.txt" || ! grep -q '^5312' "$work/firm3.txt"; then
  echo "the chart difference could not be made"
  exit 1
fi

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
# Mouse reports in the SGR form the module asks for; X and Y count from 0.
double_click() {
  local p=$'\e[<0;'"$(($1 + 1));$(($2 + 1))"
  type_text "${p}M${p}m${p}M${p}m"
}
# The firm, name and first two amounts of each row of a contributions table on standard input.
first_cells() { grep -oE '│(\.\.\\FIRMA[0-9]|TOTAL) *│[^│]*│[^│]*│[^│]*│' | tr -d ' '; }
# The twelve amounts of a table line (on standard input, UTF-8), from the third cell on.
amounts() { sed 's/║/│/g' | awk -F'│' '{ s = ""; for (i = 4; i <= 15; ++i) { gsub(/ /, "", $i); s = s " " $i } print s }'; }

(cd "$suite" && echo "$brolaj_password" | "$balance_tool" --password-file - --contributions 1061 F0/GRUP.BRL) >"$work/c1061.txt" 2>"$work/tool.err"
(cd "$suite" && echo "$brolaj_password" | "$balance_tool" --password-file - --left-out "$work/left.txt" --output "$work/report.txt" F0/GRUP.BRL) 2>>"$work/tool.err"

if ! start_brolaj contributions "$suite"; then
  echo "the desktop did not show: $(cat "$work/contributions.err") $(screen)"
  exit 1
fi

keys M-d
check "the DATE BROLAJ menu opens" wait_for "Balanta brolaj"
keys Down Down Enter
check "the balance submenu opens" wait_for "│ Configurare │"
keys d
check "the set chooser opens" wait_for "Alegere brolare"
type_text "GRUP.BRL"
keys Enter
check "the balance type is asked" wait_for "Tip balanta"
keys Enter
check "the first chart message: $(screen)" wait_for "Vezi:4111.3"
keys Enter
check "the second chart message: $(screen)" wait_for 'Vezi:..\FIRMA3(5312)'
keys Enter
check "the left-out window opens: $(screen)" wait_for "Sume neincluse ─"
check "the report beside it" wait_for "Balanta.txt"
check "it lists 4111.3: $(screen)" wait_for "│..\\FIRMA3      │4111.3│inclus in 4111│"
check "and 5312" wait_for "│..\\FIRMA3      │5312  │              │"
check "then the firm's total" wait_for "│TOTAL ..\\FIRMA3│      │              │"
check "each once" [ "$(screen | grep -c '5312')" = 1 ]
check "brolaj-balance --left-out lists the same" \
  [ "$(iconv -f CP437 -t UTF-8 "$work/left.txt" | grep -c 'FIRMA3')" = 3 ]

# The report at the right: its pane starts at column 41, row 2; Balanta.txt's line 5 (1061)
# is on row 7.
check "1061 on row 7: $(row 7)" wait_row 7 '^.{41}│1061 '
double_click 43 7
check "a double click opens the contributions of 1061: $(screen)" wait_for "Contributii: 1061 Rezerve legale"
check "they show F1's part, with its name" wait_for "│..\\FIRMA1│ALFA COMERT SRL  │"
shown=$(screen | first_cells)
printed=$(iconv -f CP437 -t UTF-8 "$work/c1061.txt" | first_cells)
check "the window shows what brolaj-balance --contributions prints: $shown / $printed" \
  [ -n "$shown" -a "$shown" = "$printed" -a "$(echo "$shown" | wc -l)" = 4 ]
line=$(iconv -f CP437 -t UTF-8 "$work/report.txt" | grep -E '^│1061 ' | amounts)
sum=$(iconv -f CP437 -t UTF-8 "$work/c1061.txt" | grep -E '^│TOTAL ' | amounts)
check "the sum of the firms' parts is the report's line: $sum / $line" [ -n "$line" -a "$sum" = "$line" ]
keys M-F3
check "Alt-F3 closes it" wait_gone "Contributii: 1061"

# Down eight lines: line 13, TOTAL CLASA 1, is under the marked row (pane row 5, line 5 + 8).
keys Down Down Down Down Down Down Down Down
check "the class total under the marked row: $(row 7)" wait_row 7 '^.{41}│TOTAL  CLASA 1'
keys Enter
check "Enter opens the class total's contributions: $(screen)" wait_for "Contributii: TOTAL CLASA 1"
check "its sum is the report's class total" wait_for "│TOTAL    │                 │        0.00│  1474601.87│"

keys M-x
if wait_file "$work/contributions.rc"; then
  check "exit status $(cat "$work/contributions.rc")" [ "$(cat "$work/contributions.rc")" = 0 ]
else
  fail "brolaj did not end"
fi

echo "contributions_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
