#!/usr/bin/env bash
# Starts the Windows dialog under Wine on the display given (run by check-windows-zip.sh
# inside xvfb-run), takes a screenshot, types the source's path into the path box and presses
# "生成" with the keyboard, and waits for "Client.list" to appear in the source's folder.
# Arguments: clientlist-tool.exe, the source's folder, its Windows path, the screenshot file,
# and the size of Wine's desktop (640x400 unless given).
set -uo pipefail
tool=$1 work=$2 windows_path=$3 screenshot=$4 size=${5:-640x400}

LANG=zh_CN.UTF-8 wine explorer /desktop=clientlist,"$size" "$tool" </dev/null >/dev/null 2>&1 &
desktop=""
for _ in $(seq 60); do
  desktop=$(xdotool search --name 'clientlist - Wine' 2>/dev/null | head -1)
  [ -n "$desktop" ] && break
  sleep 0.5
done
[ -n "$desktop" ] || { echo "FAIL: the dialog's desktop never appeared"; exit 1; }
sleep 4 # the dialog draws itself
import -window root "$screenshot"
# Keys reach the window under the pointer (there is no window manager): the middle of the
# desktop, where the dialog is centred.
width=${size%x*} height=${size#*x}
xdotool mousemove --window "$desktop" $((width / 2)) $((height / 2)) 2>/dev/null
xdotool windowfocus --sync "$desktop" 2>/dev/null
xdotool key Tab
xdotool type --delay 20 "$windows_path"
xdotool key Tab space
for _ in $(seq 40); do
  [ -f "$work/Client.list" ] && exit 0
  sleep 0.5
done
echo "FAIL: no Client.list after pressing 生成"
exit 1
