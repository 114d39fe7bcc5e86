#!/usr/bin/env bash
# access_e2e.sh BROLAJ BROLAJ_SUITE: the start's access check in a real terminal. On a demo
# suite: started without a password, the password box shows one mask character per typed
# character and never the text, and the right password opens the desktop; started with the
# password, it is gone from the process's command line. Started with a wrong one, three
# failures run the module restricted: the about box once, the data items greyed and not
# chosen, a tool still working, no firm file written. With a "MultiUse.dat" that does not list
# the user, the name is asked (again after an unregistered one) before the module opens.
# Exit 77 (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: access_e2e.sh BROLAJ BROLAJ_SUITE}
suite_tool=${2:?usage: access_e2e.sh BROLAJ BROLAJ_SUITE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
source "$(dirname "$0")/tmux_session.sh"

suite=$work/suite
make_demo_suite "$suite"
demo_password=$brolaj_password

# shows TEXT: until the screen shows TEXT; otherwise the test stops here, with what it saw.
shows() {
  if wait_for "$1"; then
    ok
    return
  fi
  fail "the screen does not show \"$1\": $(cat "$work/$session.err" 2>/dev/null)"
  screen
  echo "access_e2e: $passed passed, $failed failed"
  exit 1
}
# quit: Alt-X, then the exit status is 0.
quit() {
  keys M-x
  if wait_file "$work/$session.rc"; then
    check "exit status $(cat "$work/$session.rc")" [ "$(cat "$work/$session.rc")" = 0 ]
  else
    fail "brolaj did not end: $(screen)"
  fi
  tm kill-session -t "$session"
}
# The password box's mask row (screen row 11): the characters 0xE0 to 0xEF of code page 437.
mask_count() { screen | sed -n 12p | grep -o '[αßΓπΣσµτΦΘΩδ∞φε∩]' | wc -l; }
not() { ! "$@"; }
# greyed ITEM: the menu item ITEM is drawn in dark grey (bright black, SGR 90), the colour of a
# disabled item, also under the highlight.
greyed() { tm capture-pane -p -e -t "$session" | grep -qE $'\e\\[90m(\e\\[4[0-7]m)? '"$1"; }

# --- the password box: masked typing, the right password opens
brolaj_password=
launch_brolaj box "$suite"
shows "Parola de acces:"
check "the box's title" grep -qF "PAROLA" <<<"$(screen)"
type_text "${demo_password}x"
sleep 0.3
check "one mask character per typed one: $(screen | sed -n 12p)" [ "$(mask_count)" = $((${#demo_password} + 1)) ]
check "the typed text is not shown" not grep -qF "$demo_password" <<<"$(screen)"
keys BSpace
sleep 0.3
check "Backspace took one back: $(screen | sed -n 12p)" [ "$(mask_count)" = ${#demo_password} ]
keys Enter
check "the right password opens the desktop" wait_gone "Parola de acces:"
check "no invalid-password box" not grep -qF "Parola invalid" <<<"$(screen)"
quit

# --- the password as parameter: no box, and `ps` no longer shows it
brolaj_password=$demo_password
start_brolaj param "$suite"
sleep 0.3
check "no password box with the right parameter" not grep -qF "Parola de acces:" <<<"$(screen)"
check "the password is gone from the command line" not grep -qF -- "$demo_password" "/proc/$(cat "$work/param.pid")/cmdline"
quit

# --- a wrong parameter, two wrong answers: the restricted mode
brolaj_password=gresit1
launch_brolaj restricted "$suite"
shows "Parola invalid"
keys Enter
shows "Parola de acces:"
type_text "gresit2"
keys Enter
shows "Parola invalid"
keys Enter
shows "Parola de acces:"
keys Escape
shows "Parola invalid"
keys Enter
shows "Modul Brolaj (B65.5)"
keys Enter
shows "AltX PRAVON"
check "the about box shows once" wait_gone "Modul Brolaj"
keys M-d
shows "Date FIRMA"
sleep 0.3
for item in "Date FIRMA" "Descriere brolaje" "Analitice pt balanta sintetica" "Display alte texte"; do
  check "\"$item\" is greyed" greyed "$item"
done
keys f
sleep 0.5
check "its letter chooses nothing" not grep -qF "Numele firmei" <<<"$(screen)"
keys Escape Escape
sleep 0.3
keys F10 Down
shows "Calendar"
sleep 0.3
check "\"Format afisare numere\" is greyed" greyed "Format afisare numere"
check "\"Calendar\" is not" not greyed Calendar
keys a
check "a tool still works: the calendar opens: $(screen)" wait_for "Calendar"
sleep 0.3
check "the calendar window stands on the desktop" grep -qE '(Ianuarie|Februarie|Martie|Aprilie|Mai|Iunie|Iulie|August|Septembrie|Octombrie|Noiembrie|Decembrie)' <<<"$(screen)"
quit
check "no firm file was written" [ ! -e "$suite/F0/Firma.dat" ]
check "no file of the module holds the passwords" not grep -rqF -e gresit1 -e gresit2 "$suite"

# --- MultiUse.dat without the user: the name is asked until it is registered
printf 'ion pop\r\nMaria\r\n' >"$suite/MultiUse.dat"
brolaj_password=$demo_password
launch_brolaj user "$suite"
shows "MULTI ACCES CONTROL"
type_text "petru"
keys Enter
shows "Utilizator ne"
keys Enter
shows "MULTI ACCES CONTROL"
check "the box shows the name last typed, in upper case" grep -qF "PETRU" <<<"$(screen)"
keys BSpace BSpace BSpace BSpace BSpace
type_text "maria"
keys Enter
check "a registered name opens the desktop" wait_gone "MULTI ACCES CONTROL"
shows "AltX PRAVON"
quit

echo "access_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
