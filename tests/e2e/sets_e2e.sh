#!/usr/bin/env bash
# sets_e2e.sh BROLAJ BROLAJ_SUITE: consolidation sets in a real terminal. On a demo suite,
# "Descriere brolaje" from the menu opens the file chooser, a new set with a long name is
# typed into it, the set dialog takes a title and firms on rows 1, 2 and 4 (Alt+N, Alt+0,
# Alt+1, Alt+3, a check box with Tab and Space), and the file written is compared byte for
# byte; the set is opened again and shows its firms without the gap, and Esc leaves its bytes
# as they were. Exit 77 (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: sets_e2e.sh BROLAJ BROLAJ_SUITE}
suite_tool=${2:?usage: sets_e2e.sh BROLAJ BROLAJ_SUITE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
source "$(dirname "$0")/tmux_session.sh"


suite=$work/suite
make_demo_suite "$suite"
data=$suite/F0
set_file=$data/Grup_Holding.BRL

if ! start_brolaj sets "$suite"; then
  echo "the desktop did not show: $(cat "$work/sets.err") $(screen)"
  exit 1
fi

# The chooser: the menu item, its title and label, the demo's set in the list.
keys M-d
check "the DATE BROLAJ menu opens" wait_for "Descriere brolaje"
keys b
check "the chooser opens" wait_for "Alegere brolare"
check "its label" wait_for "BROLARE:"
check "the demo's set is listed: $(screen)" wait_for "GRUP.BRL"
type_text "Grup_Holding.BRL"
keys Enter
check "the set dialog opens on the long name: $(screen)" wait_for "Grup_Holding: Date despre BROLAJ"
check "firm 10's label" wait_for "9 Date F10"

# Title, firms on rows 1, 2 and 4 (row 3 left empty), firm 1 with intruders.
type_text "Holding"
keys M-0
type_text '..\FIRMA1'
keys Tab Space
keys M-1
type_text '..\FIRMA2'
keys M-3
type_text '..\FIRMA3'
keys Enter
check "the dialog closes" wait_gone "Date despre BROLAJ"
check "the set file is written" wait_file "$set_file"

printf 'Holding\t0\n..\\FIRMA1\t1\n..\\FIRMA2\t0\n..\\FIRMA3\t0\n' | "$suite_tool" set-write "$work/expected.BRL"
check "the set file's bytes: $(od -An -c "$set_file" | head -20)" cmp -s "$set_file" "$work/expected.BRL"
check "four records of 78 bytes" [ "$(stat -c %s "$set_file")" = 312 ]
check "no shortened name beside it" [ ! -e "$data/Grup_Hol.brl" ] && [ ! -e "$data/GRUP_HOL.BRL" ]
check "no temporary file left: $(ls "$data")" [ -z "$(ls "$data" | grep -F '.~')" ]

# Opened again: the firms stand on rows 1 to 3, the set name in the title line.
keys M-d
check "the menu opens again" wait_for "Descriere brolaje"
keys b
check "the chooser lists the new set: $(screen)" wait_for "Grup_Holding"
type_text "Grup_Holding.BRL"
keys Enter
check "the set dialog opens again" wait_for "Grup_Holding: Date despre BROLAJ"
check "the title line" wait_for "Nume      Holding"
check "firm 3 on its row: $(screen)" grep -qF "2 Date F 3 ..\\FIRMA3" <<<"$(screen)"
check "firm 1's check box" grep -qF "[X] Intrusi?" <<<"$(screen)"
keys Escape
check "Esc closes the dialog" wait_gone "Date despre BROLAJ"
sleep 0.3
check "Esc leaves the bytes as they were" cmp -s "$set_file" "$work/expected.BRL"

keys M-x
if wait_file "$work/sets.rc"; then
  check "exit status $(cat "$work/sets.rc")" [ "$(cat "$work/sets.rc")" = 0 ]
else
  fail "brolaj did not end"
fi

echo "sets_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
