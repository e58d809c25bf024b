#!/usr/bin/env bash
# clientlist.exe under Wine with its source in a folder the operator may not write (made so on
# the host): the plain message names the folder and what to do, nothing changes there, and
# --output-dir writes the list elsewhere. Mode 0555 does not stop root, so as root the folder
# is made immutable instead (chattr +i); where neither holds, the test says why and skips.
set -uo pipefail
program=$1
work=$(mktemp -d)
source="$work/网吧 只读"
elsewhere="$work/另存"
cleanup() {
  chattr -i "$source" 2>/dev/null
  chmod 755 "$source" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

mkdir "$source" "$elsewhere"
printf '[00-1a-2b-3c-4d-5e]\r\nWksName=PC01\r\nIpAddr=10.0.0.1\r\n' >"$source/wks.ini"
printf '[OLD]\r\n' >"$source/Client.list"
chmod 555 "$source"
[ "$(id -u)" = 0 ] && chattr +i "$source" 2>/dev/null
if touch "$source/.probe" 2>/dev/null; then
  rm -f "$source/.probe"
  echo "skipped: this user can write into any folder here (root, and the file system or the missing" \
    "CAP_LINUX_IMMUTABLE allows no immutable folder)"
  exit 77
fi
before=$(ls -A "$source"; cat "$source/Client.list")

folder=$(winepath -w "$source")
wine "$program" --format 3 "$folder\\wks.ini" >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 1 ] || fail "exit status $status, expected 1; stderr: $(cat "$work/err")"
[ ! -s "$work/out" ] || fail "standard output: $(cat "$work/out")"
# shellcheck disable=SC1111 # the message's own quotation marks
head -n 1 "$work/err" | grep -qF "不能在文件夹“$folder”中保存 Client.list：" || fail "stderr: $(cat "$work/err")"
grep -qxF "请以管理员身份运行本工具，或者把 Client.list 保存到其他文件夹。" "$work/err" || fail "stderr: $(cat "$work/err")"
[ "$(ls -A "$source"; cat "$source/Client.list")" = "$before" ] || fail "the source folder changed"

target=$(winepath -w "$elsewhere")
wine "$program" --format 3 --output-dir "$target" "$folder\\wks.ini" >"$work/out" 2>"$work/err"
status=$?
[ "$status" = 0 ] || fail "--output-dir: exit status $status; stderr: $(cat "$work/err")"
[ "$(cat "$work/out")" = "完成！导出的文件位置：$target\\Client.list" ] || fail "--output-dir: $(cat "$work/out")"
grep -q '^\[00-1A-2B-3C-4D-5E\]' "$elsewhere/Client.list" || fail "--output-dir: no list in $elsewhere"
[ "$(ls -A "$source"; cat "$source/Client.list")" = "$before" ] || fail "the source folder changed"
echo "passed"
