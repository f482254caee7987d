#!/usr/bin/env bash
# Runs CTest inside the X server that xvfb-run made, with one wineserver
# kept alive for the whole run so that each program starts fast.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/env.sh"
source "$(dirname "${BASH_SOURCE[0]}")/printer.sh"
# Wine reads the printer list when its first process starts.
pdf_printer_start || echo "ctest-under-wine: no PDF printer; the printing tests will fail" >&2
ensure_wineprefix
"$(wineserver_cmd)" -p
# Start Wine's desktop and services now, away from CTest's pipes: a test whose
# process started them would otherwise wait for them to close its output.
"$(wine_cmd)" "$BIN/wine_warmup.exe" </dev/null >/dev/null 2>&1 || true
cd "$BUILD"
# Under a full parallel run Wine now and then fails to start a process or
# loses the X focus to another test's window; a test that fails is run once
# more on its own time, and a second failure fails the run.
ctest --output-on-failure -j"$(nproc)" --repeat until-pass:2 "$@"
rc=$?
"$(wineserver_cmd)" -k 2>/dev/null || true
pdf_printer_stop
exit $rc
