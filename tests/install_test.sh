#!/usr/bin/env bash
# Installs the build into a staging folder as a package would, checks what lands where, validates
# the desktop entry and the AppStream metainfo, runs the installed converter, asks the installed
# window program its version and reads the man pages; then builds the Debian package and checks
# its fields and files against the staged ones.
# Usage: install_test.sh BUILD_DIR APP_ID VERSION window|no-window
set -uo pipefail
build=$1 id=$2 version=$3 window=$4

fail=0
check() {  # check WHAT COMMAND...: runs the command, says what failed
  local what=$1; shift
  if ! "$@"; then echo "FAILED: $what"; fail=1; fi
}
need=(groff dpkg-deb cpack)
[ "$window" = window ] && need+=(desktop-file-validate appstreamcli)
for tool in "${need[@]}"; do
  command -v "$tool" >/dev/null || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stage=$work/stage
DESTDIR=$stage cmake --install "$build" --prefix /usr >"$work/install.log" || { cat "$work/install.log"; exit 1; }

expected=(usr/bin/nurukata-convert usr/share/man/man1/nurukata-convert.1.gz)
if [ "$window" = window ]; then
  expected+=(usr/bin/nurukata usr/share/man/man1/nurukata.1.gz
             "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"
             "usr/share/icons/hicolor/scalable/apps/$id.svg")
fi
for f in "${expected[@]}"; do check "installed $f" test -f "$stage/$f"; done
(cd "$stage" && find . -type f | sed 's|^\./||' | sort) >"$work/staged"
printf '%s\n' "${expected[@]}" | sort >"$work/expected"
check "nothing installed but the expected files" diff "$work/expected" "$work/staged"

# The installed converter works on its own, from where it was put.
out=$("$stage/usr/bin/nurukata-convert" --format csv 天正十年六月二日)
check "the installed converter's record" grep -q '^天正十年六月二日,day,.*,1582-07-01,1582-06-21,2299055,木,' <<<"$out"
check "the installed converter's version" test "$("$stage/usr/bin/nurukata-convert" --version)" = "nurukata-convert $version"
if [ "$window" = window ]; then
  check "the installed window program's version" test "$("$stage/usr/bin/nurukata" --version)" = "nurukata $version"
fi

# Manual pages: formatted without a warning, and naming their programs.
for page in "$stage"/usr/share/man/man1/*.1.gz; do
  warnings=$(zcat "$page" | LC_ALL=C.UTF-8 groff -k -man -Tutf8 -ww -z 2>&1)
  check "$(basename "$page") formats without warnings: $warnings" test -z "$warnings"
  check "$(basename "$page") has its version" grep -q "nurukata $version" <(zcat "$page")
done

if [ "$window" = window ]; then
  desktop=$stage/usr/share/applications/$id.desktop
  metainfo=$stage/usr/share/metainfo/$id.metainfo.xml
  check "desktop-file-validate" desktop-file-validate "$desktop"
  check "appstreamcli validate" appstreamcli validate --no-net --explain "$metainfo"
  # What ties the three together: the menu entry's icon and program, the metainfo's launchable.
  check "the entry's icon is the installed one" grep -qx "Icon=$id" "$desktop"
  check "the entry starts the installed program" grep -qx "Exec=nurukata" "$desktop"
  check "the entry has a Japanese name" grep -qx "Name\[ja\]=ヌルカタ" "$desktop"
  check "the metainfo launches the entry" grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo"
  check "the metainfo's version" grep -q "<release version=\"$version\"" "$metainfo"
  check "the icon is an SVG" grep -q '<svg' "$stage/usr/share/icons/hicolor/scalable/apps/$id.svg"
fi

# The Debian package holds the same files and names what the program needs.
cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb=$(ls "$work"/package/*.deb)
fields=$(dpkg-deb -f "$deb")
echo "$fields"
check "package name" grep -qx "Package: nurukata" <<<"$fields"
check "package version" grep -qx "Version: $version" <<<"$fields"
check "package maintainer" grep -q "^Maintainer: ." <<<"$fields"
check "package description" grep -q "^Description: viewer and converter of the Japanese historical calendar" <<<"$fields"
depends=$(grep '^Depends:' <<<"$fields")
check "depends on the C++ runtime" grep -q "libstdc++6" <<<"$depends"
if [ "$window" = window ]; then
  for dependency in libqt6widgets6 libqt6printsupport6 qt6-qpa-plugins "fonts-ipafont-gothic | fonts-noto-cjk"; do
    check "depends on $dependency" grep -qF "$dependency" <<<"$depends"
  done
  recommends=$(grep '^Recommends:' <<<"$fields")
  check "recommends Qt's translations" grep -qF qt6-translations-l10n <<<"$recommends"
  check "recommends Qt's SVG support, for the window's icon" grep -qF libqt6svg6 <<<"$recommends"
else
  check "the converter alone needs no Qt" bash -c "! grep -q qt6 <<<'$depends'"
fi
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $NF}' | sed 's|^\./||' | sort >"$work/packaged"
check "the package holds the installed files" diff "$work/staged" "$work/packaged"

exit $fail
