#!/usr/bin/env bash
# Checks the Debian package: what it holds, lintian finds no error, and the packaged
# command line runs from an unpacked copy. Argument: the .deb file.
set -euo pipefail
deb=$1
version=$(dpkg-deb -f "$deb" Version)
fail=0
contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for path in ./usr/bin/clientlist ./usr/bin/clientlist-tool ./usr/share/applications/clientlist-tool.desktop \
  ./usr/share/icons/hicolor/scalable/apps/clientlist-tool.svg ./usr/share/man/man1/clientlist.1.gz \
  ./usr/share/doc/clientlist/README.md.gz ./usr/share/doc/clientlist/copyright; do
  if ! grep -qxF "$path" <<<"$contents"; then
    echo "FAIL: the package lacks $path"
    fail=1
  fi
done
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 qt6-qpa-plugins fonts-wqy-microhei libsqlite3-0 libxml2; do
  grep -q "$needed" <<<"$depends" || { echo "FAIL: Depends lacks $needed: $depends"; fail=1; }
done
if ! report=$(lintian --fail-on error "$deb" 2>&1); then
  echo "FAIL: lintian reports errors:"
  echo "$report"
  fail=1
fi
unpacked=$(mktemp -d)
trap 'rm -rf "$unpacked"' EXIT
dpkg-deb -x "$deb" "$unpacked"
said=$("$unpacked/usr/bin/clientlist" --version)
[ "$said" = "clientlist $version" ] || { echo "FAIL: packaged clientlist --version said: $said"; fail=1; }
[ $fail -eq 0 ] && echo "package: $deb is sound"
exit $fail
