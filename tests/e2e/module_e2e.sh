#!/usr/bin/env bash
# module_e2e.sh BROLAJ BROLAJ_SUITE: the module in a real terminal. Lays out a demo suite with
# brolaj-suite, runs brolaj from its root in a detached tmux session (with a UTF-8 locale and
# with the C locale), reads the screen with capture-pane, opens the menus with F10 and
# Alt+letters and walks them with the arrows (also from a nested box, where an arrow must not
# choose an item), resizes the window to 132x43 and back while a menu is open, quits with
# Alt-X, and checks the exit status, the files written at exit, the settings restored at the next
# start, a read-only settings file left alone, and the terminal given back (stty settings,
# alternate screen) after a normal quit, SIGTERM and SIGSEGV. Also the start from a directory
# without F0, on a terminal and without one, and from one whose name has no DOS form.
# Exit 77 (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: module_e2e.sh BROLAJ BROLAJ_SUITE}
suite_tool=${2:?usage: module_e2e.sh BROLAJ BROLAJ_SUITE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
source "$(dirname "$0")/tmux_session.sh"

row() { screen | sed -n "${1}p"; }
alternate_on() { tm display-message -p -t "$session" '#{alternate_on}'; }

# wait_match REGEX: until some row of the screen matches REGEX (extended).
wait_match() {
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    screen | grep -qE -- "$1" && return 0
    sleep 0.05
  done
  return 1
}

suite=$work/suite
make_demo_suite "$suite"
data=$suite/F0

# start_module NAME ENV...: brolaj on the demo suite, until its desktop shows.
start_module() {
  local name=$1
  shift
  launch_brolaj "$name" "$suite" "$@"
  if wait_for "AltX PRAVON"; then
    ok
    return 0
  fi
  fail "the desktop did not show: $(cat "$work/$session.err" 2>/dev/null) $(screen)"
  tm kill-session -t "$session"
  return 1
}

# The desktop: menu bar with the clock, the pattern, the period indicator, the status keys
# with the memory figure two blanks or more after them.
check_desktop() {
  local width=$1 height=$2 s
  # The clock appears at the first idle moment.
  check "menu bar with the clock" wait_match '^  UNELTE  DATE BROLAJ  Window +[0-2][0-9]:[0-5][0-9]:[0-5][0-9]$'
  s=$(screen)
  check "the pattern: $(row 2)" grep -qE "^(░){$width}\$" <<<"$(row 2)"
  check "status line: $(row "$height")" \
    grep -qE '^ C│  P│  AltF3 Close  F1 Help  F2 Calc  F3 Gest  F10 Menu  AltX PRAVON  +[0-9]+[KMGT]?$' <<<"$(row "$height")"
  check "the screen is $height rows" [ "$(wc -l <<<"$s")" -eq "$height" ]
  check "the period indicator: $(row "$((height - 1))")" grep -qE '░▌.* ►.*◄ DEPOZIT CENTRAL▐░' <<<"$(row "$((height - 1))")"
}

# Every menu with its hot keys.
check_menus() {
  keys F10 Enter
  check "F10 Enter opens UNELTE" wait_for "│ ScreenSaver la.?.secunde! │"
  check "UNELTE ends with PRAVON" wait_for "│ PRAVON              Alt-X │"
  keys Right
  check "Right opens DATE BROLAJ" wait_for "│ Analitice pt balanta sintetica │"
  keys Down Down Enter
  check "the balance submenu opens" wait_for "│ Configurare │"
  # Arrows in the submenu move along the bar; they never choose "Display" or "Print".
  keys Down Right
  check "Right in the submenu opens Window" wait_for "│ Size/Move  Ctrl-F5 │"
  check "Right in the submenu closes it" wait_gone "│ Configurare │"
  keys Left
  check "Left opens DATE BROLAJ again" wait_for "│ Analitice pt balanta sintetica │"
  escape
  escape
  check "Esc closes the menus" wait_gone "Analitice"
  keys F10 Down
  check "F10 Down opens UNELTE" wait_for "│ ScreenSaver la.?.secunde! │"
  keys Right
  check "Right after F10 Down opens DATE BROLAJ" wait_for "│ Analitice pt balanta sintetica │"
  escape
  escape
  check "Esc closes the menus" wait_gone "Analitice"
  keys M-d
  check "Alt-D opens DATE BROLAJ" wait_for "│ Descriere brolaje              │"
  escape
  escape
  keys M-w
  check "Alt-W opens Window" wait_for "│ Cascade            │"
}

# With the Window menu open: the screen follows the window to 132x43 and back.
check_resize() {
  tm resize-window -t "$session" -x 132 -y 43
  check "the menu stays open at 132x43" wait_for "│ Cascade            │"
  sleep 0.5
  check_desktop_rows 132 43
  tm resize-window -t "$session" -x 80 -y 25
  check "the menu stays open at 80x25" wait_for "│ Cascade            │"
  sleep 0.5
  check_desktop_rows 80 25
  escape
  escape
  check "the menu closes after the resizes" wait_gone "Cascade"
  check_desktop 80 25
}
check_desktop_rows() {
  local width=$1 height=$2
  check "row 1 at ${width}x$height: $(row 1)" grep -qE "^  UNELTE  DATE BROLAJ  Window {$((width - 38))}[0-9:]{8}\$" <<<"$(row 1)"
  check "last row at ${width}x$height: $(row "$height")" grep -qE '^ C│  P│  .*  +[0-9]+[KMGT]?$' <<<"$(row "$height")"
  check "pattern at ${width}x$height: $(row "$((height - 2))")" grep -qE "^(░){$width}\$" <<<"$(row "$((height - 2))")"
  check "period indicator at ${width}x$height" grep -qF "DEPOZIT CENTRAL▐" <<<"$(row "$((height - 1))")"
}

# check_ended STATUS: brolaj ended with STATUS, the terminal is as it was found and the
# full-screen picture is gone.
check_ended() {
  local base="$work/$session"
  if ! wait_file "$base.after"; then
    fail "brolaj did not end"
    tm kill-session -t "$session"
    return
  fi
  check "exit status $(cat "$base.rc"), expected $1" [ "$(cat "$base.rc")" = "$1" ]
  check "stty: $(cat "$base.before") became $(cat "$base.after")" cmp -s "$base.before" "$base.after"
  check "still on the alternate screen" [ "$(alternate_on)" = 0 ]
  check "the desktop is still shown" wait_gone "UNELTE"
  tm kill-session -t "$session"
}

crlf() { printf '%s\r\n' "$@"; }

for run in utf8:C.UTF-8 c-locale:C; do
  locale=${run#*:}
  rm -f "$data/AppBrol.dat" "$data/Vostrel.sav" "$data/Hist11.dat"
  if start_module "quit-${run%%:*}" LANG="$locale" LC_ALL="$locale"; then
    check_desktop 80 25
    check_menus
    check_resize
    keys M-x
    check_ended 0
    check "AppBrol.dat" [ "$(cat "$data/AppBrol.dat")" = "$(crlf Vostrel.sav 8=DoubleDelay False=MouseReverse)" ]
    check "Vostrel.sav is 88 bytes" [ "$(stat -c %s "$data/Vostrel.sav" 2>/dev/null)" = 88 ]
    check "Hist11.dat holds an empty history" [ "$(od -An -tx1 "$data/Hist11.dat" | tr -d ' \n')" = 0000 ]
  fi
done

# The next start reads what the files hold and writes it back at the end: settings, colours
# (the desktop's entry changed), histories.
crlf Vostrel.sav 12=DoubleDelay true=MouseReverse >"$data/AppBrol.dat"
{ printf '\x1e'; head -c 87 "$data/Vostrel.sav" | tail -c 86; printf '\x00\x01\x02\x03\x04\x05\x14\x07\x18\x6b\x16\x1b\x24\x25\x76\x3f'; } >"$work/palette"
head -c 71 "$work/palette" >"$work/p71"
{ cat "$work/p71"; printf '\x00'; tail -c 16 "$work/palette"; } >"$data/Vostrel.sav"
cp "$data/Vostrel.sav" "$work/palette.expected"
printf '\x0a\x00\x00\x01\x07Alfa SA' >"$data/Hist11.dat"
cp "$data/Hist11.dat" "$work/history.expected"
if start_module restore LANG=C.UTF-8; then
  # Alt-X also quits while the menu bar is still active after one Esc.
  keys M-d
  check "the DATE BROLAJ menu opens" wait_for "Date FIRMA"
  escape
  check "Esc closes the box" wait_gone "Date FIRMA"
  keys M-x
  check_ended 0
  check "the settings came back: $(cat -v "$data/AppBrol.dat")" \
    [ "$(cat "$data/AppBrol.dat")" = "$(crlf Vostrel.sav 12=DoubleDelay True=MouseReverse)" ]
  check "the colours came back" cmp -s "$data/Vostrel.sav" "$work/palette.expected"
  check "the history came back" cmp -s "$data/Hist11.dat" "$work/history.expected"
fi

# A read-only settings file is left as it is at the end (its lower-case "true" would
# otherwise come back as "True").
crlf Vostrel.sav 12=DoubleDelay true=MouseReverse >"$data/AppBrol.dat"
cp "$data/AppBrol.dat" "$work/settings.expected"
chmod 444 "$data/AppBrol.dat"
if start_module read-only LANG=C.UTF-8; then
  keys M-x
  check_ended 0
  check "the read-only AppBrol.dat is unchanged: $(cat -v "$data/AppBrol.dat")" \
    cmp -s "$data/AppBrol.dat" "$work/settings.expected"
  check "AppBrol.dat is still read-only" [ "$(stat -c %a "$data/AppBrol.dat")" = 444 ]
fi
chmod 644 "$data/AppBrol.dat"

# Ended by signals: the terminal is given back and the status is the signal's.
if start_module sigterm LANG=C.UTF-8; then
  kill -TERM "$(cat "$work/$session.pid")"
  check_ended 143
fi
if start_module sigsegv LANG=C; then
  kill -SEGV "$(cat "$work/$session.pid")"
  check_ended 139
fi

# Started where there is no F0: one console line, one key, exit status 0.
mkdir -p "$work/nof0"
launch_brolaj nof0 "$work/nof0" LANG=C.UTF-8
check "the missing F0 is reported" wait_for "nof0\\F0: path not found...Press any key"
sleep 0.3
check "it waits for a key" [ ! -s "$work/nof0.rc" ]
keys x
if wait_file "$work/nof0.after"; then
  check "exit status after the key" [ "$(cat "$work/nof0.rc")" = 0 ]
  check "stty after the key" cmp -s "$work/nof0.before" "$work/nof0.after"
else
  fail "the key did not end it"
fi
tm kill-session -t "$session"
session=no-terminal
out=$(cd "$work/nof0" && timeout 5 "$brolaj" </dev/null 2>&1)
rc=$?
check "without a terminal: status $rc" [ "$rc" = 0 ]
check "without a terminal: $out" grep -qF "nof0\\F0: path not found...Press any key" <<<"$out"
check "and where to start it" grep -qF "the one that holds F0." <<<"$out"

# --help and --version alone answer at once, whatever the directory, and start nothing.
out=$(cd "$work/nof0" && timeout 5 "$brolaj" --version </dev/null 2>&1)
rc=$?
check "--version: status $rc" [ "$rc" = 0 ]
check "--version: one line with the version: $out" grep -qxE 'brolaj [0-9]+\.[0-9]+\.[0-9]+' <<<"$out"
out=$(cd "$work/nof0" && timeout 5 "$brolaj" --help </dev/null 2>&1)
rc=$?
check "--help: status $rc" [ "$rc" = 0 ]
check "--help: the usage" grep -qF "usage: brolaj [PASSWORD" <<<"$out"
check "--help: no start-up message" bash -c '! grep -qF "path not found" <<<"$1"' _ "$out"

# A terminal that cannot place the cursor is refused before the screen is touched.
mkdir -p "$work/dumb/F0"
launch_brolaj dumb "$work/dumb" LANG=C.UTF-8 TERM=dumb
if wait_file "$work/dumb.after"; then
  check "a dumb terminal is refused: $(cat "$work/dumb.err")" grep -qF 'cannot place the cursor' "$work/dumb.err"
  check "exit status of the refusal" [ "$(cat "$work/dumb.rc")" = 1 ]
  check "stty after the refusal" cmp -s "$work/dumb.before" "$work/dumb.after"
else
  fail "the refusal did not end it"
fi
tm kill-session -t "$session"

# Started below a name that the suite's character set cannot write: that name is reported.
mkdir -p "$work/firmș/F0"
launch_brolaj non-dos "$work/firmș" LANG=C.UTF-8
# The line is wider than the terminal: its two parts are looked for on their rows.
check "the name without a DOS form is reported" wait_for 'firmș: the name "firmș" cannot be written'
check "with the reason" wait_for "(code page 437)...Press any key"
keys x
if wait_file "$work/non-dos.after"; then
  check "exit status after the key" [ "$(cat "$work/non-dos.rc")" = 0 ]
else
  fail "the key did not end it"
fi
tm kill-session -t "$session"

echo "module_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
