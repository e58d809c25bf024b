# shellcheck shell=bash
# Sourced by the build scripts. configure_build DIR [cmake arguments...] configures DIR
# unless it was configured completely with the same arguments before. A configure that
# failed or was interrupted leaves no mark, so the next run starts DIR afresh instead of
# building from a half-written cache.
configure_build() {
  local dir=$1
  shift
  local stamp="$dir/.configured"
  local wanted="${CC:-}|${CXX:-}|$*"
  if [ -f "$stamp" ] && [ "$(<"$stamp")" = "$wanted" ] && [ -f "$dir/CMakeCache.txt" ]; then
    return 0
  fi
  rm -rf "$dir"
  local log
  log=$(mktemp)
  if ! cmake -S . -B "$dir" "$@" >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    rm -rf "$dir"
    echo "configuring $dir failed (see above)" >&2
    return 1
  fi
  rm -f "$log"
  printf '%s' "$wanted" >"$stamp"
}
