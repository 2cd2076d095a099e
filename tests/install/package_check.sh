#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Debian package as a school's IT would take it: lintian, the
# metainfo and desktop entry it carries under both AppStream validators, then in
# a scratch Debian root made from Debian's packages (never this machine's own
# root): `apt install ./pellwick_*.deb`, the program started there on a private
# X server with only what the package brought, the faces it draws with, then
# `apt remove` and `apt purge`, which must leave nothing of it behind.
#   package_check.sh DEB [WORK_DIR]   as root; WORK_DIR (default: a temporary
#                                     folder) keeps the scratch root and a
#                                     screenshot of the program running there
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
deb=$(realpath "$1")
work=${2:-}
faults=0
fault() { echo "FAIL: $*" >&2; faults=$((faults + 1)); }
[ "$(id -u)" -eq 0 ] || { echo "package_check.sh runs as root (it makes a chroot)" >&2; exit 2; }
for tool in lintian appstreamcli appstream-util desktop-file-validate mmdebstrap Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/packages-test.txt)" >&2; exit 1; }
done
if [ -z "$work" ]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
else
  rm -rf "$work"
  mkdir -p "$work"
fi

echo "== lintian $(basename "$deb")"
# Every tag is shown; an error fails the check.
lintian --info --pedantic --fail-on error "$deb" || fault "lintian reports an error"

echo "== Depends"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends"
# apt may bring a face through fontconfig-config's alternatives anyway; the
# package must not count on it.
for font in $(bash "$here/../../scripts/install-deps.sh" --print runtime | grep '^fonts-'); do
  grep -qE "(^|, )$font( |,|$)" <<<"$depends" || fault "Depends lacks $font, which the program's faces need"
done
for library in libqt6widgets6 libcups2; do
  grep -qE "(^|, )$library( |,|$)" <<<"$depends" || fault "Depends lacks $library"
done

