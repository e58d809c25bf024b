#!/usr/bin/env bash
# scripts/win-qt with its cache in place makes nothing (no work folder left behind), and its
# cache's name changes with the toolchain file the build includes.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/scripts/script-test.sh
source "$here/script-test.sh"

# A copy of the files the script reads, so the toolchain file can be changed.
tree="$work/tree"
mkdir -p "$tree/scripts/lib" "$tree/cmake" "$work/cache" "$work/qt-work"
cp "$here/../../scripts/win-qt" "$tree/scripts/"
cp "$here/../../scripts/lib/cached-build.sh" "$tree/scripts/lib/"
cp "$here/../../cmake/mingw-w64.cmake" "$tree/cmake/"
export CLIENTLIST_CACHE="$work/cache" CLIENTLIST_QT_WORK="$work/qt-work"

cache=$("$tree/scripts/win-qt" --cache-dir)
mkdir -p "$cache" && touch "$cache/.complete"
said=$("$tree/scripts/win-qt")
expect_equal "a complete cache is printed" "$cache" "$said"
expect_equal "and nothing is left in the work folder" "" "$(ls -A "$work/qt-work")"

echo "# changed" >>"$tree/cmake/mingw-w64.cmake"
changed=$("$tree/scripts/win-qt" --cache-dir)
expect_equal "the toolchain file is part of the cache's name" different \
  "$([ "$changed" != "$cache" ] && echo different || echo same)"
finish
