#!/usr/bin/env bash
# term_probe_e2e.sh PROBE: the ncursesw back end on a real terminal. Runs term_probe in a
# detached tmux session, with a UTF-8 locale on a 256-colour terminal and with the C locale on
# an 8-colour one; reads the screen with capture-pane; sends keys and checks the codes the
# probe shows; resizes the window; checks that the terminal is given back (stty settings,
# alternate screen, mouse reporting, cursor) after Alt-X, SIGTERM, SIGSEGV and a real crash.
# Exit 77 (skipped) only when tmux is missing.
set -u

probe=${1:?usage: term_probe_e2e.sh PROBE}
source "$(dirname "$0")/tmux_session.sh"

status_row() { screen | grep '^EVENTS' | tail -n 1; }
pane_flags() { tm display-message -p -t "$session" '#{alternate_on} #{mouse_any_flag} #{cursor_flag}'; }

events=0
# start NAME TERM ENV...: a session whose shell notes the terminal settings, runs the probe
# (noting its pid and exit status) and notes the settings again.
start() {
  session=$1
  local term=$2
  shift 2
  rm -f "$work/$session".*
  local base="$work/$session"
  tm new-session -d -s "$session" -x 80 -y 25 \
    "stty -g > $base.before; sh -c 'echo \$\$ > $base.pid; exec env TERM=$term $* $probe' 2> $base.err;
     echo \$? > $base.rc; stty -g > $base.after; exec sleep 600"
  events=0
  if ! wait_for "EVENTS 0"; then
    fail "the probe did not start: $(cat "$base.err" 2>/dev/null)"
    return 1
  fi
  ok
}

# key KEYS... EXPECTED: sends tmux keys; the probe must count one more event, showing EXPECTED
# (code/shift state, or "none" when the key must make no key event) as the last key.
key() {
  local expected=${*: -1}
  local keys=("${@:1:$#-1}")
  tm send-keys -t "$session" "${keys[@]}"
  if [ "$expected" = none ]; then
    sleep 0.3
    if status_row | grep -qE "^EVENTS $((events + 1)) "; then
      fail "${keys[*]} made an event: $(status_row)"
      events=$((events + 1))
    else
      ok
    fi
    return
  fi
  events=$((events + 1))
  if wait_for "EVENTS $events " && status_row | grep -qE " $expected\$"; then
    ok
  else
    fail "${keys[*]}: expected $expected, got: $(status_row)"
    events=$(status_row | awk '{print $2}')
  fi
}

# The screen's glyphs: CP437 drawn as Unicode whatever the locale.
check_glyphs() {
  local s
  s=$(screen)
  local line
  for line in "╔════════════════════════╗" "║ ROMANIAN ă â î         ║" "║ ARROWS ► ◄ ▲ ▼         ║" \
    "╚════════════════════════╝" "SHADE ░▒▓█"; do
    if grep -qF -- "$line" <<<"$s"; then ok; else fail "the screen lacks \"$line\""; fi
  done
}

# Bright backgrounds: with 16 colours, PC yellow (14) behind black text is the terminal's
# bright yellow (103); with 8 colours it is plain yellow (43).
check_colours() {
  local colours=$1 background=$2
  if wait_for "COLOURS $colours" 1; then ok; else fail "expected COLOURS $colours: $(screen | grep COLOURS)"; fi
  if tm capture-pane -e -p -t "$session" | grep -E '(\[|;)'"$background"'(;[0-9]+)*m BRIGHT' >/dev/null; then
    ok
  else
    fail "the bright background is not colour $background: $(tm capture-pane -e -p -t "$session" | grep BRIGHT | cat -v)"
  fi
}

