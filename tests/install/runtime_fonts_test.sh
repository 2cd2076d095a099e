#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# On a laptop with only the runtime list, fontconfig knows only the fonts of
# that list's font packages. Qt draws menus, the About dialog and the message
# boxes in its default face, which it asks fontconfig for as sans-serif ("Sans
# Serif"): that must be a proportional sans face, and the panel's face, asked
# by name, must stay Liberation Sans. The check runs fontconfig on a private
# configuration that holds those packages' font files and the rules Debian's
# fontconfig-config and those packages install, nothing of this machine's
# other fonts. Liberation alone is checked too: there sans-serif is Liberation
# Mono, and the check must say so.
#   runtime_fonts_test.sh SOURCE_DIR
set -euo pipefail
top=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
faults=0
fault() { echo "FAIL: $*" >&2; faults=$((faults + 1)); }
command -v fc-match >/dev/null || { echo "FAIL: fc-match is missing (fontconfig)" >&2; exit 1; }

mapfile -t fonts < <(grep -E '^\s*fonts-' "$top/scripts/packages-runtime.txt" | sed 's/\s*$//')
[ ${#fonts[@]} -gt 0 ] || { echo "FAIL: the runtime list has no font package" >&2; exit 1; }

# Writes a private fontconfig configuration that sees only the font files of
# the packages named, under $work/NAME, and prints its path.
#   restrict_to NAME PACKAGE...
restrict_to() {
  local name=$1; shift
  local dir=$work/$name
  mkdir -p "$dir/conf.d" "$dir/cache" "$dir/fonts"
  local link owner
  # Links to the packages' own font files: their folders may hold other
  # packages' fonts too (fonts-dejavu-extra shares fonts-dejavu-core's).
  for package in "$@"; do
    dpkg-query -W "$package" >/dev/null 2>&1 || { echo "FAIL: $package is not installed (bash scripts/install-deps.sh runtime)" >&2; exit 1; }
    dpkg-query -L "$package" | grep -E '\.(ttf|otf|pfb|t1)$' | xargs -r ln -s -t "$dir/fonts"
  done
  for link in /etc/fonts/conf.d/*.conf; do
    owner=$(dpkg-query -S "$link" 2>/dev/null | cut -d: -f1 || true)
    # fontconfig-config's rules (some are links its scripts make, owned by no
    # package) and those of the listed font packages.
    if [ -z "$owner" ] || [ "$owner" = fontconfig-config ] || printf '%s\n' "$@" | grep -qxF "$owner"; then
      ln -s "$(readlink -f "$link")" "$dir/conf.d/$(basename "$link")"
    fi
  done
  {
    echo '<?xml version="1.0"?><!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd"><fontconfig>'
    echo "<dir>$dir/fonts</dir>"
    echo "<cachedir>$dir/cache</cachedir><include>$dir/conf.d</include></fontconfig>"
  } >"$dir/fonts.conf"
  echo "$dir/fonts.conf"
}

# Prints "family|spacing" of the face PATTERN resolves to under CONF.
face() { FONTCONFIG_FILE=$1 HOME=$work fc-match -f '%{family[0]}|%{spacing}' "$2"; }
is_sans() {
  case "$1" in *Mono*|*Serif*|*'|100'|*'|90') return 1 ;; esac
}

conf=$(restrict_to runtime "${fonts[@]}")
seen=$(FONTCONFIG_FILE=$conf HOME=$work fc-list -f '%{file}\n' | xargs -r readlink -f | sort -u)
[ -n "$seen" ] || fault "fontconfig finds no font in the runtime list's packages (${fonts[*]})"
for file in $seen; do
  dpkg-query -S "$file" 2>/dev/null | cut -d: -f1 | grep -qxF -f <(printf '%s\n' "${fonts[@]}") ||
    fault "the private fontconfig sees $file, which is not the runtime list's"
done
for pattern in sans-serif 'Sans Serif'; do
  got=$(face "$conf" "$pattern")
  if is_sans "$got"; then echo "$pattern -> ${got%|*}"; else fault "$pattern resolves to ${got%|*} (spacing ${got#*|}), not a proportional sans face"; fi
done
got=$(face "$conf" 'Liberation Sans')
[ "${got%|*}" = "Liberation Sans" ] || fault "the panel's face Liberation Sans resolves to ${got%|*}"

# The fault this guards against, seen by the same check.
alone=$(restrict_to liberation fonts-liberation2)
got=$(face "$alone" sans-serif)
if is_sans "$got"; then
  fault "with fonts-liberation2 alone the check finds a sans face (${got%|*}): it cannot tell the fault"
else
  echo "fonts-liberation2 alone: sans-serif -> ${got%|*}, rightly refused"
fi

[ "$faults" -eq 0 ] || exit 1
echo "the runtime list's fonts (${fonts[*]}) give a sans face for sans-serif"
