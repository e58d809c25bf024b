#!/usr/bin/env bash
# ./run builds in its checkout but starts the program in the folder it was typed in, so a
# relative path among the arguments is the caller's; a failed build stops it with the build's
# output. Run on a copy of ./run in a checkout whose scripts and program only say what they
# were asked.
set -euo pipefail
# shellcheck source=tests/scripts/script-test.sh
source "$(dirname "$0")/script-test.sh"
checkout="$work/checkout 测试"
mkdir -p "$checkout/scripts" "$checkout/build/bin" "$work/café folder"
cp "$(dirname "$0")/../../run" "$checkout/run"
printf '#!/bin/sh\nexit 0\n' >"$checkout/scripts/install-deps"
# shellcheck disable=SC2016 # $PWD and $* are the stand-ins' own
printf '#!/bin/sh\necho "$PWD" >"%s/built-in"\n[ ! -f "%s/build-fails" ] || { echo "compiler says no"; exit 2; }\n' \
  "$work" "$work" >"$checkout/scripts/build"
# shellcheck disable=SC2016
printf '#!/bin/sh\necho "$PWD|$*"\n' >"$checkout/build/bin/clientlist"
chmod +x "$checkout/run" "$checkout/scripts/"* "$checkout/build/bin/clientlist"

said=$(cd "$work/café folder" && "$checkout/run" --format 1 csx.dat)
expect_equal "the program starts in the caller's folder" "$work/café folder|--format 1 csx.dat" "$said"
expect_equal "the build runs in the checkout" "$checkout" "$(<"$work/built-in")"
said=$(cd "$work/café folder" && ../"checkout 测试"/run --list-formats)
expect_equal "started by a relative path" "$work/café folder|--list-formats" "$said"

touch "$work/build-fails"
status=0
said=$(cd "$work/café folder" && "$checkout/run" --format 1 csx.dat 2>&1) || status=$?
expect_equal "a failed build stops ./run" 1 "$status"
expect_contains "the build's output is shown" "compiler says no" "$said"
expect_contains "and said to be the build's" "run: the build failed" "$said"
finish
