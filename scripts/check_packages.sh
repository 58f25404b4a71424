#!/bin/sh
# Makes the packages and checks them: the Debian package of a Linux build
# folder installs into a scratch root and its kelmora runs there; the zip of
# a Windows build's release folder holds exactly that folder.
#   check_packages.sh LINUX_BUILD [WINDOWS_BUILD]
set -eu
linux=$1
windows=${2:-}
scratch=$(mktemp -d "${TMPDIR:-/tmp}/kelmora-packages.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "check_packages: $*" >&2
  exit 1
}

rm -rf "$linux/package"
(cd "$linux" && cpack -G DEB > "$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log" >&2; fail "cpack failed"; }
deb=$(ls "$linux"/package/kelmora_*.deb)
dpkg-deb -x "$deb" "$scratch/root"
for file in usr/bin/kelmora usr/bin/kelmora-ide usr/lib/kelmora/libkelmora.so usr/lib/kelmora/VerodezadOrid.chm \
            usr/share/man/man1/kelmora.1; do
  [ -f "$scratch/root/$file" ] || fail "$deb has no $file"
done
version=$("$scratch/root/usr/bin/kelmora" --version)
[ "$version" = "kelmora $(dpkg-deb -f "$deb" Version)" ] || fail "the packaged kelmora says '$version'"
echo "$deb: installs into a scratch root; its kelmora says '$version'"

[ -n "$windows" ] || exit 0
cmake --build "$windows" --target release_zip > "$scratch/zip.log" 2>&1 || { cat "$scratch/zip.log" >&2; fail "no zip"; }
zip=$(ls "$windows"/kelmora-*-win32.zip)
mkdir "$scratch/unzipped"
(cd "$scratch/unzipped" && cmake -E tar xf "$zip")
(cd "$scratch/unzipped" && find . | sort) > "$scratch/zip.list"
(cd "$windows" && find release | sed 's:^:./:' | sort) > "$scratch/folder.list"
echo . | cat - "$scratch/folder.list" | sort > "$scratch/folder.sorted"
cmp -s "$scratch/zip.list" "$scratch/folder.sorted" || {
  diff "$scratch/folder.sorted" "$scratch/zip.list" >&2 || true
  fail "$zip does not hold exactly the release folder"
}
diff -r "$windows/release" "$scratch/unzipped/release" > /dev/null || fail "$zip holds other bytes than the release folder"
echo "$zip: holds exactly the release folder"
