#!/usr/bin/env bash
# palette_sounds_e2e.sh BROLAJ BROLAJ_SUITE: the colour palette editor and the sound-signal
# editor in a real terminal, opened from their items of the UNELTE menu. The palette editor
# changes the desktop's colour (written to Vostrel.sav at exit), saves a palette file as
# CULORI.SAV and refuses one of the wrong size; the signal editor pages past the last of the
# five built-in signals to a new one, which Noises.dat holds afterwards.
# Exit 77 (skipped) only when tmux is missing.
set -u

brolaj=${1:?usage: palette_sounds_e2e.sh BROLAJ BROLAJ_SUITE}
suite_tool=${2:?usage: palette_sounds_e2e.sh BROLAJ BROLAJ_SUITE}
brolaj=$(realpath "$brolaj")
suite_tool=$(realpath "$suite_tool")
source "$(dirname "$0")/tmux_session.sh"

# byte FILE OFFSET: the byte at OFFSET in hexadecimal.
byte() { od -An -tx1 -j "$2" -N1 "$1" | tr -d ' \n'; }
# UNELTE's items from the top: Despre, Format, ScreenSaver, Paleta, Semnale.
open_item() {
  keys F10 Enter
  wait_for "│ ScreenSaver la.?.secunde! │" || return 1
  for ((i = 0; i < $1; ++i)); do keys Down; done
  keys Enter
}

# wait_size FILE N: until FILE holds N bytes; 10 seconds at most.
wait_size() {
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    [ "$(stat -c %s "$1" 2>/dev/null)" = "$2" ] && return 0
    sleep 0.05
  done
  return 1
}

suite=$work/suite
make_demo_suite "$suite"
data=$suite/F0
rm -f "$data/Vostrel.sav" "$data/Noises.dat" "$data/CULORI.SAV"
head -c 87 /dev/zero >"$data/SCURT.SAV"

if ! start_brolaj tools "$suite"; then
  echo "the desktop did not show: $(cat "$work/tools.err") $(screen)"
  exit 1
fi

# The palette editor: the desktop's foreground one colour on, then O~K~.
open_item 3
check "the palette editor opens" wait_for "Paleta curenta: Vostrel.sav"
check "with its groups" wait_for "Bara inform."
keys Tab Tab Right Enter
check "O~K~ closes it" wait_gone "Paleta curenta"

# Saved as CULORI.SAV; a file of 87 bytes is refused and the dialog stays.
open_item 3
check "the palette editor opens again" wait_for "Paleta curenta: Vostrel.sav"
keys M-s
check "the chooser for saving" wait_for "Salvare paleta culori"
keys C-y
keys -l "CULORI.SAV"
keys Enter
# The name typed in the chooser shows at once: first the chooser closes, then the palette's
# line names the new file.
check "the chooser closes" wait_gone "Salvare paleta culori"
check "the saved file becomes the palette in use" wait_for "CULORI.SAV"
check "CULORI.SAV is 88 bytes" wait_size "$data/CULORI.SAV" 88
keys M-a
check "the chooser for loading" wait_for "Alegere paleta culori"
keys C-y
keys -l "SCURT.SAV"
keys Enter
check "a short file is refused" wait_for "Format fisier de paleta invalid..."
keys Enter
check "the message closes" wait_gone "Format fisier"
check "the editor stays" wait_for "Paleta curenta:"
keys Escape
check "Esc closes the editor" wait_gone "Paleta curenta"

# The sound-signal editor: on the fifth built-in signal, then past it to a new one.
open_item 4
check "the signal editor opens" wait_for "Semnale sonore"
check "on the last built-in signal" wait_for "Nr crt : 5"
keys M-u
check "Urmat shows a new signal" wait_for "Nr crt : 6"
keys M-p
check "Prec goes back" wait_for "Nr crt : 5"
keys M-k
check "O~K~ closes it" wait_gone "Nr crt"
check "Noises.dat is written" wait_file "$data/Noises.dat"
check "with six signals" [ "$(od -An -tu2 -j2 -N2 "$data/Noises.dat" | tr -d ' ')" = 6 ]

keys M-x
if wait_file "$work/tools.rc"; then
  check "exit status $(cat "$work/tools.rc")" [ "$(cat "$work/tools.rc")" = 0 ]
else
  fail "brolaj did not end"
fi
# The palette in use at exit is CULORI.SAV: entry 1, the desktop, 0x71 became 0x72.
check "the desktop's colour in CULORI.SAV: $(byte "$data/CULORI.SAV" 0)" [ "$(byte "$data/CULORI.SAV" 0)" = 72 ]
check "AppBrol.dat names it" grep -qF "CULORI.SAV" "$data/AppBrol.dat"
check "Noises.dat still holds six signals" [ "$(od -An -tu2 -j2 -N2 "$data/Noises.dat" | tr -d ' ')" = 6 ]

echo "palette_sounds_e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
