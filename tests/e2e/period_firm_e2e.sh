#!/usr/bin/env bash
# period_firm_e2e.sh BROLAJ BROLAJ_SUITE: the period and the firm's data in a real terminal.
# Lays out a demo suite, takes its data directory's period away with brolaj-suite
# firm-state, starts brolaj in tmux and answers the year (a year too far is refused, 2026
# taken) and the month, and checks the indicator and the period files; starts it on a stale
# period, which is asked again; then fills the seven "Date FIRMA" boxes, confirms them, and
# checks Firma.dat byte for byte, and that the next start reads it back. Exit 77 (skipped)
# only when tmux is missing.
set -u

brolaj=${1:?usage: period_firm_e2e.sh BROLAJ BROLAJ_SUITE}
suite_tool=${2:?usage: period_firm_e2e.sh BROLAJ BROLAJ_SUITE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
source "$(dirname "$0")/tmux_session.sh"

hex() { od -An -tx1 -v "$1" | tr -d ' \n'; }

suite=$work/suite
make_demo_suite "$suite"
data=$suite/F0

# start NAME: brolaj on the demo suite in a session of its own, 80 x 25.
start() { launch_brolaj "$1" "$suite"; }
# shows TEXT: until the screen shows TEXT; otherwise the test stops here, with what it saw.
shows() {
  if wait_for "$1"; then
    ok
    return
  fi
  fail "the screen does not show \"$1\": $(cat "$work/$session.err" 2>/dev/null)"
  screen
  echo "period_firm_e2e: $passed passed, $failed failed"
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
# answer_year TEXT: types TEXT into the year question and presses Enter.
answer_year() {
  shows "Introdu anul curent:"
  type_text "$1"
  keys Enter
}

# A firm without a period: the year, then the month; the indicator shows what was chosen.
"$suite_tool" firm-state "$data" --remove period
rm -f "$data/Blocaj.Dat" "$data/FIRST.Dat"
start missing
answer_year $(($(date +%Y) + 2))
sleep 0.3
check "a year too far is asked again" wait_for "Introdu anul curent:"
answer_year 2026
shows "Alegere luna"
check "the month question starts on January" grep -qF "(•) Ianuarie" <<<"$(screen)"
keys Down Down Enter
shows "AltX PRAVON"
check "the indicator shows March 2026: $(screen | sed -n 24p)" wait_for "►Mar.2026◄ DEPOZIT CENTRAL▐"
check "Luna&an.Dat holds March 2026" [ "$(hex "$data/Luna&an.Dat")" = 03ea07 ]
check "Blocaj.Dat holds month 1" [ "$(hex "$data/Blocaj.Dat")" = 01 ]
check "FIRST.Dat holds the period" [ "$(hex "$data/FIRST.Dat")" = 03ea07 ]
quit

# A stale period (month 0): asked again, the month question starts on January.
"$suite_tool" firm-state "$data" --period 0.2026
start stale
answer_year " 20 26 "
shows "Alegere luna"
keys Down Down Down Down Enter
check "the indicator shows May 2026" wait_for "►Mai.2026◄"
check "Luna&an.Dat holds May 2026" [ "$(hex "$data/Luna&an.Dat")" = 05ea07 ]

# Date FIRMA: seven boxes, the confirmation, Firma.dat.
keys M-d
shows "Date FIRMA"
keys f
for field in "Numele firmei:ALFA SRL" "Oras:Cluj-Napoca" "Prescurtare Oras:CJ" "Judet:Cluj" \
  "Adresa:Str. Lunga 1" "Nr.Registrul Comertului:J12/1/2001" "Cod fiscal:RO123"; do
  label=${field%%:*}
  shows "$label"
  check "its title INSTALARE" grep -qF "INSTALARE" <<<"$(screen)"
  type_text "${field#*:}"
  keys Enter
  sleep 0.2
done
check "the confirmation" wait_for "CORECT ?"
s=$(screen)
check "it names the firm" grep -qF "FIRMA  :ALFA SRL" <<<"$s"
check "it names the town and its abbreviation" grep -qF "Oras   :Cluj-Napoca(CJ)" <<<"$s"
keys d
check "the box closes" wait_file "$data/Firma.dat"
{
  printf '\x44\x9c\x5a%-25s%-20s%-20s%-5s%-20s' "ALFA SRL" "Cluj-Napoca" "Cluj" "CJ" "RO123"
  head -c 9 /dev/zero
  printf '\x0aJ12/1/2001'
  head -c 22 /dev/zero
  printf '\x0cStr. Lunga 1'
} >"$work/Firma.expected"
check "Firma.dat: $(hex "$data/Firma.dat")" cmp -s "$data/Firma.dat" "$work/Firma.expected"
quit

# The next start reads the firm back: the first box shows its name; confirming it as it is
# writes the same file.
start again
shows "AltX PRAVON"
check "no question for the period" [ -z "$(screen | grep -F "Introdu anul curent:")" ]
keys M-d
shows "Date FIRMA"
keys f
check "the name read from Firma.dat" wait_for "ALFA SRL"
for box in 1 2 3 4 5 6 7; do
  sleep 0.2
  escape
done
check "the confirmation" wait_for "CORECT ?"
check "with the address read back" grep -qF "Adresa :Str. Lunga 1" <<<"$(screen)"
keys d
sleep 0.5
check "Firma.dat unchanged" cmp -s "$data/Firma.dat" "$work/Firma.expected"
quit

echo "period_firm_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