echo "== the metainfo and desktop entry in the package"
dpkg-deb -x "$deb" "$work/contents"
metainfo=$(find "$work/contents/usr/share/metainfo" -name '*.metainfo.xml')
bash "$here/metainfo_check.sh" "$metainfo" || fault "the packaged metainfo does not validate"
desktop-file-validate "$work/contents"/usr/share/applications/*.desktop || fault "the desktop entry does not validate"

echo "== a scratch Debian root"
root=$work/root
# Debian's packages as this machine reaches them: its own apt sources.
sources=$(grep -l -E '^(Suites|deb ).*\bbookworm\b' /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null | head -1 || true)
[ -n "$sources" ] || { echo "FAIL: no Debian 12 apt source on this machine" >&2; exit 1; }
mmdebstrap --quiet --variant=apt --mode=root bookworm "$root" "$sources"
cp "$deb" "$root/tmp/"
package=$(dpkg-deb -f "$deb" Package)
display=:$((RANDOM % 400 + 500))
while [ -e "/tmp/.X11-unix/X${display#:}" ]; do display=:$((${display#:} + 1)); done

# One private mount namespace: /proc, /dev and the X socket folder are bound into
# the scratch root for apt and the program, and go away with it.
mapfile -t runtime < <(bash "$here/../../scripts/install-deps.sh" --print runtime)
unshare --mount --propagation private bash -s "$root" "$package" "$(basename "$deb")" "$display" "$work" "${runtime[@]}" <<'SESSION' || fault "the scratch root session failed"
set -euo pipefail
root=$1 package=$2 deb=$3 display=$4 work=$5
shift 5
faults=0
fault() { echo "FAIL: $*" >&2; faults=$((faults + 1)); }
mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive "$@"; }
# Every file and folder of the root but the ones apt, dpkg and the logs keep for themselves.
snapshot() {
  (cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp -o -path ./var/cache -o \
     -path ./var/lib/apt -o -path ./var/lib/dpkg -o -path ./var/log -o -path ./run \) -prune -o -print) | LC_ALL=C sort
}

echo "-- apt install --no-install-recommends ./$deb"
# Without the packages the dependencies only recommend (qt6-qpa-plugins, a GTK
# theme and all it brings): what the program needs must be in Depends.
in_root apt-get update -qq
in_root sh -c "cd /tmp && apt-get install -y -qq --no-install-recommends ./$deb" >/dev/null
in_root dpkg-query -W -f '${Status}\n' "$package" | grep -qx 'install ok installed' || fault "$package is not installed"
echo "installed with: $(in_root dpkg-query -W -f '${Depends}' "$package")"
echo "the scratch root holds $(in_root dpkg-query -W -f '${binary:Package}\n' | wc -l) packages"
# The run command's runtime list and the package agree: Depends brings all of it.
for needed in "$@"; do
  in_root dpkg-query -W -f '${Status}\n' "$needed" 2>/dev/null | grep -q 'ok installed' ||
    fault "$needed of the runtime list is not brought by the package"
done
for absent in qt6-qpa-plugins libxcb-cursor0; do
  if in_root dpkg-query -W -f '${Status}\n' "$absent" 2>/dev/null | grep -q 'ok installed'; then
    echo "note: $absent is installed there"
  else
    echo "$absent is not installed there"
  fi
done

echo "-- the faces fontconfig gives there"
sans=$(in_root fc-match -f '%{family[0]}|%{spacing}' sans-serif)
echo "sans-serif: $sans"
case "$sans" in
  *Mono*|*Serif*|*'|100') fault "sans-serif is not a proportional sans face: $sans" ;;
esac
named=$(in_root fc-match -f '%{family[0]}' 'Liberation Sans')
[ "$named" = "Liberation Sans" ] || fault "the panel's face Liberation Sans resolves to $named"

echo "-- the program on a private X server, with only what the package brought"
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
chroot "$root" env -i PATH=/usr/bin:/bin HOME=/tmp DISPLAY="$display" XDG_RUNTIME_DIR=/tmp \
  /usr/bin/pellwick >"$work/program.log" 2>&1 &
program=$!
if DISPLAY=$display timeout 60 xdotool search --sync --onlyvisible --name '^Pellwick$' >/dev/null; then
  # The panel is drawn in Liberation Sans and the menu bar in Qt's default
  # face: wait until both have mapped a face's file (or, on a fault, the bound).
  opened() { awk '$6 ~ /\.(ttf|otf)$/ { print $6 }' "/proc/$program/maps" | sort -u | xargs -r -n1 basename; }
  for _ in $(seq 600); do
    faces=$(opened)
    grep -q '^LiberationSans-' <<<"$faces" && grep -qv '^LiberationSans-' <<<"$faces" && break
    sleep 0.1
  done
  DISPLAY=$display import -window root "$work/program.png"
  faces=$(opened)
  echo "faces the program opened: $(tr '\n' ' ' <<<"$faces")"
  grep -q '^LiberationSans-' <<<"$faces" || fault "the program did not open Liberation Sans"
  if grep -q 'Mono' <<<"$faces"; then fault "the program draws in a monospace face"; fi
  grep -qiE 'sans' <<<"$(grep -v '^LiberationSans-' <<<"$faces")" || fault "no sans face besides Liberation Sans for the default font"
  if grep -q 'libxcb-cursor' "/proc/$program/maps"; then fault "the program loaded libxcb-cursor"; fi
  grep -q 'platforms/libqxcb.so' "/proc/$program/maps" || fault "the program did not load Qt's X11 plugin"
else
  fault "the program's window did not appear on $display"
  cat "$work/program.log" >&2
fi
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
kill "$xvfb"
wait "$xvfb" 2>/dev/null || true
umount "$root/tmp/.X11-unix"

echo "-- apt remove, then apt purge"
mapfile -t owned < <(in_root dpkg-query -L "$package")
before=$(snapshot)
in_root apt-get remove -y -qq "$package" >/dev/null
after=$(snapshot)
gone=$(comm -23 <(echo "$before") <(echo "$after"))
added=$(comm -13 <(echo "$before") <(echo "$after"))
[ -z "$added" ] || fault "apt remove added: $added"
left=0
for path in "${owned[@]}"; do
  [ "$path" = "/." ] && continue
  [ -e "$root$path" ] || continue
  # A folder that another package also owns stays, rightly.
  if [ -d "$root$path" ] && [ -n "$(in_root dpkg-query -S "$path" 2>/dev/null)" ]; then continue; fi
  fault "apt remove left $path"
  left=$((left + 1))
done
if leftovers=$(cd "$root" && find . -xdev \( -path ./proc -o -path ./dev -o -path ./tmp \) -prune -o -iname "*$package*" -print | grep .); then
  fault "files named after $package remain: $leftovers"
fi
echo "apt remove took away $(wc -l <<<"$gone") files and folders, left $left of the package's own"
# Without conffiles, dpkg purges the package as it removes it, and apt, which
# had it from a file, knows it no more.
status=$(in_root dpkg-query -W -f '${db:Status-Abbrev}' "$package" 2>/dev/null || true)
case "$status" in ''|'un '*|'pn '*) echo "apt remove purged it too (it has no conffiles)" ;;
  *) in_root apt-get purge -y -qq "$package" >/dev/null ;; esac
in_root dpkg --purge "$package" >/dev/null 2>&1 || fault "dpkg --purge fails"
status=$(in_root dpkg-query -W -f '${db:Status-Abbrev}' "$package" 2>/dev/null || true)
case "$status" in ''|'un '*|'pn '*) ;; *) fault "after apt purge dpkg still knows $package as '$status'" ;; esac
if ls "$root/var/lib/dpkg/info/$package".* >/dev/null 2>&1; then fault "dpkg keeps $package's control files after purge"; fi
[ "$(snapshot)" = "$after" ] || fault "apt purge changed the root beyond dpkg's own records"
[ "$faults" -eq 0 ]
SESSION

[ "$faults" -eq 0 ] || exit 1
echo "package checked: lintian, both validators, apt install, the program's faces, apt remove and purge"
