#!/usr/bin/env bash
# Runs a Windows test program of the native windows under Wine, inside a
# virtual desktop (Wine draws captions only there) on an X display: the
# one given by DISPLAY, else a private Xvfb. Screenshots the program writes
# as BMP become PNG files in SCREENSHOT_DIR. KELMORA_UI_DPI (default 96)
# is the screen's resolution in dots per inch, the prefix's LogPixels.
#   win32-ui-test.sh PROGRAM SCREENSHOT_DIR [test program arguments...]
set -euo pipefail
program=$1
shots=$2
shift 2

if [ -z "${DISPLAY:-}" ]; then
  # The server picks a free display itself: parallel runs never share one.
  displayfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
  xvfb_pid=$!
  for _ in $(seq 100); do [ -s "$displayfile" ] && break; sleep 0.1; done
  DISPLAY=":$(cat "$displayfile")"
  export DISPLAY
  rm -f "$displayfile"
  trap 'kill "$xvfb_pid" 2>/dev/null || true' EXIT
fi

build=$(cd "$(dirname "$shots")" && pwd)
mkdir -p "$shots"
# A prefix of its own: the desktop and its wineserver are this run's alone.
export WINEPREFIX=${KELMORA_UI_WINEPREFIX:-$build/wine-ui}
# The prefix kind of the program's build (a 64-bit program needs a win64 prefix).
export WINEARCH=${KELMORA_UI_WINEARCH:-win32}
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  wine wineboot --init >/dev/null 2>&1
  wineserver -w
fi
# VB's MS Sans Serif, and Marlett for the caption buttons (without it they
# show as letters): the system's font folder of the prefix takes Wine's own.
fonts="$WINEPREFIX/drive_c/windows/Fonts"
if [ -d /usr/share/wine/fonts ] && [ ! -e "$fonts/marlett.ttf" ]; then
  cp /usr/share/wine/fonts/*.ttf /usr/share/wine/fonts/*.fon "$fonts/"
fi
# Wine takes the resolution from the user's desktop settings (older
# versions from the hardware profile's fonts): both say the same. Runs at
# other resolutions keep reports of their own.
dpi=${KELMORA_UI_DPI:-96}
for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
  wine reg add "$key" /v LogPixels /t REG_DWORD /d "$dpi" /f >/dev/null
done
suffix=
[ "$dpi" = 96 ] || suffix="_${dpi}dpi"

report="$build/$(basename "$program" .exe)$suffix.xml"
rm -f "$report" "$shots"/*.req
export KELMORA_SCREENSHOT_DIR
KELMORA_SCREENSHOT_DIR=$(winepath -w "$shots")

photographer() {
  while :; do
    for req in "$shots"/*.req; do
      [ -e "$req" ] || continue
      read -r x y w h < "$req" || continue
      import -window root -crop "${w}x${h}+${x}+${y}" +repage "${req%.req}.png" || true
      rm -f "$req"
    done
    sleep 0.05
  done
}
photographer &
photographer_pid=$!
trap 'kill "$photographer_pid" ${xvfb_pid:-} 2>/dev/null || true' EXIT

# The desktop does not hand back the program's exit code: its report tells.
timeout --kill-after=10 "${KELMORA_UI_TIMEOUT:-900}" \
  wine explorer /desktop=KelmoraTest,1024x768 "$program" "--gtest_output=xml:$(winepath -w "$report")" "$@" || true
# The desktop may outlive the program; nothing of this prefix is needed now.
wineserver -k || true

if [ ! -s "$report" ]; then
  echo "no test report: the program did not finish ($report)" >&2
  exit 1
fi
grep -E '<testcase|<failure' "$report" | sed -E 's/^ +//' | cut -c1-300
if ! grep -q '<testsuites[^>]* failures="0"[^>]* errors="0"' "$report"; then
  echo "failures in $report" >&2
  exit 1
fi
