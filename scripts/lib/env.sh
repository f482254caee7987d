# Sourced by the scripts: where things are and how Wine runs for this project.
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
BUILD=${BUILD:-$ROOT/build}
BIN=$BUILD/bin

export WINEPREFIX=$BUILD/wineprefix
export WINEARCH=win64
export WINEDEBUG=-all
# Never try to download Mono or Gecko.
export WINEDLLOVERRIDES="mscoree=;mshtml="
# US English: ANSI code page 1252, OEM code page 437.
export LANG=en_US.UTF-8 LC_ALL=en_US.UTF-8

wine_cmd() {
  if command -v wine >/dev/null 2>&1; then echo wine
  elif command -v wine64 >/dev/null 2>&1; then echo wine64
  else echo /usr/lib/wine/wine64; fi
}

wineserver_cmd() {
  if command -v wineserver >/dev/null 2>&1; then echo wineserver
  else echo /usr/lib/wine/wineserver64; fi
}

# Creates the private prefix once; later runs reuse it.
ensure_wineprefix() {
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    mkdir -p "$WINEPREFIX"
    "$(wine_cmd)" wineboot -i >/dev/null 2>&1 || true
    "$(wineserver_cmd)" -w || true
  fi
  # Debian keeps Wine's own fonts outside the prefix, where the caption
  # buttons' symbol font is not found; the prefix gets its own copy.
  if [ -f /usr/share/wine/fonts/marlett.ttf ] && [ ! -f "$WINEPREFIX/drive_c/windows/Fonts/marlett.ttf" ]; then
    cp /usr/share/wine/fonts/marlett.ttf "$WINEPREFIX/drive_c/windows/Fonts/"
  fi
  # There is no window manager under Xvfb: a managed window makes Wine wait
  # for one (about 2 s a window), so Wine places its windows itself.
  if ! grep -q '"Managed"="N"' "$WINEPREFIX/user.reg" 2>/dev/null; then
    "$(wine_cmd)" reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 || true
    "$(wineserver_cmd)" -w || true
  fi
}
