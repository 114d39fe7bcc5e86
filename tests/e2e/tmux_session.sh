# Sourced by the tmux tests: a private tmux server, the pass/fail count, and waits on the
# screen and on files. The caller sets `session` to the session it works with.

# Without tmux there is nothing to test: the test is skipped (exit status 77).
if ! command -v tmux >/dev/null; then
  echo "tmux is not installed: skipped"
  exit 77
fi

# The tmux client and server read and print the screen in UTF-8, whatever the program's locale.
export LC_ALL=C.UTF-8
unset TMUX
# ncursesw keeps memory until the process ends; leak reports would only hide the checks.
export ASAN_OPTIONS=${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0

socket=brolaj-$$
work=$(mktemp -d)
tm() { tmux -L "$socket" -f /dev/null "$@"; }
trap 'tm kill-server 2>/dev/null; rm -rf "$work"' EXIT

passed=0
failed=0
session=none
ok() { passed=$((passed + 1)); }
fail() {
  failed=$((failed + 1))
  echo "FAIL [$session]: $*"
}

check() {  # check DESCRIPTION COMMAND...: one assertion
  local what=$1
  shift
  if "$@"; then ok; else fail "$what"; fi
}

screen() { tm capture-pane -p -t "$session"; }

# Keys to the session: tmux key names, or a text typed as it stands.
keys() { tm send-keys -t "$session" "$@"; }
type_text() { tm send-keys -t "$session" -l "$1"; }
# Esc alone: a pause after it, so that the next key is not taken for Alt with that key.
escape() {
  keys Escape
  sleep 0.3
}
# wait_gone TEXT: until the screen no longer shows TEXT; 10 seconds at most.
wait_gone() {
  local deadline=$((SECONDS + 10))
  while ((SECONDS < deadline)); do
    screen | grep -qF -- "$1" || return 0
    sleep 0.05
  done
  return 1
}

# wait_for TEXT [SECONDS]: until the screen shows TEXT (fixed string); 10 seconds at most.
wait_for() {
  local deadline=$((SECONDS + ${2:-10}))
  while ((SECONDS < deadline)); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  return 1
}

# wait_file FILE: until FILE exists and is not empty; 15 seconds at most.
wait_file() {
  local deadline=$((SECONDS + 15))
  while ((SECONDS < deadline)); do
    [ -s "$1" ] && return 0
    sleep 0.05
  done
  return 1
}

# The access password the module is started with, as its first parameter, so that it opens
# without a question. launch_brolaj also writes it into DIR's Driver.dat when DIR has none
# (through $suite_tool, brolaj-suite, when the test has set it); the demo's holds it already.
# A test sets it empty to see the password box, or to another text to start with a wrong one.
brolaj_password=${brolaj_password-demo65}

# launch_brolaj SESSION DIR [VAR=VALUE...]: the module `$brolaj` started in DIR, with the
# variables given (after LANG=C.UTF-8, so they may replace it), in a new 80 x 25 session. In
# $work: SESSION.err its standard error, SESSION.rc its exit status, SESSION.pid its process id,
# SESSION.before and SESSION.after the terminal settings (stty -g) around it. Returns at once.
launch_brolaj() {
  session=$1
  local dir=$2
  shift 2
  local base="$work/$session"
  rm -f "$base".*
  local password=
  if [ -n "$brolaj_password" ]; then
    password="'$brolaj_password'"
    if [ -n "${suite_tool:-}" ] && [ ! -e "$dir/Driver.dat" ] &&
      ! printf '%s\n' "$brolaj_password" | "$suite_tool" password-write "$dir"; then
      echo "launch_brolaj: cannot write $dir/Driver.dat"
    fi
  fi
  # A session that outlives the others keeps the server up: a server whose last session was
  # just killed may still be exiting when the next session asks for it, and take that along.
  tm has-session -t keepalive 2>/dev/null || tm new-session -d -s keepalive "exec sleep 3600"
  tm new-session -d -s "$session" -x 80 -y 25 \
    "cd '$dir'; stty -g > '$base.before'; sh -c 'echo \$\$ > \"\$0\"; exec env LANG=C.UTF-8 $* \"\$@\"' '$base.pid' '$brolaj' $password 2> '$base.err';
     echo \$? > '$base.rc'; stty -g > '$base.after'; exec sleep 600"
}

# start_brolaj SESSION DIR [VAR=VALUE...]: launch_brolaj, then waits until the desktop shows
# (false when it does not within 10 seconds). The tests start the module here, so that how it
# is started (its parameters, a password) changes in one place.
start_brolaj() {
  launch_brolaj "$@"
  wait_for "AltX PRAVON"
}

# make_demo_suite DIR: the demo suite root written by `$suite_tool demo` in DIR; the test ends
# (status 1) when it cannot be written.
make_demo_suite() {
  if ! "$suite_tool" demo "$1" >"$work/demo.log" 2>&1; then
    echo "brolaj-suite demo failed: $(cat "$work/demo.log")"
    exit 1
  fi
}
