#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes docs/screenshot.png, the README's picture of the main screen: the program
# on a private 1024 x 768 X server with a window manager, four guesses typed into
# the default 5 x 4 board, Go pressed and the run watched to its pocket.
#   bash docs/make-screenshot.sh [PROGRAM]   (default build/app/app/pellwick)
# Needs the test packages (xvfb, openbox, xdotool, imagemagick). The clicks are
# placed for the panel as it stands on a 1024 x 768 screen.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$top/build/app/app/pellwick}")
[ -x "$program" ] || { echo "no program at $program (bash scripts/run.sh builds it)" >&2; exit 1; }
if [ "${2:-}" != "--on-display" ]; then
  exec bash "$top/tests/e2e/with-display.sh" -s 1024x768 bash "$0" "$program" --on-display
fi

"$program" &
program_pid=$!
trap 'kill "$program_pid" 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do
  window=$(xdotool search --onlyvisible --name '^Pellwick$' 2>/dev/null | head -1 || true)
  [ -n "$window" ] && break
  sleep 0.2
done
[ -n "$window" ] || { echo "the main window did not appear" >&2; exit 1; }
xdotool windowactivate --sync "$window"
sleep 1

guess() {  # x y text
  xdotool mousemove --sync "$1" "$2" click 1
  sleep 0.3
  xdotool type --delay 60 "$3"
}
guess 855 239 d    # the pocket the ball drops into
guess 855 279 5    # bounces
guess 855 319 20   # path length
guess 855 359 4    # intersections
xdotool mousemove --sync 923 411 click 1
# 20 steps at the start-up speed of 750 ms a step, and some to spare.
sleep 20
import -window root "$top/docs/screenshot.png"
echo "wrote $top/docs/screenshot.png"
