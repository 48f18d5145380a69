#!/usr/bin/env bash
# Builds the .deb of a build tree with CPack, unpacks it and checks it as a distribution and a
# desktop would: lintian finds no error and no warning; the program is in /usr/games with its manual
# page; the menu entry, the icons at their sizes and the AppStream entry are consistent with each
# other and accepted by the freedesktop validators; the copyright file names the project's terms and
# the fonts' licence as the AppStream entry does; building says once which site the package talks to.
#   check-package.sh BUILD_DIR VERSION SITE_HOST [SOURCE_DIR]   (with the README to hold the terms against)
set -euo pipefail

build=$1
version=$2
site_host=$3
source_dir=${4:-}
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

notices=$(grep -c "posts scores to, and opens, http://$site_host/" "$work/cpack.log" || true)
if [[ $site_host == localhost:8080 ]]; then
  ((notices == 1)) || fail "building with the default site host said so $notices times, not once"
else
  ((notices == 0)) || fail "building for $site_host warned about the default site host"
fi
if grep -q "CMake Warning" "$work/cpack.log"; then
  cat "$work/cpack.log" >&2
  fail "cpack warned"
fi

# As root lintian says it would rather not run so, and runs; an error or a warning fails it.
if ! lintian --fail-on error,warning --no-tag-display-limit "$deb" >"$work/lintian.log" 2>&1 ||
  grep -qE '^[EW]: ' "$work/lintian.log"; then
  cat "$work/lintian.log" >&2
  fail "lintian reports errors or warnings, or could not check the package"
fi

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

[[ $(field Recommends) =~ (^|, )qt6-wayland( |,|$) ]] || fail "Recommends lacks qt6-wayland, the window's way onto Wayland"

root=$work/root
dpkg-deb -x "$deb" "$root"

[[ -x $root/usr/games/brikon ]] || fail "usr/games/brikon missing or not executable"
[[ ! -e $root/usr/bin ]] || fail "the package has a usr/bin besides usr/games"
# The program carries its fonts; their licence travels with it.
copyright=$root/usr/share/doc/brikon/copyright
grep -q "SIL Open Font License" "$copyright" 2>/dev/null || fail "the copyright file lacks the fonts' licence"
grep -q "^Files: resources/fonts/\*" "$copyright" 2>/dev/null || fail "the copyright file does not name the fonts"
grep -q "SIL Open Font License" "$root/usr/share/doc/brikon/LiberationSans-LICENSE.txt" 2>/dev/null ||
  fail "usr/share/doc/brikon/LiberationSans-LICENSE.txt missing or not the fonts' licence"
licences=$(sed -n 's/^License: *//p' "$copyright" | sort -u | paste -sd' ')
zcat "$root/usr/share/doc/brikon/changelog.gz" 2>/dev/null | head -n 1 | grep -q "^brikon ($version)" ||
  fail "the changelog does not start at $version"

manual=$root/usr/share/man/man6/brikon.6.gz
if [[ -f $manual ]]; then
  page=$(zcat "$manual" | MANWIDTH=100 man -l - 2>/dev/null)
  for needed in Enter Left Right Up Down Esc "http://$site_host/" BRIKON_SITE_HOST; do
    grep -qF "$needed" <<<"$page" || fail "the manual page does not mention $needed"
  done
else
  fail "usr/share/man/man6/brikon.6.gz missing"
fi

desktop=$root/usr/share/applications/$app_id.desktop
if [[ -f $desktop ]]; then
  desktop-file-validate "$desktop" || fail "desktop-file-validate complains about $app_id.desktop"
  exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
  icon_name=$(sed -n 's/^Icon=//p' "$desktop")
  [[ -x $root/usr/games/$exec_name ]] || fail "Exec=$exec_name is not the installed program"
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
for size in 16 24 32 48 64 128 256; do
  icon=$root/usr/share/icons/hicolor/${size}x$size/apps/$icon_name.png
  if [[ ! -f $icon ]]; then
    fail "icon ${size}x$size/apps/$icon_name.png missing"
  elif [[ $(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n') != 89504e470d0a1a0a ]]; then
    fail "icon ${size}x$size is not a PNG"
  elif [[ $(png_size "$icon") != "${size}x$size" ]]; then
    fail "icon ${size}x$size is really $(png_size "$icon")"
  fi
done

scalable=$root/usr/share/icons/hicolor/scalable/apps/$icon_name.svg
[[ -f $scalable ]] && grep -q '^<svg xmlns="http://www.w3.org/2000/svg"' "$scalable" ||
  fail "no scalable icon scalable/apps/$icon_name.svg"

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
  grep -qF "<url type=\"homepage\">http://$site_host/</url>" "$metainfo" || fail "the homepage is not the site's"
  shots=$(grep -c '<screenshot[ >]' "$metainfo" || true)
  ((shots == 2)) || fail "the metainfo has $shots screenshots, not 2"
  # The AppStream licence names the same terms as the copyright file: every one, nothing else.
  project_licence=$(sed -n 's:.*<project_license>\(.*\)</project_license>.*:\1:p' "$metainfo")
  spdx=$(tr ' ' '\n' <<<"$project_licence" | grep -v '^AND$' | sort -u | paste -sd' ')
  [[ $spdx == "$licences" ]] || fail "the metainfo's licence '$project_licence' is not the copyright file's '$licences'"
  if [[ -n $source_dir ]]; then
    for licence in $spdx; do
      grep -qF "\`$licence\`" "$source_dir/README.md" || fail "the README does not name the licence $licence"
    done
  fi
else
  fail "usr/share/metainfo/$app_id.metainfo.xml missing"
fi

# `cmake --install` puts the same files under its prefix, with the program in bin/ (on the PATH
# also under ~/.local) rather than games/.
installed=$work/installed
cmake --install "$build" --prefix "$installed" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "cmake --install failed"
}
[[ -x $installed/bin/brikon && ! -e $installed/games ]] || fail "cmake --install did not put brikon in bin/ alone"
(cd "$root/usr" && find share -type f | sort) >"$work/packaged.list"
(cd "$installed" && find share -type f | sort) >"$work/installed.list"
diff "$work/packaged.list" "$work/installed.list" >&2 || fail "cmake --install and the package differ in share/"

if ((failures > 0)); then
  echo "$failures check(s) failed" >&2
  exit 1
fi
echo "package checks passed"
