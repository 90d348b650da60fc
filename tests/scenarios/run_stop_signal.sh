#!/bin/bash
# Sends SIGNAL to the game once it is well into a run and checks that it closed cleanly: the exit
# code a shell gives a program stopped by that signal, the log's last line saying so (the log was
# flushed), and the analytics store readable with what the run recorded or, for a script, the line
# it stopped at.
#   run_stop_signal.sh GAME SIGNAL EXPECTED_CODE WORK_DIR [SCRIPT]
set -u
game=$1 signal=$2 expected=$3 work=$4 script=${5:-}
rm -rf "$work" && mkdir -p "$work"
args=(--headless --data-dir "$work/data")
if [ -n "$script" ]; then args+=(--script "$script"); else args+=(--frames 100000000); fi
"$game" "${args[@]}" >"$work/out.txt" 2>&1 &
pid=$!
log=$work/data/logs/neonsprawl.log
# Into the run: the main menu's analytics event is logged (a minute at most, under the sanitizers).
for _ in $(seq 600); do
  grep -q "mainmenu_screen" "$log" 2>/dev/null && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.1
done
kill "-$signal" "$pid"
wait "$pid"
code=$?
cat "$work/out.txt"
fail() { echo "FAILED: $*"; exit 1; }
[ "$code" -eq "$expected" ] || fail "exit code $code, expected $expected"
grep -q "stopped by SIG$signal" "$work/out.txt" || fail "no 'stopped by SIG$signal' on standard error"
[ "$(tail -n 1 "$log")" = "[debug] SIG$signal received: closing the game" ] ||
  fail "the log does not end with the signal: $(tail -n 1 "$log")"
if [ -n "$script" ]; then
  grep -q "line 3: wait 100000: stopped before the script's end" "$work/out.txt" || fail "no line the script stopped at"
  echo "closed cleanly on SIG$signal"
  exit 0
fi
# A script that loads the menu directly starts no analytics; a run from the splash screen does.
"$game" analytics --data-dir "$work/data" --last 5 >"$work/report.txt" 2>&1 || fail "the analytics report failed"
grep -q "mainmenu_screen" "$work/report.txt" || fail "the analytics store lacks the run's events"
echo "closed cleanly on SIG$signal"
