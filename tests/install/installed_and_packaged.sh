#!/usr/bin/env bash
# installed_and_packaged.sh BUILD GAMEHALL CMAKE CPACK [LIBRARY...]: installs the build into a prefix
# with spaces, starts the installed program from another folder (directly and through a link on
# PATH), validates the menu entry and the metadata, and packages it: the package holds the
# installed files and depends on the libraries the program links.
set -uo pipefail
build=$1 built_program=$2 cmake=$3 cpack=$4
shift 4
libraries=("$@")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "$*"; exit 1; }
app=com.dorvak.gamehall

prefix="$work/game hall/usr local"
"$cmake" --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install failed"; }

for file in bin/gamehall share/gamehall/picture/HallScene.json share/applications/$app.desktop \
    share/metainfo/$app.metainfo.xml "${libraries[@]}"; do
  [ -s "$prefix/$file" ] || fail "not installed: $file"
done
# Each icon is a picture of its folder's size.
for size in 16 24 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x$size/apps/$app.png"
  [ -f "$icon" ] || fail "no icon at $size"
  read -r w1 w2 w3 w4 h1 h2 h3 h4 < <(od -An -tu1 -j16 -N8 "$icon")
  [ $(((w1 << 24) | (w2 << 16) | (w3 << 8) | w4))x$(((h1 << 24) | (h2 << 16) | (h3 << 8) | h4)) = "${size}x$size" ] ||
    fail "the $size icon has another size"
done

entry="$prefix/share/applications/$app.desktop"
desktop-file-validate "$entry" || fail "the menu entry is not valid"
grep -qx 'Name=游戏大厅' "$entry" && grep -qx 'Name\[en\]=Game Hall' "$entry" || fail "the entry lacks its names"
grep -qx 'Categories=Game;.*' "$entry" || fail "the entry is not in the games"
grep -qxF "Exec=\"$prefix/bin/gamehall\"" "$entry" || fail "the entry does not start the installed program"
appstreamcli validate --no-net --strict "$prefix/share/metainfo/$app.metainfo.xml" || fail "the metadata is not valid"

# One frame of the hall from another folder, as the build's own program draws it.
mkdir -p "$work/elsewhere" "$work/on path"
cd "$work/elsewhere"
shot() { printf 'date 2026-12-23 09:00:00\nframes 1\nexpect scene HallScene\nscreenshot %s.png\n' "$1" >"$1.scn"; }
for name in built installed linked; do shot "$name"; done
"$built_program" --headless --seed 1 --data-dir "$work/data built" --script built.scn 2>/dev/null ||
  fail "the build's program failed"
"$prefix/bin/gamehall" --headless --seed 1 --data-dir "$work/data installed" --script installed.scn 2>"$work/err" ||
  { cat "$work/err"; fail "the installed program failed"; }
cmp -s built.png installed.png || fail "the installed program draws another hall than the build's"
ln -s "$prefix/bin/gamehall" "$work/on path/gamehall"
PATH="$work/on path:$PATH" gamehall --headless --seed 1 --data-dir "$work/data linked" --script linked.scn 2>"$work/err" ||
  { cat "$work/err"; fail "the program started through a link failed"; }
cmp -s built.png linked.png || fail "the program started through a link draws another hall"

# The package: the installed files under /usr, and the libraries' packages as dependencies.
"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/package.log" 2>&1 ||
  { cat "$work/package.log"; fail "packaging failed"; }
package=$(echo "$work"/package/gamehall_*.deb)
[ -f "$package" ] || fail "no package gamehall_*.deb"
(cd "$prefix" && find . -type f | sed 's|^\./|./usr/|' | sort) >"$work/installed.txt"
dpkg-deb -c "$package" | awk '$1 !~ /^d/ {print $6}' | sort >"$work/packaged.txt"
diff "$work/installed.txt" "$work/packaged.txt" || fail "the package holds other files than the install"
# Its metadata names the entry and icon it ships.
dpkg-deb -x "$package" "$work/root" && appstreamcli validate-tree --no-net "$work/root" ||
  fail "the package's metadata, menu entry and icons do not match"
depends=$(dpkg-deb -f "$package" Depends)
names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for name in libc6 libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsqlite3-0 libtinyxml2-9 fonts-noto-cjk; do
  grep -qx "$name" <<<"$names" || fail "no dependency on $name: $depends"
done
! grep -q 'jdk\|jre' <<<"$names" || fail "the program depends on Java: $depends"

# Without its assets the installed program says where it looked.
mv "$prefix/share/gamehall" "$work/assets gone"
"$prefix/bin/gamehall" --headless --frames 1 --data-dir "$work/data gone" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "without its assets the program ended with $status"
grep -qF "$prefix/share/gamehall" "$work/err" || { cat "$work/err"; fail "the error does not name the folder"; }
exit 0
