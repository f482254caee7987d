# Sourced by the test scripts: the CUPS PDF printer that Wine prints to.
# pdf_printer_start makes sure cupsd runs (starting it only when it does not)
# and that the printer "PDF" exists as the default destination; it must run
# before the run's first Wine process, which reads the printer list when it
# starts. pdf_printer_stop stops cupsd only when pdf_printer_start started it.
QV_CUPSD_PID=

cupsd_answers() {
  [ "$(lpstat -r 2>/dev/null)" = "scheduler is running" ]
}

pdf_printer_start() {
  command -v cupsd >/dev/null 2>&1 || { echo "printer: cupsd is not installed (scripts/setup)" >&2; return 1; }
  if ! cupsd_answers; then
    # In the foreground, as our child, so that we know which cupsd to stop.
    cupsd -f </dev/null >/dev/null 2>&1 &
    QV_CUPSD_PID=$!
    local tries=0
    until cupsd_answers; do
      tries=$((tries + 1))
      if [ $tries -gt 100 ] || ! kill -0 "$QV_CUPSD_PID" 2>/dev/null; then
        echo "printer: cupsd does not answer" >&2
        return 1
      fi
      sleep 0.1
    done
  fi
  if ! lpstat -p PDF >/dev/null 2>&1; then
    # (CUPS warns that printer drivers are deprecated; the PDF printer needs one.)
    lpadmin -p PDF -v cups-pdf:/ -E -m lsb/usr/cups-pdf/CUPS-PDF_opt.ppd 2> >(grep -v deprecated >&2) || return 1
  fi
  lpadmin -d PDF
}

pdf_printer_stop() {
  [ -n "$QV_CUPSD_PID" ] || return 0
  # Let the last jobs reach their PDF files before the scheduler goes.
  local tries=0
  while [ -n "$(lpstat -o 2>/dev/null)" ] && [ $tries -lt 100 ]; do
    tries=$((tries + 1))
    sleep 0.1
  done
  kill "$QV_CUPSD_PID" 2>/dev/null || true
  wait "$QV_CUPSD_PID" 2>/dev/null || true
  QV_CUPSD_PID=
}
