#!/usr/bin/env bash
# export_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE: the export of the balance window in a real
# terminal. On a demo suite the balance is displayed, Alt-E (shown on the status line) opens
# the export dialog, csv is chosen and a file name typed; the file written is the very csv that
# `brolaj-balance --format csv` writes, and Python's csv module reads it back with the general
# total of Balanta.txt, and its dotted keys tell analytic 428.1 from account 4281. A name in a
# missing directory is refused first, and nothing is left there. A text file shown with
# "Display alte texte" has no figures: its status line offers no export, and Alt-E does
# nothing there. Exit 77 (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: export_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
suite_tool=${2:?usage: export_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
balance_tool=${3:?usage: export_e2e.sh BROLAJ BROLAJ_SUITE BROLAJ_BALANCE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
balance_tool=$(realpath "$balance_tool")
source "$(dirname "$0")/tmux_session.sh"

suite=$work/suite
make_demo_suite "$suite"
printf 'Alte texte\r\n' >"$suite/F0/alte.txt"
(cd "$suite" && echo "$brolaj_password" | "$balance_tool" --password-file - --format csv --output "$work/expected.csv" F0/GRUP.BRL) 2>"$work/tool.err"

if ! start_brolaj export "$suite"; then
  echo "the desktop did not show: $(cat "$work/export.err") $(screen)"
  exit 1
fi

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
check "the balance window shows: $(screen)" wait_for "│Simbol"
check "its status line offers the export: $(screen | tail -1)" wait_for "AltE Export"

keys M-e
check "Alt-E opens the export dialog: $(screen)" wait_for "Export balanta"
check "the workbook is offered first" wait_for "Balanta.xlsx"
keys Down
check "csv takes its extension: $(screen)" wait_for "Balanta.csv"
keys M-n
type_text "lipsa/grup.csv"
keys Enter
check "a missing directory is refused: $(screen)" wait_for "Nu gasesc directorul"
keys Enter
check "the dialog is back: $(screen)" wait_for "Export balanta"
keys M-n
type_text "grup.csv"
keys Enter
check "the export is said: $(screen)" wait_for "s-a exportat"
keys Enter
check "the message closes" wait_gone "s-a exportat"

keys M-d
check "the DATE BROLAJ menu opens again" wait_for "Display alte texte"
sleep 0.3
keys d
check "the chooser for a text file opens: $(screen)" wait_for "Fisier la DISPLAY"
type_text "alte.txt"
keys Enter
check "the text file shows: $(screen)" wait_for "║Alte texte"
no_export_key() { screen | tail -1 | grep -q "AltF3 Close" && ! screen | tail -1 | grep -qF "Export"; }
check "its status line offers no export: $(screen | tail -1)" no_export_key
keys M-e
no_dialog() { ! wait_for "Export balanta" 1; }
check "Alt-E does nothing there: $(screen)" no_dialog

keys M-x
if wait_file "$work/export.rc"; then
  check "exit status $(cat "$work/export.rc")" [ "$(cat "$work/export.rc")" = 0 ]
else
  fail "brolaj did not end"
fi

check "brolaj-balance exports without a message: $(cat "$work/tool.err")" [ ! -s "$work/tool.err" ]
check "the window's export is what brolaj-balance exports" cmp -s "$suite/F0/grup.csv" "$work/expected.csv"
check "nothing was made for the refused name" [ ! -e "$suite/F0/lipsa" ]
# The general total of the text report, as Python's csv module reads the exported one.
total=$(iconv -f CP437 -t UTF-8 "$suite/F0/Balanta.txt" | tr -d "\r" | grep -F "│ TOTAL GENERAL" |
  sed -E 's/[│║]/ /g' | awk '{ for (i = 3; i <= NF; i++) printf "%s%s", $i, (i < NF ? "," : "") }')
read_total=$(python3 -c '
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    rows = list(csv.reader(f))
print(",".join(next(r for r in rows if r[0] == "general_total")[4:-2]))' "$suite/F0/grup.csv")
same_total() { [ -n "$total" ] && [ "$read_total" = "$total" ]; }
check "the csv's general total is the text's: $read_total / $total" same_total
# The dotted key after the figures: the text runs analytic 1 of 428 together as "4281".
dotted=$(python3 -c '
import csv, sys
with open(sys.argv[1], newline="", encoding="utf-8-sig") as f:
    rows = list(csv.reader(f))
print(";".join(r[-2] for r in rows if r[2] == "4281"))' "$suite/F0/grup.csv")
check "the line shown as 4281 is 428.1: $dotted" [ "$dotted" = "428.1" ]

echo "export_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
