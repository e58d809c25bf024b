#!/usr/bin/env bash
# The cached builds of the Windows libraries: a command that fails in the middle of a step
# fails the build, naming the step, and leaves neither cache nor work folder; a cache that is
# complete is used without making anything; a build that succeeds leaves only its cache.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/scripts/script-test.sh
source "$here/script-test.sh"
library="$here/../../scripts/lib/cached-build.sh"

# A build script as scripts/win-deps is, with the steps given as its arguments.
cat >"$work/build" <<SCRIPT
#!/usr/bin/env bash
set -euo pipefail
source "$library"
begin_cached_build test "$work/cache/lib" "$work/tmp"
fails_in_the_middle() { false; echo "went on" >"$work/went-on"; }
succeeds() { mkdir -p "\$prefix.partial" && echo made >"\$prefix.partial/made"; }
for s in "\$@"; do step "step \$s" "\$s"; done
finish_cached_build
SCRIPT
chmod +x "$work/build"
mkdir -p "$work/tmp"

status=0
said=$("$work/build" succeeds fails_in_the_middle 2>&1) || status=$?
expect_equal "a command failing inside a step fails the build" 1 "$status"
expect_contains "naming the step" "test: FAILED at: step fails_in_the_middle" "$said"
expect_equal "the step went no further" no "$([ -e "$work/went-on" ] && echo yes || echo no)"
expect_equal "no cache, no half-made cache" "" "$(find "$work/cache" -mindepth 1 -maxdepth 1 ! -name '*.lock')"
expect_equal "no work folder left" "" "$(ls "$work/tmp")"

said=$("$work/build" succeeds 2>/dev/null)
expect_equal "a build prints its cache" "$work/cache/lib" "$said"
expect_equal "the cache holds what the steps made" made "$(<"$work/cache/lib/made")"
expect_equal "and no work folder is left" "" "$(ls "$work/tmp")"

said=$("$work/build" fails_in_the_middle 2>&1)
expect_equal "a complete cache is used as it is, running no step" "$work/cache/lib" "$said"
expect_equal "making no work folder" "" "$(ls "$work/tmp")"
finish
