#!/usr/bin/env bash
# scripts/check-format when clang-format cannot do its work: it fails and says why, both when
# clang-format is missing and when it fails for a reason of its own.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/scripts/script-test.sh
source "$here/script-test.sh"
checkout="$here/../.."

# A PATH with the tools the script uses, but a clang-format of the test's choosing.
mkdir -p "$work/bin"
for tool in bash git xargs grep cut sort sed dirname cat; do ln -s "$(command -v "$tool")" "$work/bin/$tool"; done

status=0
said=$(PATH="$work/bin" "$checkout/scripts/check-format" 2>&1) || status=$?
expect_equal "without clang-format it fails" 1 "$status"
expect_contains "saying what is missing" "clang-format cannot be run" "$said"

printf '#!/bin/sh\necho "clang-format: cannot read the configuration" >&2\nexit 3\n' >"$work/bin/clang-format"
chmod +x "$work/bin/clang-format"
status=0
said=$(PATH="$work/bin" "$checkout/scripts/check-format" 2>&1) || status=$?
expect_equal "a clang-format that fails fails the check" 1 "$status"
expect_contains "with its own words" "cannot read the configuration" "$said"
finish