check_keys() {
  key F1 3B00/00
  key S-F2 5500/03
  key M-F3 6A00/08
  key C-F5 6200/04
  key C-F10 6700/04
  key S-F10 5D00/03
  key M-a 1E00/08
  key M-f 2100/08
  key M-Z 2C00/08
  key M-5 7C00/08
  key M-0 8100/08
  key M-Space 0200/08
  key M-= 8300/08
  key M-- 8200/08
  key C-IC 0400/04
  key S-IC 0500/03
  key IC 5200/00
  key DC 5300/00
  key C-DC 0600/04
  key Escape 011B/00
  key Enter 1C0D/00
  key BSpace 0E08/00
  key Tab 0F09/00
  key BTab 0F00/03
  key C-Left 7300/04
  key C-PageDown 7600/04
  key Home 4700/00
  key C-a 1E01/04
  key a 1E61/00
  key -l ă 0086/00
  key -l î 008C/00
  key -l ș 1F73/00
  key -l Ț 1454/00
  key -l € none
  # Hostile bytes: a sequence cut short, a sequence no key has, invalid UTF-8, a lone ESC.
  key -H 1b 5b 31 3b none
  key b 3062/00
  key -H 1b 5b 39 39 3b 39 39 7e none
  key c 2E63/00
  key -H ff fe none
  sleep 1.2  # the invalid bytes are given up on when no more input comes
  key d 2064/00
  # A mouse press, a drag and the release, as SGR reports.
  tm send-keys -t "$session" -H 1b 5b 3c 30 3b 31 30 3b 35 4d
  if wait_for "MOUSE 9,4/1"; then ok; else fail "no mouse press: $(screen | grep MOUSE)"; fi
  tm send-keys -t "$session" -H 1b 5b 3c 33 32 3b 31 35 3b 37 4d
  if wait_for "MOUSE 14,6/1"; then ok; else fail "no drag: $(screen | grep MOUSE)"; fi
  tm send-keys -t "$session" -H 1b 5b 3c 30 3b 31 35 3b 37 6d
  if wait_for "MOUSE 14,6/0"; then ok; else fail "no release: $(screen | grep MOUSE)"; fi
  events=$((events + 3))
}

check_resize() {
  tm resize-window -t "$session" -x 132 -y 43
  if wait_for "SIZE 132x43 RESIZES 1" && [ "$(screen | wc -l)" -eq 43 ] && status_row >/dev/null; then
    ok
  else
    fail "the resize to 132x43 was not seen: $(screen | grep SIZE)"
  fi
  check_glyphs
  tm resize-window -t "$session" -x 80 -y 25
  if wait_for "SIZE 80x25 RESIZES 2"; then ok; else fail "the resize back was not seen: $(screen | grep SIZE)"; fi
  events=$((events + 2))
}

# check_restored STATUS: the probe ended with STATUS and the terminal is as it was found.
check_restored() {
  local base="$work/$session"
  if ! wait_file "$base.after"; then
    fail "the probe did not end"
    return
  fi
  local rc
  rc=$(cat "$base.rc")
  if [ "$rc" = "$1" ]; then ok; else fail "exit status $rc, expected $1"; fi
  if cmp -s "$base.before" "$base.after"; then ok; else fail "stty: $(cat "$base.before") became $(cat "$base.after")"; fi
  # Off the alternate screen, mouse reporting off, the cursor shown.
  local flags
  flags=$(pane_flags)
  if [ "$flags" = "0 0 1" ]; then ok; else fail "alternate screen, mouse, cursor flags: $flags, expected 0 0 1"; fi
  tm kill-session -t "$session"
}

probe_pid() { cat "$work/$session.pid"; }

# A normal run with a UTF-8 locale on a 256-colour terminal, then with the C locale on an
# 8-colour one (whose terminfo lacks the modified function keys).
if start utf8 tmux-256color LANG=C.UTF-8 LC_ALL=C.UTF-8; then
  check_glyphs
  check_colours 16 103
  if [ "$(pane_flags)" = "1 1 0" ]; then ok; else fail "while running: flags $(pane_flags), expected 1 1 0"; fi
  check_keys
  check_resize
  tm send-keys -t "$session" M-x
  check_restored 0
fi

if start clocale screen LANG=C LC_ALL=C; then
  check_glyphs
  check_colours 8 43
  check_keys
  check_resize
  tm send-keys -t "$session" M-x
  check_restored 0
fi

# Ended by signals and crashes: the terminal is given back, the status is the signal's.
if start sigterm tmux-256color LANG=C.UTF-8; then
  kill -TERM "$(probe_pid)"
  check_restored 143
fi
if start sigsegv tmux-256color LANG=C.UTF-8; then
  kill -SEGV "$(probe_pid)"
  check_restored 139
fi
if start crash tmux-256color LANG=C; then
  tm send-keys -t "$session" '!'
  check_restored 139
fi

echo "term_probe_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
