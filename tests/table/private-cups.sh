#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A private CUPS scheduler for printing tests, so that a test never touches the
# printers of the machine it runs on.
#
#   private-cups.sh start DIR   starts cupsd with its config, spool, logs and
#                               socket under DIR, adds a cups-pdf queue "TablePdf"
#                               as its default, and prints the socket path (for
#                               CUPS_SERVER) on stdout. cups-pdf writes into DIR/out.
#   private-cups.sh queue DIR NAME URI [LPADMIN-OPTION...]
#                               adds a queue with the cups-pdf driver on another
#                               device (a fault to print on).
#   private-cups.sh reset DIR   cancels every job and leaves "TablePdf" alone,
#                               accepting, enabled and the default.
#   private-cups.sh freeze DIR  stops that cupsd with SIGSTOP: it still takes
#                               connections but answers nothing.
#   private-cups.sh thaw DIR    lets it go on.
#   private-cups.sh stop DIR    stops that cupsd.
#
# cups-pdf reads its settings from a fixed place under /etc/cups. The scheduler
# runs in a mount namespace of its own where a private cups-pdf.conf is bound
# over that file, so the machine's copy is neither read nor changed.
# Besides the machine's backends the scheduler has "pellwick-slow:FOLDER", a
# printer that takes 20 s over each job and then writes it to FOLDER/slow-JOB.prn.
# Exit status 77 means this machine cannot run a private scheduler (not root,
# no cupsd, no cups-pdf backend, no mount namespaces); the reason is on stderr.
set -euo pipefail

action=${1:-}
dir=${2:-}
[ -n "$action" ] && [ -n "$dir" ] || { echo "usage: $0 start|stop DIR" >&2; exit 2; }

cant() { echo "private CUPS unavailable: $*" >&2; exit 77; }

stop() {
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    if kill "$pid" 2>/dev/null; then
      for _ in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
      kill -9 "$pid" 2>/dev/null || true
    fi
    rm -f "$dir/cupsd.pid"
  fi
}

ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

# The good queue. Its PostScript goes through poppler's cairo renderer: the
# default, Ghostscript's ps2write, turns text into glyphs no one can read back,
# so the printed file could not show whether the page held its captions as text.
add_table_queue() {
  lpadmin -p TablePdf -E -v cups-pdf:/ -P "$ppd" -o pdftops-renderer-default=pdftocairo >&2 &&
    lpadmin -d TablePdf >&2
}

case "$action" in
  stop) stop; exit 0 ;;
  freeze) kill -STOP "$(cat "$dir/cupsd.pid")"; exit ;;
  thaw) kill -CONT "$(cat "$dir/cupsd.pid")"; exit ;;
  queue|reset)
    export CUPS_SERVER="$dir/cups.sock"
    if [ "$action" = queue ]; then
      [ $# -ge 4 ] || { echo "usage: $0 queue DIR NAME URI [LPADMIN-OPTION...]" >&2; exit 2; }
      name=$3 uri=$4
      shift 4
      exec lpadmin -p "$name" -E -v "$uri" -P "$ppd" "$@" >&2
    fi
    cancel -a -x >&2 2>/dev/null || true
    for queue in $(lpstat -e 2>/dev/null); do
      [ "$queue" = TablePdf ] || lpadmin -x "$queue" >&2
    done
    if lpstat -p TablePdf >/dev/null 2>&1; then
      cupsenable TablePdf >&2 && cupsaccept TablePdf >&2 && lpadmin -d TablePdf >&2
    else
      add_table_queue
    fi
    exit ;;
  start) ;;
  *) echo "usage: $0 start|queue|reset|freeze|thaw|stop DIR" >&2; exit 2 ;;
esac

[ "$(id -u)" = 0 ] || cant "cupsd and the cups-pdf backend must run as root (uid $(id -u))"
command -v cupsd >/dev/null || cant "cupsd is not installed (package cups-daemon)"
command -v lpadmin >/dev/null || cant "lpadmin is not installed (package cups-client)"
[ -x /usr/lib/cups/backend/cups-pdf ] || cant "the cups-pdf backend is missing (package printer-driver-cups-pdf)"
[ -f "$ppd" ] || cant "the cups-pdf PPD $ppd is missing"
[ -f /etc/cups/cups-pdf.conf ] || cant "/etc/cups/cups-pdf.conf is missing, nothing to bind over"
unshare --mount true 2>/dev/null || cant "no mount namespaces here (unshare --mount failed)"

mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
# Filters run as lp and must reach their files under DIR.
chmod 755 "$dir"
mkdir -p "$dir/backend" "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/out" "$dir/cups-pdf-spool"
chmod 755 "$dir/etc" "$dir/log"
chmod 1777 "$dir/spool/tmp"
chmod 777 "$dir/out"
socket="$dir/cups.sock"

cat >"$dir/etc/cupsd.conf" <<EOF
Listen $socket
LogLevel info
Browsing No
BrowseLocalProtocols none
DefaultAuthType None
WebInterface No
JobRetryLimit 0
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
# For a queue that looks ready but whose scheduler refuses every job sent to it,
# as an access list would. Local clients pass any address rule, so the rule
# names a user no one is.
<Policy refuse-jobs>
  <Limit Create-Job Print-Job Print-URI Validate-Job>
    AuthType Default
    Require user pellwick-nobody
  </Limit>
  <Limit All>
    Order allow,deny
    Allow all
  </Limit>
</Policy>
EOF

cat >"$dir/etc/cups-files.conf" <<EOF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
SystemGroup root
# Queues on a file: device, to try a device that cannot be written.
FileDevice Yes
EOF

cat >"$dir/cups-pdf.conf" <<EOF
Out $dir/out
AnonDirName $dir/out
Spool $dir/cups-pdf-spool
Log $dir/log
LogType 3
Grp root
TitlePref 0
Label 0
EOF

# The machine's backends and the slow one, bound over the machine's folder of
# backends in the scheduler's namespace. Run as root (mode 0700), it may write
# where the test looks.
cp -a /usr/lib/cups/backend/. "$dir/backend/"
cat >"$dir/backend/pellwick-slow" <<'SLOW'
#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct pellwick-slow "Unknown" "Pellwick slow printer"'; exit 0; fi
sleep 20
out=${DEVICE_URI#pellwick-slow:}
if [ -n "${6:-}" ]; then cat "$6"; else cat; fi >"$out/slow-$1.prn"
SLOW
chmod 0700 "$dir/backend/pellwick-slow"

stop
# The scheduler outlives this script; the caller runs "stop" when it is done.
unshare --mount sh -c '
  mount --bind "$1/cups-pdf.conf" /etc/cups/cups-pdf.conf || exit 1
  mount --bind "$1/backend" /usr/lib/cups/backend || exit 1
  exec cupsd -f -c "$1/etc/cupsd.conf" -s "$1/etc/cups-files.conf"
' sh "$dir" >"$dir/log/cupsd.out" 2>&1 &
echo $! >"$dir/cupsd.pid"

export CUPS_SERVER="$socket"
for _ in $(seq 1 100); do
  if [ -S "$socket" ] && lpstat -r >/dev/null 2>&1; then break; fi
  kill -0 "$(cat "$dir/cupsd.pid")" 2>/dev/null || { cat "$dir/log/cupsd.out" "$dir/log/error_log" >&2 2>/dev/null; stop; exit 1; }
  sleep 0.1
done
lpstat -r >/dev/null 2>&1 || { echo "private cupsd did not answer on $socket" >&2; stop; exit 1; }

add_table_queue || { stop; exit 1; }
echo "$socket"
