#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package build/package/pellwick_VERSION_ARCH.deb from this
# tree: the program alone, built with Debian's hardening flags and stripped, its
# desktop entry, icons, metainfo and manual page, the copyright file and the
# changelog. Installs whatever it needs from Debian's packages first (the
# runtime, build and package lists of scripts/).
#   package.sh            builds the package and prints its path
#   package.sh --packages prints the packages it would install, and does nothing else
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
lists=(runtime build package)
if [ "${1:-}" = "--packages" ]; then
  exec bash "$top/scripts/install-deps.sh" --print "${lists[@]}"
fi
bash "$top/scripts/install-deps.sh" "${lists[@]}"
umask 022
cd "$top"

debian=$top/data/debian
version=$(sed -n 's/^project(Pellwick VERSION \([0-9.]*\) .*/\1/p' CMakeLists.txt)
logged=$(dpkg-parsechangelog -l "$debian/changelog" -S Version)
if [ -z "$version" ] || [ "$version" != "$logged" ]; then
  echo "the project's version ($version) is not the changelog's ($logged): add a changelog entry" >&2
  exit 1
fi
if ! grep -q "<release version=\"$version\"" "$top/data/org.pellwick.Pellwick.metainfo.xml"; then
  echo "the metainfo has no release $version: add one" >&2
  exit 1
fi
arch=$(dpkg --print-architecture)
out=$top/build/package
# dpkg-shlibdeps and dpkg-gencontrol look for the package's files in
# debian/pellwick of the folder they run in.
work=$out/work
root=$work/debian/pellwick
deb=$out/pellwick_${version}_${arch}.deb
rm -rf "$out"
mkdir -p "$root/DEBIAN"
ln -s "$debian/control" "$debian/changelog" "$work/debian/"
# The dates inside the package are the changelog's, so that one tree gives one package.
SOURCE_DATE_EPOCH=$(dpkg-parsechangelog -l "$debian/changelog" -S Timestamp)
export SOURCE_DATE_EPOCH

# The flags Debian builds its own packages with, bind-now and PIE included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
CXXFLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
LDFLAGS="$(dpkg-buildflags --get LDFLAGS) -Wl,--as-needed"
export CXXFLAGS LDFLAGS
cmake -S "$top" -B "$out/build" -G Ninja -DCMAKE_BUILD_TYPE=None -DCMAKE_INSTALL_PREFIX=/usr \
  -DPELLWICK_BUILD_TESTS=OFF -DPELLWICK_BUILD_BENCH=OFF >/dev/null
cmake --build "$out/build"
DESTDIR=$root cmake --install "$out/build" >/dev/null

strip --remove-section=.comment --remove-section=.note --strip-unneeded "$root/usr/bin/pellwick"
gzip -9n "$root/usr/share/man/man1/pellwick.1"
doc=$root/usr/share/doc/pellwick
install -d "$doc"
install -m 0644 "$debian/copyright" "$doc/copyright"
gzip -9nc "$debian/changelog" >"$doc/changelog.gz"
chmod 0644 "$doc/changelog.gz"

# Depends: the libraries the program links, as dpkg-shlibdeps finds them; the
# fonts of the runtime list, which it asks fontconfig for by name; and libcups2,
# which it opens by name on the first print (ui/table/CupsLibrary.h), at the
# version that has every function it takes from it.
cd "$work"
dpkg-shlibdeps -T"$out/substvars" -edebian/pellwick/usr/bin/pellwick
fonts=$(grep -E '^\s*fonts-' "$top/scripts/packages-runtime.txt" | sed 's/\s*$//' | paste -sd, | sed 's/,/, /g')
symbols=$(dpkg-query --control-path libcups2 symbols)
cups_version=0
for function in $(grep -oE '\bX\(([a-zA-Z0-9]+)\)' "$top/ui/table/CupsLibrary.h" | sed 's/X(\(.*\))/\1/'); do
  since=$(awk -v f="$function" '$1 == f "@Base" { print $2 }' "$symbols")
  [ -n "$since" ] || { echo "libcups2 has no function $function" >&2; exit 1; }
  if dpkg --compare-versions "$since" gt "$cups_version"; then cups_version=$since; fi
done
echo "pellwick:Depends=libcups2 (>= $cups_version), $fonts" >>"$out/substvars"
echo "misc:Depends=" >>"$out/substvars"
dpkg-gencontrol -ppellwick -c"$debian/control" -l"$debian/changelog" -T"$out/substvars" \
  -P"$root" -f"$out/files"
cd "$root"
find usr -type f -print0 | LC_ALL=C sort -z | xargs -0 md5sum >DEBIAN/md5sums
chmod 0644 DEBIAN/control DEBIAN/md5sums
find "$root" -newermt "@$SOURCE_DATE_EPOCH" -print0 | xargs -0 touch --no-dereference --date="@$SOURCE_DATE_EPOCH"
dpkg-deb --root-owner-group -Zxz --build "$root" "$deb" >/dev/null
echo "$deb"
