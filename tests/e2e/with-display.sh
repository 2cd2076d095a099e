#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a private X server (Xvfb) with a small window manager
# (openbox), then stops both. Usage: with-display.sh [-s WxH] command args...
# The server picks a free display number itself, so several of these can run at
# once and none touches a display the developer is using.
set -euo pipefail
size=1920x1080
if [ "${1:-}" = "-s" ]; then size=$2; shift 2; fi
workdir=$(mktemp -d)
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$workdir"
}
trap cleanup EXIT
mkfifo "$workdir/displayfd"
# -noreset: by default the server resets whenever its last client leaves, and
# every poll below is such a client until openbox is in; a reset drops every
# connection still being set up, so openbox, connecting just then, would fail to
# open the display.
Xvfb -displayfd 3 -screen 0 "${size}x24" -dpi 96 -nolisten tcp -noreset 3>"$workdir/displayfd" >"$workdir/xvfb.log" 2>&1 &
x_pid=$!
read -r -t 20 display_number <"$workdir/displayfd" || { echo "Xvfb did not start" >&2; cat "$workdir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$display_number"
unset QT_QPA_PLATFORM
# PELLWICK_WINDOW_MANAGER=none leaves the screen bare: no window manager raises
# or focuses anything, so what a program does itself is what is seen.
# openbox names itself on the root as soon as it holds the screen, before it has
# read its settings and theme; it runs its --startup command only once it has
# taken in the windows already there and is about to handle requests. Both are
# waited for.
started="$workdir/openbox-started"
wm_runs() { [ -e "$started" ] && xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
if [ "${PELLWICK_WINDOW_MANAGER:-openbox}" != none ]; then
  # On a loaded machine where other X servers come and go, openbox now and then
  # fails to open the fresh display and exits at once; a test that went on
  # without it would find no one to maximise, focus or close its windows. So it
  # is started again while it dies, and the command never runs without it.
  deadline=$((SECONDS + 60))
  until wm_runs; do
    if [ -z "${wm_pid:-}" ] || ! kill -0 "$wm_pid" 2>/dev/null; then
      if [ -n "${wm_pid:-}" ]; then
        echo "openbox ended before taking the screen; starting it again" >&2
        sleep 0.5
      fi
      openbox --sm-disable --startup "touch $started" >>"$workdir/openbox.log" 2>&1 &
      wm_pid=$!
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "the window manager did not take the screen" >&2
      cat "$workdir/openbox.log" >&2
      exit 1
    fi
    sleep 0.05
  done
fi
# A failure says whether the window manager was still there, and what it logged:
# a test whose windows nobody maps or focuses fails for a reason of its own.
status=0
"$@" || status=$?
if [ "$status" -ne 0 ] && [ -n "${wm_pid:-}" ]; then
  kill -0 "$wm_pid" 2>/dev/null || echo "with-display.sh: openbox had ended before the command did" >&2
  if [ -s "$workdir/openbox.log" ]; then
    echo "with-display.sh: openbox's log:" >&2
    cat "$workdir/openbox.log" >&2
  fi
fi
exit "$status"
