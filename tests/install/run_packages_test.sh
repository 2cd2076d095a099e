#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The run command must put nothing on a pupil's laptop that prints, serves a
# display or drives a test; the test command must install everything the run
# command does and the test list besides.
#   run_packages_test.sh SOURCE_DIR            checks the lists themselves
#   run_packages_test.sh SOURCE_DIR --closure  also asks apt what installing the
#       run command's lists on an empty system would bring in, recommended
#       packages included (exit 77: this machine has no apt package lists)
set -euo pipefail
top=$1
mode=${2:-}

# A print server, a print driver, an X server, or a tool only tests use.
forbidden='^(cups|cups-daemon|cups-client|cups-bsd|cups-browsed|cups-filters.*|printer-driver-.*|xvfb|xserver-.*|xnest|openbox|xdotool|x11-utils|imagemagick.*|poppler-utils|libbenchmark.*|clang(-[0-9]+)?|libclang-rt-.*|python3-pyatspi|dbus-x11|libxtst-dev|desktop-file-utils|appstream|appstream-util|lintian|mmdebstrap|debootstrap)$'

run=$(bash "$top/scripts/run.sh" --packages)
test=$(bash "$top/scripts/test.sh" --packages)
test_only=$(bash "$top/scripts/install-deps.sh" --print test)
faults=0
fault() { echo "FAIL: $*" >&2; faults=$((faults + 1)); }

[ -n "$run" ] || fault "the run command installs nothing at all"
for package in $run; do
  if [[ $package =~ $forbidden ]]; then fault "the run command installs $package"; fi
  if grep -qxF "$package" <<<"$test_only"; then fault "$package is in the test list and a run list both"; fi
done
for package in qt6-base-dev cmake libcups2-dev fonts-liberation2; do
  grep -qxF "$package" <<<"$run" || fault "the run command does not install $package, which the build needs"
done
for package in $run $test_only; do
  grep -qxF "$package" <<<"$test" || fault "the test command does not install $package"
done
for package in xvfb openbox cups printer-driver-cups-pdf libbenchmark-dev desktop-file-utils appstream appstream-util lintian mmdebstrap; do
  grep -qxF "$package" <<<"$test" || fault "the test command does not install $package"
done

# The package command builds from the run command's lists and its own.
package=$(bash "$top/scripts/package.sh" --packages)
for list in runtime build package; do
  for p in $(bash "$top/scripts/install-deps.sh" --print "$list"); do
    grep -qxF "$p" <<<"$package" || fault "the package command does not install $p"
  done
done

if [ "$mode" = "--closure" ]; then
  policy=$(apt-cache policy cmake 2>/dev/null || true)
  if ! grep -q 'Candidate: [0-9]' <<<"$policy"; then
    echo "apt knows no packages here (no apt-get update yet): what the run lists pull in is not checked" >&2
    exit 77
  fi
  empty=$(mktemp)
  trap 'rm -f "$empty"' EXIT
  # shellcheck disable=SC2086
  if ! simulated=$(apt-get -s -o Dir::State::status="$empty" install $run 2>&1); then
    echo "$simulated" >&2
    fault "apt cannot install the run command's lists"
  fi
  pulled=$(awk '$1 == "Inst" { print $2 }' <<<"$simulated")
  echo "the run command's $(wc -w <<<"$run") packages bring $(wc -l <<<"$pulled") onto an empty system"
  for package in $pulled; do
    if [[ $package =~ $forbidden ]]; then fault "installing the run command's lists pulls in $package"; fi
  done
fi

[ "$faults" -eq 0 ] || exit 1
echo "run command: $(tr '\n' ' ' <<<"$run")"
