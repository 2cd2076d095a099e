#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a temporary prefix, as "cmake --install" does for all
# users, and checks what lands there: the program, its desktop entry, its icons
# in the hicolor theme and its metainfo, each accepted by its validator and all
# of them naming one another rightly.
#   install_prefix_test.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
faults=0
fault() { echo "FAIL: $*" >&2; faults=$((faults + 1)); }
for tool in desktop-file-validate appstreamcli appstream-util; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/packages-test.txt)" >&2; exit 1; }
done

cmake --install "$build" --prefix "$prefix" >/dev/null

# PNG width and height, big-endian, at bytes 16..23 of the IHDR chunk.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{ printf "%dx%d", (($1*256+$2)*256+$3)*256+$4, (($5*256+$6)*256+$7)*256+$8 }'; }

[ -x "$prefix/bin/pellwick" ] || fault "bin/pellwick is not installed as a program"

mapfile -t desktops < <(find "$prefix/share/applications" -name '*.desktop' 2>/dev/null)
[ ${#desktops[@]} -eq 1 ] || { echo "FAIL: expected one desktop entry, found ${#desktops[@]}" >&2; exit 1; }
desktop=${desktops[0]}
id=$(basename "$desktop" .desktop)
# Hints count too: each one is something a desktop shows worse than it could.
if ! said=$(desktop-file-validate "$desktop" 2>&1) || [ -n "$said" ]; then
  fault "desktop-file-validate does not pass $(basename "$desktop") cleanly:"
  echo "$said" >&2
else
  echo "desktop-file-validate $(basename "$desktop"): no error, warning or hint"
fi
value() { sed -n "s/^$1=//p" "$desktop" | head -1; }
exec_name=$(value Exec | awk '{ print $1 }')
[ -x "$prefix/bin/$exec_name" ] || fault "Exec=$exec_name is not the installed program"
[[ ";$(value Categories)" == *";Education;"* && ";$(value Categories)" == *";Math;"* ]] ||
  fault "Categories=$(value Categories) lacks Education;Math;"

icon=$(value Icon)
[ "$icon" = "$id" ] || fault "Icon=$icon is not the application id $id"
svg="$prefix/share/icons/hicolor/scalable/apps/$icon.svg"
if [ -f "$svg" ]; then
  grep -q '<svg' "$svg" || fault "$svg is not an SVG image"
else
  fault "no scalable icon $svg"
fi
pngs=0
for png in "$prefix"/share/icons/hicolor/*x*/apps/"$icon".png; do
  [ -f "$png" ] || continue
  pngs=$((pngs + 1))
  theme_size=$(basename "$(dirname "$(dirname "$png")")")
  [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' ')" = 89504e470d0a1a0a ] || { fault "$png is not a PNG"; continue; }
  [ "$(png_size "$png")" = "$theme_size" ] || fault "$png is $(png_size "$png"), in the $theme_size folder"
done
for size in 16x16 32x32 48x48 128x128 256x256; do
  [ -f "$prefix/share/icons/hicolor/$size/apps/$icon.png" ] || fault "no $size icon"
done

metainfo="$prefix/share/metainfo/$id.metainfo.xml"
if [ -f "$metainfo" ]; then
  # Both AppStream validators at their strictest (metainfo_check.sh says what
  # Debian 12's older validators are let say).
  bash "$(dirname "$0")/metainfo_check.sh" "$metainfo" >/dev/null || fault "the metainfo does not validate: bash tests/install/metainfo_check.sh $metainfo"
  grep -q "<id>$id</id>" "$metainfo" || fault "the metainfo's id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
    fault "the metainfo does not launch $id.desktop"
  grep -q '<screenshot type="default">' "$metainfo" && grep -q '<image>https://' "$metainfo" ||
    fault "the metainfo has no default screenshot"
  grep -q "<binary>$exec_name</binary>" "$metainfo" || fault "the metainfo does not provide $exec_name"
else
  fault "no metainfo $metainfo"
fi

man=$prefix/share/man/man1/$exec_name.1
[ -f "$man" ] && grep -q '^\.TH' "$man" || fault "no manual page $man"

# Nothing but these: no libraries, headers, tests or benchmarks.
expected=$((1 + 1 + 1 + 1 + 1 + pngs))
installed=$(find "$prefix" -type f | wc -l)
[ "$installed" -eq "$expected" ] || { fault "$installed files installed, $expected expected:"; find "$prefix" -type f | sed "s|$prefix/||" >&2; }

[ "$faults" -eq 0 ] || exit 1
echo "installed and valid: bin/$exec_name, $id.desktop, $id.metainfo.xml, $icon.svg, $pngs PNG sizes and $exec_name.1"
