#!/usr/bin/env bash
# Checks the Windows download: what it holds, that each program carries its manifest and the
# console programs import nothing Windows 7 lacks (check-windows-programs.py), that the command
# line starts under Wine, and that the dialog, started from the unpacked archive under Wine on
# a virtual display, shows itself in Chinese and converts a file, at 96 DPI and again at 144 DPI
# (150 %). Screenshots of it are left in build-win/dialog.png and build-win/dialog-144dpi.png.
# Argument: the .zip file. Runs inside the Wine prefix scripts/test-windows prepares.
set -uo pipefail
zip=$(realpath "$1")
cd "$(dirname "$0")/../.." || exit 1
export WINEDEBUG=-all WINEPREFIX="$PWD/build-win/wineprefix"
fail=0
say_fail() { echo "FAIL: $*"; fail=1; }

# Wine takes the screen's density from LogPixels (the user's setting, then the machine's).
set_dpi() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
  wine reg add 'HKCC\Software\Fonts' /v LogPixels /t REG_DWORD /d "$1" /f </dev/null >/dev/null 2>&1
}

unpacked=$(mktemp -d /tmp/clientlist-zip.XXXXXX)
trap 'set_dpi 96; wineserver -k >/dev/null 2>&1; rm -rf "$unpacked"' EXIT
python3 -c 'import sys, zipfile; zipfile.ZipFile(sys.argv[1]).extractall(sys.argv[2])' "$zip" "$unpacked"
top=$(ls "$unpacked")
dir="$unpacked/$top"
for name in clientlist.exe clientlist-tool.exe clientlist-access.exe README.txt licenses/Qt.txt licenses/SQLite.txt \
  licenses/libxml2.txt licenses/nlohmann-json.txt; do
  [ -f "$dir/$name" ] || say_fail "the archive lacks $name"
done
grep -q 'Microsoft Access Database Engine' "$dir/README.txt" || say_fail "README.txt says nothing about Access drivers"
grep -q 'Windows 7' "$dir/README.txt" || say_fail "README.txt does not say which Windows the programs run on"
python3 tests/package/check-windows-programs.py "$dir" || fail=1

wineserver -p </dev/null >/dev/null 2>&1
version=$(LANG=zh_CN.UTF-8 wine "$dir/clientlist.exe" --version </dev/null 2>/dev/null | tr -d '\r')
[ "$version" = "clientlist ${top#clientlist-}" ] || say_fail "clientlist.exe --version said: $version"

# The dialog: ClientConfig.xml is the format selected at start, so typing the path into the
# path box and pressing "生成" converts it. Arguments: the screenshot, the desktop's size.
convert_with_dialog() {
  local screenshot=$1 desktop=$2 work windows_path
  work=$(mktemp -d /tmp/clientlist-gui.XXXXXX)
  cat >"$work/ClientConfig.xml" <<'XML'
<clientinfor><ClientConfig><Mac>001a2b3c4d5e</Mac><IP>3232235777</IP><Name>PC01</Name><Mask>$FFFFFF00</Mask><Gateway>-1</Gateway><DNS1>0x08080808</DNS1><DNS2>134744072</DNS2></ClientConfig></clientinfor>
XML
  windows_path="Z:${work//\//\\}\\ClientConfig.xml"
  rm -f "$screenshot"
  if ! xvfb-run -a -s "-screen 0 ${desktop}x24" tests/package/drive-windows-dialog.sh "$dir/clientlist-tool.exe" \
    "$work" "$windows_path" "$screenshot" "$desktop"; then
    fail=1
  elif ! grep -q '^\[00-1A-2B-3C-4D-5E\]' "$work/Client.list"; then
    say_fail "the dialog at $desktop wrote an unexpected Client.list: $(<"$work/Client.list")"
  fi
  rm -rf "$work"
  [ -f "$screenshot" ] || say_fail "no screenshot $screenshot"
}

set_dpi 96
convert_with_dialog build-win/dialog.png 640x400
set_dpi 144 # 150 %
convert_with_dialog build-win/dialog-144dpi.png 960x600
set_dpi 96
[ $fail -eq 0 ] &&
  echo "package: $(basename "$zip") is sound; screenshots in build-win/dialog.png and build-win/dialog-144dpi.png"
exit $fail
