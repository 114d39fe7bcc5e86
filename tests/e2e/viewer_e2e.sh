#!/usr/bin/env bash
# viewer_e2e.sh BROLAJ BROLAJ_SUITE: the report window in a real terminal. On a demo suite,
# "Display alte texte" opens the file chooser on "*.txt"; a chosen file of 415-character
# lines is shown, paged down and scrolled to its right end; a second file opens in a second
# window; Tile puts them side by side and Cascade one over the other; Alt-X ends with exit
# status 0. Exit 77 (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: viewer_e2e.sh BROLAJ BROLAJ_SUITE}
suite_tool=${2:?usage: viewer_e2e.sh BROLAJ BROLAJ_SUITE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
source "$(dirname "$0")/tmux_session.sh"

# menu ALT-KEY ITEM-TEXT LETTER: opens a menu and, once ITEM-TEXT shows, takes the item of
# LETTER. Alt arrives as Esc and the key: when the two reach the module apart, they open no
# menu, so the keys are sent again (three times at most).
menu() {
  local try
  for try in 1 2 3; do
    keys "$1"
    if wait_for "$2" 3; then
      sleep 0.3
      keys "$3"
      return 0
    fi
  done
  fail "the menu of $1 did not open: $(screen)"
  return 1
}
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

suite=$work/suite
make_demo_suite "$suite"
data=$suite/F0
x400=$(printf 'x%.0s' $(seq 400))
for i in $(seq -w 0 59); do printf 'L0%s %sSFARSIT0%s\r\n' "$i" "$x400" "$i"; done >"$data/lung.txt"
for i in $(seq -w 0 29); do printf 'DOI0%s\r\n' "$i"; done >"$data/doi.txt"

# show FILE: "Display alte texte" from the menu, FILE typed into the chooser.
show() {
  menu M-d "Display alte texte" d
  check "the chooser's title: $(screen)" wait_for "Fisier la DISPLAY"
  type_text "$1"
  keys Enter
}

if ! start_brolaj viewer "$suite"; then
  echo "the desktop did not show: $(cat "$work/viewer.err") $(screen)"
  exit 1
fi

show lung.txt
check "the file in its window: $(screen)" wait_row 2 '^.L000 xxxx'
check "the window's title names the file: $(row 1)" wait_row 1 'lung\.txt'
# A page is the pane's 21 rows less one.
keys PPage
keys NPage
check "one page down: $(row 2)" wait_row 2 '^.L020 x'
keys End
check "the right end of the long lines: $(row 2)" wait_row 2 'xSFARSIT020.$'
check "the last line of the pane: $(row 22)" wait_row 22 'xSFARSIT040.$'
keys Home
check "back at the left: $(row 2)" wait_row 2 '^.L020 x'

show doi.txt
check "a second window: $(screen)" wait_row 2 '^.DOI000 '
# The Window menu opened at once after a window shows has, about once in four runs on a busy
# machine, closed on "t" without tiling; a second's pause keeps the check on the arranging.
sleep 1

menu M-w Cascade t
check "tiled side by side: $(row 2)" wait_row 2 '^.DOI000 +..L020 x'

menu M-w Cascade a
check "cascaded, the front one down and right: $(row 3)" wait_row 3 '^..DOI000 '
check "its title one row below the other's: $(row 2)" wait_row 2 '^.╔.*doi\.txt'
check "the one behind at the top left: $(row 1)" wait_row 1 '^┌.*lung\.txt'

keys M-x
deadline=$((SECONDS + 10))
while [ ! -s "$work/viewer.rc" ] && ((SECONDS < deadline)); do sleep 0.05; done
check "exit status 0: $(cat "$work/viewer.rc" 2>/dev/null) $(cat "$work/viewer.err")" [ "$(cat "$work/viewer.rc" 2>/dev/null)" = 0 ]

echo "viewer_e2e: $passed passed, $failed failed"
[ "$failed" = 0 ]
