# shellcheck shell=bash
# Sourced by the script tests: a work folder ($work, removed at the end), and checks that print
# "ok" or "FAIL" with what was expected; finish exits 1 when any check failed.
script_test_failed=0
work=$(mktemp -d)
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT

expect_equal() { # what expected actual
  if [ "$2" = "$3" ]; then
    echo "ok: $1"
  else
    printf 'FAIL: %s\n  expected: %s\n  actual:   %s\n' "$1" "$2" "$3"
    script_test_failed=1
  fi
}

expect_contains() { # what needle haystack
  if [[ "$3" == *"$2"* ]]; then
    echo "ok: $1"
  else
    printf 'FAIL: %s\n  expected to contain: %s\n  actual: %s\n' "$1" "$2" "$3"
    script_test_failed=1
  fi
}

finish() {
  exit "$script_test_failed"
}
