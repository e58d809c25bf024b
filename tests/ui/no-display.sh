#!/usr/bin/env bash
# The dialog started where there is no display: a plain message that points to the command
# line and exit status 1, never Qt's abort. Argument: the dialog program.
set -uo pipefail
tool=$1
fail=0
check() { # description, then the environment changes to run with
  local what=$1
  shift
  local err status
  err=$(env -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$@" "$tool" 2>&1 >/dev/null </dev/null)
  status=$?
  if [ "$status" -ne 1 ] || ! grep -q 'clientlist --format KIND SOURCE' <<<"$err" || grep -q 'einstall' <<<"$err"; then
    echo "FAIL ($what): status $status, said:"
    echo "$err"
    fail=1
  else
    echo "ok ($what)"
  fi
}
check "no DISPLAY" -u DISPLAY
check "a display that cannot be reached" DISPLAY=:97531
exit $fail
