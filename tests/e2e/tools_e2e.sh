#!/usr/bin/env bash
# tools_e2e.sh BROLAJ BROLAJ_SUITE: the calculator, the tape and the calendar in a real
# terminal. Runs brolaj on a demo suite in a detached tmux session, opens the calculator with
# F2 and from its menu item, works it with keys and a mouse click on its arrow button, opens
# it again from inside the about box, copies its result; opens the tape with F7, pastes into
# it, picks a number with a double click, removes it with Del and closes it with F8; opens
# the calendar from its menu item and pages it with the keys, a click and a held button.
# Exit 77 (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: tools_e2e.sh BROLAJ BROLAJ_SUITE}
suite_tool=${2:?usage: tools_e2e.sh BROLAJ BROLAJ_SUITE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
source "$(dirname "$0")/tmux_session.sh"

# wait_match REGEX: until some row of the screen matches REGEX (extended).
wait_match() {
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    screen | grep -qE -- "$1" && return 0
    sleep 0.05
  done
  return 1
}
text() { tm send-keys -t "$session" -l "$1"; }
# Mouse reports in the SGR form the module asks for; X and Y count from 0.
press() { text $'\e[<0;'"$(($1 + 1));$(($2 + 1))M"; }
release() { text $'\e[<0;'"$(($1 + 1));$(($2 + 1))m"; }
click() { text $'\e[<0;'"$(($1 + 1));$(($2 + 1))M"$'\e[<0;'"$(($1 + 1));$(($2 + 1))m"; }
double_click() {
  local p=$'\e[<0;'"$(($1 + 1));$(($2 + 1))"
  text "${p}M${p}m${p}M${p}m"
}

suite=$work/suite
make_demo_suite "$suite"

session=tools
base=$work/$session
if ! start_brolaj "$session" "$suite" LC_ALL=C.UTF-8; then
  echo "the desktop did not show: $(cat "$base.err" 2>/dev/null) $(screen)"
  exit 1
fi

# --- the calculator (centred: its display ends at column 48 of row 7, its arrow button's
# title stands at column 36 of row 9)
keys F2
check "F2 opens the calculator" wait_for " Calculator "
text "12*3="
check "12*3= shows 36" wait_match '║ +36 +║'
keys C-IC
text "123"
click 36 9
check "the arrow button removes a digit" wait_match '║ +12 +║'
escape
check "Esc closes the calculator" wait_gone " Calculator "
keys F10 Enter
check "the tools menu opens" wait_for "│ Calculator                │"
text c
check "its item opens the calculator" wait_for " Calculator "
text "5_"
check "_ changes the sign" wait_match '║ +-5 +║'
escape

# --- from inside the about box
keys F10 Enter
wait_for "│ Despre...                 │" >/dev/null
text d
check "the about box opens" wait_for "Brolaj (B65.5)"
keys F2
check "F2 opens the calculator over the about box" wait_for " Calculator "
text "7*6="
check "7*6= shows 42 in front of the box" wait_match '║ +42 +║'
escape
check "Esc closes the calculator" wait_gone " Calculator "
check "the about box is still open" wait_for "Brolaj (B65.5)"
escape
check "Esc closes the about box" wait_gone "Brolaj (B65.5)"

# --- the tape, at the bottom left: its first entry on row 12, the total below the rule
keys F7
check "F7 opens the tape" wait_for "▀ ORVEX ▀"
keys F7
check "F7 again opens no second tape" [ "$(screen | grep -c 'ORVEX')" = 1 ]
keys S-IC
check "Shift+Ins adds the copied 36" wait_match '^ +36\.00'
text "*"
double_click 15 12
check "a double click on 36.00 multiplies by it" wait_match '^= +1296\.00'
keys DC
check "Del removes the last entry" wait_match '^= +36\.00'
keys F8
check "F8 closes the tape" wait_gone "ORVEX"

# --- the calendar: window at (1, 2) on the screen, its arrows on row 3 at columns 17 and 20
names=(Ianuarie Februarie Martie Aprilie Mai Junie Julie August Septembrie Octobrie Noiembrie Decembrie)
month=$((10#$(date +%m)))
year=$(date +%Y)
next=$((month % 12 + 1))
keys F10 Enter
wait_for "│ Calendar                  │" >/dev/null
text a
check "its item opens the calendar" wait_for " Calendar "
check "it shows this month" wait_match "║${names[month - 1]} *$year ▲  ▼ ║"
check "with the days' names" wait_for "║Du Lu Ma Mi Jo Vi Sa║"
keys Down
check "Down shows the next month" wait_match "║${names[next - 1]} *[0-9]{4} ▲  ▼ ║"
click 20 3
check "a click on the down arrow shows the previous month" wait_match "║${names[month - 1]} *$year ▲  ▼ ║"
press 17 3
sleep 1.5
release 17 3
shown=$(screen | sed -nE 's/^.║([A-Za-z]+) *[0-9]+ ▲  ▼ ║.*/\1/p')
past_next() { [ -n "$shown" ] && [ "$shown" != "${names[month - 1]}" ] && [ "$shown" != "${names[next - 1]}" ]; }
check "a held button on the up arrow pages on past the next month (shows $shown)" past_next

keys M-x
if wait_file "$base.rc"; then
  check "exit status $(cat "$base.rc")" [ "$(cat "$base.rc")" = 0 ]
else
  fail "brolaj did not end"
fi
tm kill-session -t "$session" 2>/dev/null

echo "tools_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
