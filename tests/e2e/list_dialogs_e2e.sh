#!/usr/bin/env bash
# list_dialogs_e2e.sh BROLAJ BROLAJ_SUITE: the list settings dialogs in a real terminal. On a
# demo suite given the list "Bala" by brolaj-suite list-write, "Configurare" from the menus
# opens the characteristics dialog, its "Coloane" button the column dialog; the second column
# is switched off, "OK" tells the new table width, and list-dump then shows the column off and
# everything else as it was. Exit 77 (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: list_dialogs_e2e.sh BROLAJ BROLAJ_SUITE}
suite_tool=${2:?usage: list_dialogs_e2e.sh BROLAJ BROLAJ_SUITE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
source "$(dirname "$0")/tmux_session.sh"


suite=$work/suite
make_demo_suite "$suite"
cat >"$work/bala.txt" <<'TEXT'
con Condensed=0 LinesPerInch=0 Orientation=1 DecimalCount=2 Offset=0 Title="BALANTA"
sig Text="Director,"
col DataType="s" Width=12 TotalKind=2 Active=0 Header1="Cont" Header2="" Header3="" Header4="" Header5="" Filter=""
col DataType="e" Width=15 TotalKind=1 Active=0 Header1="Sold initial" Header2="" Header3="" Header4="" Header5="" Filter=""
col DataType="e" Width=15 TotalKind=1 Active=0 Header1="Sold final" Header2="" Header3="" Header4="" Header5="" Filter=""
TEXT
if ! "$suite_tool" list-write "$suite" Bala <"$work/bala.txt" 2>"$work/list.log"; then
  echo "brolaj-suite list-write failed: $(cat "$work/list.log")"
  exit 1
fi
session=setup
check "list-dump gives back what list-write took" cmp -s <("$suite_tool" list-dump "$suite" Bala) "$work/bala.txt"

if ! start_brolaj columns "$suite"; then
  echo "the desktop did not show: $(cat "$work/columns.err") $(screen)"
  exit 1
fi
keys M-d
check "the DATE BROLAJ menu opens" wait_for "Balanta brolaj"
keys Down Down Enter
check "the balance submenu opens" wait_for "│ Configurare │"
keys c
check "Configurare opens the characteristics dialog: $(screen)" wait_for "Caracteristici lista:Bala"
check "its title line" wait_for "Titlu      BALANTA"
check "its column buttons" wait_for "Salvez format coloane"
keys M-o
check "Coloane opens the column dialog: $(screen)" wait_for "Configurare tabel:Bala"
check "on the first column" wait_for "Cap 1  Cont"
check "with the filter help of a text column" wait_for "CONTINE sirul CEVA"
keys M-u
check "Urmat goes to the second column" wait_for "Cap 1  Sold initial"
check "with the filter help of a number column" wait_for "EGALA cu UnNr"
keys M-a Down
check "the column is switched off: $(screen)" wait_for "(•)  Nu"
keys Enter
check "OK tells the width of the printed columns: $(screen)" wait_for "<30>"
keys Enter
check "the column dialog closes" wait_gone "Configurare tabel"
check "back in the characteristics dialog" wait_for "Caracteristici lista:Bala"
escape
check "Esc closes the characteristics dialog" wait_gone "Caracteristici lista"

sed '4s/Active=0/Active=1/' "$work/bala.txt" >"$work/expected.txt"
"$suite_tool" list-dump "$suite" Bala >"$work/dump.txt" 2>&1
check "list-dump shows the second column off and the rest unchanged: $(diff "$work/expected.txt" "$work/dump.txt")" \
  cmp -s "$work/dump.txt" "$work/expected.txt"
check "no temporary file left: $(ls "$suite/CONFIG.LST")" [ -z "$(ls "$suite/CONFIG.LST" | grep -F '.~')" ]

keys M-x
if wait_file "$work/columns.rc"; then
  check "exit status $(cat "$work/columns.rc")" [ "$(cat "$work/columns.rc")" = 0 ]
else
  fail "brolaj did not end"
fi

echo "list_dialogs_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
