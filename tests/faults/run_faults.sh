#!/usr/bin/env bash
# Faults around the matcher, each on a fresh copy of the build's install folder: killed during a
# run, during exit and during start-up; a full file system during a run; a second copy on the
# same install folder with a socket folder of its own; a read-only install folder. After each,
# every database of the copy must pass PRAGMA integrity_check and the matcher must start and
# run again. Around the instance editor: killed during a paste, after which it must open the
# file again and the file must hold its objects as before or as after that paste. Each scenario
# prints its outcome in one line.
#
#   run_faults.sh <install folder of the build> <tq_fault_driver> [<tq_editor_fault_driver>]
set -uo pipefail
source_app=$1
driver=$2
editor_driver=${3:-}
work=$(mktemp -d /tmp/tq-faults.XXXXXX)
mounts=()
cleanup() {
  for m in "${mounts[@]}"; do umount "$m" 2>/dev/null; done
  rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
failures=0
log=$work/driver.log
pid=
kill_in_exit=

outcome() { echo "$1"; }
failed() { echo "FAILED: $1"; failures=$((failures + 1)); }

# The install folder without the programs and their library: the driver runs the matcher in its own
# process, on the library beside the programs it was built with.
copy_app() {
  local to=$1
  mkdir -p "$to"
  (cd "$source_app" && tar --exclude=./Tessor --exclude='./External/*' --exclude=./lib -cf - .) | (cd "$to" && tar -xf -)
}

new_ipc() { local d; d=$(mktemp -d "$work/ipc.XXXXXX"); chmod 700 "$d"; echo "$d"; }

# start_driver <app> <ipc folder> <args...>: in the background, output to $log.
start_driver() {
  local app=$1 ipc=$2
  shift 2
  : > "$log"
  TQ_IPC_DIR=$ipc TQ_FAULT_KILL_IN_EXIT_US=$kill_in_exit "$driver" "$app" "$@" > "$log" 2>&1 < /dev/null &
  pid=$!
}

# finish <seconds>: the driver's exit code; one that does not end in time is killed (124).
finish() {
  local i
  for ((i = 0; i < $1 * 10; i++)); do
    kill -0 "$pid" 2>/dev/null || { wait "$pid"; return; }
    sleep 0.1
  done
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  return 124
}

# wait_line <pattern> <seconds>: true once the driver printed a matching line.
wait_line() {
  local i
  for ((i = 0; i < $2 * 20; i++)); do
    grep -q -- "$1" "$log" && return 0
    kill -0 "$pid" 2>/dev/null || { grep -q -- "$1" "$log"; return; }
    sleep 0.05
  done
  return 1
}

# kill_now: kills the driver and returns once it is gone; alive=yes when the kill found it running
# (or it had killed itself). Called in this shell, never in a command substitution: a subshell
# cannot wait for the driver, and the databases would be checked while it still held them.
kill_now() {
  alive=no
  kill -0 "$pid" 2>/dev/null && alive=yes
  kill -9 "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  [ $? -eq 137 ] && alive=yes
}

# Every SQLite file below a folder: "intact" or the names of the damaged ones.
check_databases() {
  local bad="" f r n=0
  while IFS= read -r -d '' f; do
    [ "$(head -c 15 "$f" 2>/dev/null)" = "SQLite format 3" ] || continue
    n=$((n + 1))
    r=$(sqlite3 "$f" 'PRAGMA integrity_check' 2>&1)
    [ "$r" = ok ] || bad+="${f#"$1"/}: ${r//$'\n'/ }; "
  done < <(find "$1" -type f -print0)
  if [ -n "$bad" ]; then echo "damaged: $bad"; elif [ "$n" -eq 0 ]; then echo "no databases found"; else echo "intact"; fi
}

# restart <app>: a full start, one run and exit. "restart OK" or what went wrong.
restart() {
  local ipc rc
  ipc=$(new_ipc)
  TQ_IPC_DIR=$ipc timeout 300 "$driver" "$1" run 1 > "$work/restart.log" 2>&1 < /dev/null
  rc=$?
  if [ "$rc" -eq 0 ] && grep -q '^runs done' "$work/restart.log"; then echo "restart OK"
  else echo "restart failed (exit $rc: $(tail -3 "$work/restart.log" | tr '\n' ' '))"; fi
}

# after <name> <app> <killed-while-alive>: checks and restarts, prints the outcome.
after() {
  local name=$1 app=$2 note=$3 dbs again
  dbs=$(check_databases "$app")
  again=$(restart "$app")
  local line="$name: databases $dbs, $again$note"
  if [ "$dbs" = intact ] && [ "$again" = "restart OK" ]; then outcome "$line"; else failed "$line"; fi
}

kill_scenario() {
  local name=$1 pattern=$2 delay=$3 alive app
  shift 3
  app=$work/$RANDOM-app
  copy_app "$app"
  start_driver "$app" "$(new_ipc)" "$@"
  if ! wait_line "$pattern" 120; then
    failed "$name: the driver never printed '$pattern' ($(tail -3 "$log" | tr '\n' ' '))"
    kill_now
    return
  fi
  sleep "$delay"
  kill_now
  local note=""
  [ "$alive" = yes ] || note=" (the program had already ended when the kill came)"
  after "$name" "$app" "$note"
  rm -rf "$app"
}

kill_scenario "killed during run" '^run 2$' 0.15 run 500
# Leaving takes milliseconds: the driver kills itself half way through a measured exit.
exit_time=$(TQ_IPC_DIR=$(new_ipc) "$driver" "$(copy_app "$work/measure"; echo "$work/measure")" start 2>/dev/null |
  sed -n 's/^exited in \([0-9]*\) us$/\1/p')
rm -rf "$work/measure"
if [ -n "$exit_time" ]; then
  kill_in_exit=$(( exit_time / 2 ))
  kill_scenario "killed during exit (at $(( exit_time / 2000 )) of $(( exit_time / 1000 )) ms)" '^exiting' 1 start
else
  failed "killed during exit: the driver did not leave normally"
fi
kill_in_exit=
kill_scenario "killed during start-up" '^starting' 0.05 start

# A full file system during a run: a small tmpfs holding the copy when this machine lets root
# mount one, else a file size limit (then a write fails only when one file would grow past it).
full_disk() {
  local app=$work/full/app size rc how
  mkdir -p "$work/full"
  local need
  need=$(du -sk "$source_app/DB" "$source_app/PrologFiles" | awk '{s += $1} END {print s}')
  if mount -t tmpfs -o size=$(( need + 512 ))k tmpfs "$work/full" 2>/dev/null; then
    mounts+=("$work/full")
    how="a tmpfs of $(( (need + 512) / 1024 )) MB"
    copy_app "$app"
    # Leave a few blocks free.
    local free
    free=$(df -k --output=avail "$work/full" | tail -1)
    [ "$free" -gt 48 ] && dd if=/dev/zero of="$work/full/filler" bs=1k count=$(( free - 48 )) 2>/dev/null
    start_driver "$app" "$(new_ipc)" run 2
    finish 300
    rc=$?
    rm -f "$work/full/filler"
  else
    how="a file size limit (no tmpfs mount here)"
    copy_app "$app"
    local biggest
    biggest=$(find "$app/DB" -type f -printf '%k\n' | sort -n | tail -1)
    : > "$log"
    (ulimit -f $(( biggest + 16 )); TQ_IPC_DIR=$(new_ipc) timeout 300 "$driver" "$app" run 2 > "$log" 2>&1 < /dev/null)
    rc=$?
  fi
  local what
  if [ "$rc" -ge 124 ]; then
    failed "disk full during run ($how): the program crashed or hung (exit $rc: $(tail -3 "$log" | tr '\n' ' '))"
    return
  fi
  what=$(grep -m1 '^message: ' "$log" | cut -c10-90)
  [ -n "$what" ] || what="no message"
  after "disk full during run ($how, exit $rc, $what)" "$app" ""
}
full_disk

# A second copy on the same install folder, found by nobody through the socket folder.
second_copy() {
  local app=$work/second-app rc2
  copy_app "$app"
  mkfifo "$work/hold"
  : > "$log"
  TQ_IPC_DIR=$(new_ipc) "$driver" "$app" hold > "$log" 2>&1 < "$work/hold" &
  pid=$!
  exec 7> "$work/hold"
  if ! wait_line '^holding' 120; then
    failed "second copy: the first copy did not start ($(tail -3 "$log" | tr '\n' ' '))"
    exec 7>&-
    kill_now
    return
  fi
  TQ_IPC_DIR=$(new_ipc) timeout 300 "$driver" "$app" start > "$work/second.log" 2>&1 < /dev/null
  rc2=$?
  exec 7>&-
  finish 120
  local first=$?
  local dbs
  dbs=$(check_databases "$app")
  if [ "$rc2" -eq 2 ]; then
    local why
    why=$(grep -m1 '^message: ' "$work/second.log" | cut -c10-90)
    if [ "$first" -eq 0 ] && [ "$dbs" = intact ]; then outcome "second copy with another socket folder: refused ($why), databases $dbs"
    else failed "second copy: refused, but the first copy ended with $first and the databases are $dbs"; fi
  elif [ "$rc2" -eq 0 ]; then
    # Known defect: nothing in the install folder tells a second copy that one is running.
    outcome "XFAIL second copy with another socket folder: started beside the first (no single-copy lock in the install folder yet), databases $dbs"
    [ "$dbs" = intact ] || failed "second copy: databases $dbs"
  else
    failed "second copy: exit $rc2 ($(tail -3 "$work/second.log" | tr '\n' ' '))"
  fi
}
second_copy

# A read-only install folder: a read-only bind mount (root writes through file modes).
read_only() {
  local app=$work/ro-source ro=$work/ro rc
  copy_app "$app"
  mkdir -p "$ro"
  if ! mount --bind "$app" "$ro" 2>/dev/null || ! mount -o remount,bind,ro "$ro" 2>/dev/null; then
    umount "$ro" 2>/dev/null
    outcome "SKIP read-only install folder: this machine does not let us make a read-only mount"
    return
  fi
  mounts+=("$ro")
  : > "$log"
  TQ_IPC_DIR=$(new_ipc) timeout 300 "$driver" "$ro" run 1 > "$log" 2>&1 < /dev/null
  rc=$?
  umount "$ro"
  local what dbs
  what=$(grep -m1 '^message: ' "$log" | cut -c10-90)
  [ -n "$what" ] || what="no message"
  dbs=$(check_databases "$app")
  if [ "$rc" -ge 124 ]; then failed "read-only install folder: crashed or hung (exit $rc: $(tail -3 "$log" | tr '\n' ' '))"
  elif [ "$dbs" != intact ]; then failed "read-only install folder: databases $dbs"
  elif [ "$rc" -eq 0 ]; then outcome "read-only install folder: started and ran ($what), databases $dbs"
  else outcome "read-only install folder: ended with exit $rc ($what), no crash, databases $dbs"; fi
}
read_only

# The instance editor killed in the middle of its second paste, at a quarter, a half and three
# quarters of what that paste took in a run left alone. The editor must open the file again by
# itself (no other program has touched it since), every database must pass the check, and the
# objects must be as before that paste or as after it: each whole, nothing in between.
editor_paste_kill() {
  local app=$work/editor-ref kb rc ref=$work/editor-ref.log
  copy_app "$app"
  kb=$app/User/Kill_Instances.zyn
  mkdir -p "$app/User" && cp "$app/DB/TQ_sys_instances.zyn" "$kb"
  TQ_IPC_DIR=$(new_ipc) timeout 300 "$editor_driver" "$app" "$kb" paste 2 > "$ref" 2>&1 < /dev/null
  rc=$?
  local before after took
  before=$(sed -n 's/^state 1 //p' "$ref")
  after=$(sed -n 's/^state 2 //p' "$ref")
  took=$(sed -n 's/^pasted 2 in \([0-9]*\) us$/\1/p' "$ref")
  rm -rf "$app"
  if [ "$rc" -ne 0 ] || [ -z "$before" ] || [ -z "$after" ] || [ -z "$took" ]; then
    failed "editor killed during a paste: the run left alone did not paste (exit $rc: $(tail -3 "$ref" | tr '\n' ' '))"
    return
  fi
  local part at app2 killed journal reopened dbs state which
  for part in 1 2 3; do
    at=$(( took * part / 4 ))
    app2=$work/editor-kill-$part
    copy_app "$app2"
    kb=$app2/User/Kill_Instances.zyn
    mkdir -p "$app2/User" && cp "$app2/DB/TQ_sys_instances.zyn" "$kb"
    : > "$log"
    TQ_IPC_DIR=$(new_ipc) TQ_FAULT_KILL_IN_PASTE_US=$at "$editor_driver" "$app2" "$kb" paste 2 > "$log" 2>&1 < /dev/null &
    pid=$!
    finish 300
    rc=$?
    killed=""
    [ "$rc" -eq 137 ] || killed=" (the kill came after the editor had ended: exit $rc)"
    journal=no
    [ -s "$kb-journal" ] && journal=yes
    if TQ_IPC_DIR=$(new_ipc) timeout 300 "$editor_driver" "$app2" "$kb" open > "$work/editor-open.log" 2>&1 < /dev/null &&
      grep -q '^opened tbl_' "$work/editor-open.log"; then
      reopened="reopened"
    else
      reopened="not reopened ($(grep -m1 -e '^message: ' -e 'refused' "$work/editor-open.log" | sed 's/.*cannot be opened: //' | cut -c1-90))"
    fi
    dbs=$(check_databases "$app2")
    state=$("$editor_driver" "$app2" "$kb" state 2>/dev/null | sed -n 's/^state //p')
    if [ "$state" = "$before" ]; then which="as before the paste"
    elif [ "$state" = "$after" ]; then which="as after the paste"
    else which="neither as before nor as after the paste"; fi
    local line="editor killed during a paste (at $(( at / 1000 )) of $(( took / 1000 )) ms, journal left: $journal$killed): databases $dbs, $reopened, objects $which"
    if [ "$dbs" = intact ] && [ "$reopened" = reopened ] && [ "$which" != "neither as before nor as after the paste" ]; then
      outcome "$line"
    else
      failed "$line"
    fi
    rm -rf "$app2"
  done
}
if [ -n "$editor_driver" ]; then editor_paste_kill; else outcome "SKIP editor killed during a paste: no editor driver given"; fi

[ "$failures" -eq 0 ] && echo "fault harness: all scenarios passed" || echo "fault harness: $failures failed"
exit $(( failures > 0 ))
