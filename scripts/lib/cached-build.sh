# shellcheck shell=bash
# Sourced by scripts/win-deps and scripts/win-qt: a build into a cache directory that is
# either complete or absent, never half made.
#   cache_key FILE...                     the first 8 hex digits of a hash over the files: what
#       of the repository shapes the result goes into the cache's name
#   begin_cached_build TAG PREFIX [DIR]   prints PREFIX and exits when it is complete; else waits
#       for another build of PREFIX that is running (two checkouts on one machine), sets prefix
#       and work (a new folder under DIR, by default the temporary folder) and arranges that an
#       end by failure or interruption removes the work folder, PREFIX.partial and the
#       temporary deb-src list. Nothing is made when the cache is complete.
#   step NAME COMMAND...                  runs a step with its output in a log, shown (the end
#       of it) with the step's name when it fails; a command that fails anywhere inside the
#       step fails it
#   use_debian_sources                    a deb-src twin of the machine's Debian list, so that
#       apt-get source finds Debian's source packages
#   finish_cached_build                   moves PREFIX.partial into place and prints PREFIX
cached_build_sources_list=/etc/apt/sources.list.d/clientlist-debsrc.sources

cache_key() {
  local hash
  # shellcheck disable=SC2312 # every script that sources this sets pipefail
  hash=$(cat "$@" | sha1sum)
  echo "${hash:0:8}"
}

begin_cached_build() {
  build_tag=$1
  prefix=$2
  local work_parent=${3:-${TMPDIR:-/tmp}}
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
  mkdir -p "$(dirname "$prefix")"
  # A second build of the same cache would remove the first one's half-made directory.
  exec {cached_build_lock}>"$prefix.lock"
  if ! flock -n "$cached_build_lock"; then
    echo "$build_tag: waiting for another build of $prefix" >&2
    flock "$cached_build_lock"
  fi
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
  mkdir -p "$work_parent"
  work=$(mktemp -d "$work_parent/clientlist-$build_tag.XXXXXX")
  trap 'rm -rf "$work" "$prefix.partial"; rm -f "$cached_build_sources_list"' EXIT
  rm -rf "$prefix.partial"
}

step() {
  local name=$1 status
  shift
  echo "$build_tag: $name" >&2
  # Bash ignores -e inside anything run as the condition of an if or after "!", even where a
  # subshell sets it again: the step runs as a command of its own, with -e in force.
  set +e
  (
    set -e
    "$@"
  ) >"$work/step.log" 2>&1
  status=$?
  set -e
  if [ "$status" -ne 0 ]; then
    tail -40 "$work/step.log" >&2
    echo "$build_tag: FAILED at: $name" >&2
    exit 1
  fi
}

use_debian_sources() {
  [ -f /etc/apt/sources.list.d/debian.sources ] || { echo "no /etc/apt/sources.list.d/debian.sources"; return 1; }
  sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$cached_build_sources_list"
  apt-get update -qq
}

finish_cached_build() {
  touch "$prefix.partial/.complete"
  mv "$prefix.partial" "$prefix"
  echo "$prefix"
}
