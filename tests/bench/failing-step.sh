#!/usr/bin/env bash
# The benchmark's steps stop it when they fail, with a message naming the step, instead of
# timing a failed conversion as if it had succeeded.
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
failures=0

# Runs the steps in a shell of their own; expects it to stop with status 1 and the message.
expect_stop() {
  local what="$1" message="$2" status=0 said
  shift 2
  said=$( (
    set -euo pipefail
    source "$root/bench/lib.sh"
    # shellcheck disable=SC2030 # the steps' settings, in their own shell on purpose
    runs=2 fresh=""
    "$@"
    echo "went on"
  ) 2>&1) || status=$?
  if [ "$status" -ne 1 ] || ! grep -qF "$message" <<<"$said" || grep -q 'went on' <<<"$said"; then
    echo "FAIL: $what: status $status, said: $said"
    failures=$((failures + 1))
  fi
}

expect_stop "a conversion that fails" "bench: csx.dat (20000): ours failed (exit 3)" \
  pairs "csx.dat (20000)" "echo 连接数据库异常 >&2; exit 3" "true"
expect_stop "a reference that fails inside its pipeline" "bench: wks.ini (20000): reference failed (exit 1)" \
  pairs "wks.ini (20000)" "true" "false | cat"
printf '[A]\r\nmac=A\r\n\r\n' >"$out/Client.list"
expect_stop "a conversion that writes too few workstations" "bench: kb.xml (20000): wrote 1 of 20000" \
  check_written "kb.xml (20000)" "$out/Client.list" 20000

# And steps that succeed are timed.
timed=$(
  source "$root/bench/lib.sh"
  runs=3 fresh=""
  pairs "IP MAC" "true" "true"
  [ -n "$ours_cpu" ] && [ -n "$cpu_ratio" ] && [ "$ours_kib" -gt 0 ] && echo timed
)
[ "$timed" = timed ] || { echo "FAIL: steps that succeed are not timed"; failures=$((failures + 1)); }

echo "$((4 - failures)) passed, $failures failed"
[ "$failures" -eq 0 ]
