# Sourced by scripts/win-deps and scripts/win-qt: a build into a cache directory that is
# either complete or absent, never half made.
#   begin_cached_build TAG PREFIX [WORK]  prints PREFIX and exits when it is complete; else sets
#       prefix and work (WORK, or a new temporary folder) and arranges that an end by failure
#       or interruption removes the work folder, PREFIX.partial and the temporary deb-src list
#   step NAME COMMAND...                  runs a step with its output in a log, shown (the end
#       of it) with the step's name when it fails
#   use_debian_sources                    a deb-src twin of the machine's Debian list, so that
#       apt-get source finds Debian's source packages
#   finish_cached_build                   moves PREFIX.partial into place and prints PREFIX
cached_build_sources_list=/etc/apt/sources.list.d/clientlist-debsrc.sources

begin_cached_build() {
  build_tag=$1
  prefix=$2
  if [ -f "$prefix/.complete" ]; then
    echo "$prefix"
    exit 0
  fi
  work=${3:-$(mktemp -d)}
  trap 'rm -rf "$work" "$prefix.partial"; rm -f "$cached_build_sources_list"' EXIT
  mkdir -p "$(dirname "$prefix")"
  rm -rf "$prefix.partial"
}

step() {
  local name=$1
  shift
  echo "$build_tag: $name" >&2
  if ! ("$@") >"$work/step.log" 2>&1; then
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
