#!/usr/bin/env bash
# Builds the .deb of a build tree with CPack, unpacks it and checks that a desktop finds what it
# needs: the program on the PATH, the menu entry, the icons at their sizes and the AppStream entry,
# all consistent with each other and accepted by the freedesktop validators, and the licence of the
# fonts compiled into the program.
#   check-package.sh BUILD_DIR VERSION
set -euo pipefail

build=$1
version=$2
app_id=io.github.brikon.Brikon
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack could not build the package" >&2
  exit 1
}
debs=("$work"/out/*.deb)
[[ -f ${debs[0]} ]] || { echo "FAIL: cpack made no .deb" >&2; exit 1; }
deb=${debs[0]}
echo "package: $(basename "$deb")"

field() { dpkg-deb -f "$deb" "$1"; }
[[ $(field Package) == brikon ]] || fail "package name is '$(field Package)'"
[[ $(field Version) == "$version" ]] || fail "version is '$(field Version)', not $version"
[[ $(field Section) == games ]] || fail "section is '$(field Section)', not games"
[[ -n $(field Maintainer) ]] || fail "no maintainer"
[[ -n $(field Description) ]] || fail "no description"
depends=$(field Depends)
echo "depends: $depends"
for library in libc6 libstdc++6 libqt6core6 libqt6widgets6; do
  [[ $depends =~ (^|, )"$library"( |,|$) ]] || fail "Depends lacks $library"
done

root=$work/root
dpkg-deb -x "$deb" "$root"

[[ -x $root/usr/bin/brikon ]] || fail "usr/bin/brikon missing or not executable"
# The program carries its fonts; their licence travels with it.
grep -q "SIL Open Font License" "$root/usr/share/doc/brikon/LiberationSans-LICENSE.txt" 2>/dev/null ||
  fail "usr/share/doc/brikon/LiberationSans-LICENSE.txt missing or not the fonts' licence"

desktop=$root/usr/share/applications/$app_id.desktop
if [[ -f $desktop ]]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate complains about $app_id.desktop"
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [[ -x $root/usr/bin/$exec_name ]] || fail "Exec=$exec_name is not the installed program"
  grep -qx 'Categories=Game;BlocksGame;' "$desktop" || fail "the entry is not under Game;BlocksGame;"
else
  fail "usr/share/applications/$app_id.desktop missing"
  icon_name=brikon
fi

# The width and height in a PNG's IHDR chunk, bytes 16 to 23, big-endian.
png_size() {
  local words
  words=($(od -An -tu1 -j16 -N8 "$1"))
  echo "$(((words[0] << 24) | (words[1] << 16) | (words[2] << 8) | words[3]))x$(((words[4] << 24) | (words[5] << 16) | (words[6] << 8) | words[7]))"
}
for size in 16 24 32 48; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon_name.png
  if [[ ! -f $icon ]]; then
    fail "icon ${size}x$size/apps/$icon_name.png missing"
  elif [[ $(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n') != 89504e470d0a1a0a ]]; then
    fail "icon ${size}x$size is not a PNG"
  elif [[ $(png_size "$icon") != "${size}x$size" ]]; then
    fail "icon ${size}x$size is really $(png_size "$icon")"
  fi
done

metainfo=$root/usr/share/metainfo/$app_id.metainfo.xml
if [[ -f $metainfo ]]; then
  if ! appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 \
      || grep -qE '^[EW]:' "$work/appstream.log"; then
    cat "$work/appstream.log" >&2
    fail "appstreamcli validate complains about $app_id.metainfo.xml"
  fi
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" \
    || fail "the metainfo's launchable is not $app_id.desktop"
  grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
else
  fail "usr/share/metainfo/$app_id.metainfo.xml missing"
fi

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package checks passed"
