#!/usr/bin/env bash
# The matcher killed while it imports, from an XML export file and from a knowledge base, at a
# quarter, half and three quarters of a measured import. After each kill every database passes
# PRAGMA integrity_check, each object of the target is whole or absent, and the same import into
# the same target then runs through with every object whole. Each scenario prints one line.
#
#   run_import_faults.sh <install folder of the build> <tq_fault_import_driver>
set -uo pipefail
source_app=$1
driver=$2
work=$(mktemp -d /tmp/tq-import-faults.XXXXXX)
trap 'rm -rf "$work"' EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_RUNTIME_DIR=
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
failures=0
log=$work/driver.log

failed() { echo "FAILED: $1"; failures=$((failures + 1)); }

# The install folder without the programs: the driver runs the matcher in its own process.
copy_app() {
  mkdir -p "$1"
  (cd "$source_app" && tar --exclude=./Tessor --exclude='./External/*' -cf - .) | (cd "$1" && tar -xf -)
}

new_ipc() { local d; d=$(mktemp -d "$work/ipc.XXXXXX"); chmod 700 "$d"; echo "$d"; }

# Every SQLite file below the folders: "intact" or the damaged ones.
check_databases() {
  local bad="" f r n=0
  while IFS= read -r -d '' f; do
    [ "$(head -c 15 "$f" 2>/dev/null)" = "SQLite format 3" ] || continue
    n=$((n + 1))
    r=$(sqlite3 "$f" 'PRAGMA integrity_check' 2>&1)
    [ "$r" = ok ] || bad+="$(basename "$f"): ${r//$'\n'/ }; "
  done < <(find "$@" -type f -print0)
  if [ -n "$bad" ]; then echo "damaged: $bad"; elif [ "$n" -eq 0 ]; then echo "no databases found"; else echo "intact"; fi
}

# import <app> <source> <target> [kill after us]: the driver's exit code; its output in $log.
# In a subshell that waits for it, so that the kill is reported there, into /dev/null.
import() {
  (
    TQ_IPC_DIR=$(new_ipc) TQ_FAULT_KILL_IN_IMPORT_US=${4:-} timeout 600 "$driver" "$1" import "$2" "$3" > "$log" 2>&1 < /dev/null
    exit $?
  ) 2> /dev/null
}

mkdir -p "$work/src"
if ! "$driver" "$source_app" prepare "$work/src" > "$log" 2>&1; then
  echo "FAILED: the sources could not be prepared ($(tail -3 "$log" | tr '\n' ' '))"
  exit 1
fi
objects=$(sed -n 's/^prepared \([0-9]*\) objects$/\1/p' "$log")

for kind in xml zyn; do
  source=$work/src/source.$kind
  # The whole import, measured.
  app=$work/app-$kind
  copy_app "$app"
  cp "$work/src/empty.zyn" "$work/target.zyn"
  import "$app" "$source" "$work/target.zyn"
  rc=$?
  took=$(sed -n 's/^imported [0-9]* objects in \([0-9]*\) us$/\1/p' "$log")
  if [ "$rc" -ne 0 ] || [ -z "$took" ]; then
    failed "$kind import: did not run through (exit $rc: $(tail -3 "$log" | tr '\n' ' '))"
    continue
  fi
  if ! "$driver" check "$work/src/source.zyn" "$work/target.zyn" > "$work/check.log" 2>&1 ||
    ! grep -q "^objects: $objects whole, 0 broken" "$work/check.log"; then
    failed "$kind import: $(tail -1 "$work/check.log")"
    continue
  fi
  echo "$kind import of $objects objects: $(( took / 1000 )) ms"

  for quarter in 1 2 3; do
    at=$(( took * quarter / 4 ))
    name="killed during a $kind import (at $(( at / 1000 )) of $(( took / 1000 )) ms)"
    cp "$work/src/empty.zyn" "$work/target.zyn"
    import "$app" "$source" "$work/target.zyn" "$at"
    rc=$?
    note=""
    [ "$rc" -eq 137 ] || note=" (the import had ended when the kill came: exit $rc)"
    dbs=$(check_databases "$app" "$work/target.zyn")
    "$driver" check "$work/src/source.zyn" "$work/target.zyn" > "$work/check.log" 2>&1
    checked=$?
    objects_after=$(tail -1 "$work/check.log")
    # The same import again, into what the kill left.
    import "$app" "$source" "$work/target.zyn"
    again=$?
    "$driver" check "$work/src/source.zyn" "$work/target.zyn" > "$work/check-again.log" 2>&1
    checked_again=$?
    line="$name: databases $dbs, $objects_after; imported again: $(tail -1 "$work/check-again.log")$note"
    if [ "$dbs" = intact ] && [ "$checked" -eq 0 ] && [ "$again" -eq 0 ] && [ "$checked_again" -eq 0 ]; then
      echo "$line"
    else
      failed "$line (exit of the second import $again: $(tail -2 "$log" | tr '\n' ' '))"
      grep '^broken\|^stray' "$work/check.log" "$work/check-again.log" | head -5
    fi
  done
  rm -rf "$app"
done

[ "$failures" -eq 0 ] && echo "import faults: all scenarios passed" || echo "import faults: $failures failed"
exit $(( failures > 0 ))
