#!/usr/bin/env bash
# Installs the build into a staging folder as a package would, checks what lands where, validates
# the desktop entry and the AppStream metainfo, runs the installed converter, asks the installed
# window program its version and reads the man pages; builds the README's C++ example against the
# installed library, with its CMake package and with pkg-config; then builds the Debian packages
# and checks their fields and files against the staged ones.
# With the Python module, imports it from the staged files and from the packages' files and runs
# the README's Python example with it.
# Usage: install_test.sh BUILD_DIR APP_ID VERSION window|no-window shared|static LIBDIR SOURCE_DIR
#          sanitize|plain PYTHON|no-python
set -uo pipefail
build=$1 id=$2 version=$3 window=$4 library=$5 libdir=$6 source=$7 sanitize=$8 python=$9

fail=0
check() {  # check WHAT COMMAND...: runs the command, says what failed
  local what=$1; shift
  if ! "$@"; then echo "FAILED: $what"; fail=1; fi
}
need=(groff dpkg-deb cpack pkg-config c++ python3)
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
# The library: the shared one with its SONAME's link and the link to build against, or the static one.
headers=(eras.h export.h nurukata.h record.h text.h version.h)
development=("${headers[@]/#/usr/include/nurukata/}" "usr/$libdir/pkgconfig/nurukata.pc"
             "usr/$libdir/cmake/Nurukata/NurukataConfig.cmake" "usr/$libdir/cmake/Nurukata/NurukataConfigVersion.cmake"
             "usr/$libdir/cmake/Nurukata/NurukataTargets.cmake")
if [ "$library" = shared ]; then
  runtime=("usr/$libdir/libnurukata.so.$version.0")
  links=("usr/$libdir/libnurukata.so.0" "usr/$libdir/libnurukata.so")
else
  runtime=()
  links=()
  development+=("usr/$libdir/libnurukata.a")
fi
expected+=("${runtime[@]}" "${development[@]}")
if [ "$python" != no-python ]; then
  suffix=$("$python" -c 'import sysconfig; print(sysconfig.get_config_var("EXT_SUFFIX"))')
  module=(usr/lib/python3/dist-packages/nurukata/{__init__.py,__init__.pyi,py.typed,_nurukata$suffix})
  expected+=("${module[@]}")
fi
for f in "${expected[@]}"; do check "installed $f" test -f "$stage/$f"; done
for f in "${links[@]}"; do check "installed the link $f" test -L "$stage/$f" -a -f "$stage/$f"; done
# The CMake package's file of the build type, whichever that is.
targets=$(cd "$stage" && ls usr/"$libdir"/cmake/Nurukata/NurukataTargets-*.cmake 2>/dev/null)
check "the CMake package's targets of the build type" test -n "$targets"
expected+=($targets)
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

# The README's C++ example, built against the staged library as another project builds it: with
# its CMake package, and with pkg-config; run, it writes what the README shows.
readme_block() {  # readme_block LANGUAGE: the first block of that language in the README's "From C++"
  awk -v lang="$1" '/^### From C\+\+/ {s = 1} /^### / && !/C\+\+/ {s = 0} s && $0 == "```" lang {b = 1; next} b && /^```/ {exit} b' "$source/README.md"
}
example=$work/example
mkdir -p "$example"
readme_block cmake >"$example/CMakeLists.txt"
readme_block cpp >"$example/dates.cpp"
readme_block text >"$example/expected"
check "the README has a C++ example" test -s "$example/dates.cpp" -a -s "$example/CMakeLists.txt" -a -s "$example/expected"
flags=()
run_env=(env LD_LIBRARY_PATH="$stage/usr/$libdir")
# The library of a sanitized build calls the sanitizers' runtime, which the program then links.
[ "$sanitize" = sanitize ] && flags=(-fsanitize=address,undefined)
if cmake -S "$example" -B "$example/build" -DCMAKE_PREFIX_PATH="$stage/usr" -DCMAKE_CXX_FLAGS="${flags[*]}" >"$work/example.log" 2>&1 &&
   cmake --build "$example/build" >>"$work/example.log" 2>&1; then
  check "the README's example, built with the CMake package, writes what the README shows" \
    diff "$example/expected" <("${run_env[@]}" "$example/build/dates")
else
  cat "$work/example.log"; echo "FAILED: the README's example does not build with the installed CMake package"; fail=1
fi
pc=(env PKG_CONFIG_PATH="$stage/usr/$libdir/pkgconfig" PKG_CONFIG_SYSROOT_DIR="$stage" pkg-config)
check "pkg-config knows the library's version" test "$("${pc[@]}" --modversion nurukata)" = "$version"
if c++ -std=c++20 "${flags[@]}" "$example/dates.cpp" -o "$example/dates-pc" $("${pc[@]}" --cflags --libs $([ "$library" = static ] && echo --static) nurukata) 2>"$work/pc.log"; then
  check "the README's example, built with pkg-config, writes what the README shows" diff "$example/expected" <("${run_env[@]}" "$example/dates-pc")
else
  cat "$work/pc.log"; echo "FAILED: the README's example does not build with pkg-config"; fail=1
fi

# The Python module, imported from where it was installed, runs the README's example (the test of
# the module's own that reads it).
sanitizers=()
[ "$sanitize" = sanitize ] && sanitizers=("LD_PRELOAD=$(c++ -print-file-name=libasan.so) $(c++ -print-file-name=libubsan.so)" ASAN_OPTIONS=detect_leaks=0)
readme_example_in() {  # readme_example_in ROOT: the README's Python example with the module under ROOT
  env "${sanitizers[@]}" LD_LIBRARY_PATH="$1/usr/$libdir" PYTHONPATH="$1/usr/lib/python3/dist-packages" PYTHONDONTWRITEBYTECODE=1 \
    NURUKATA_SOURCE_DIR="$source" "$python" -m pytest -q -p no:cacheprovider "$source/python/tests/test_nurukata.py" \
    -k "readmes_example or explains_itself" >"$work/python.log" 2>&1 || { cat "$work/python.log"; return 1; }
  env "${sanitizers[@]}" LD_LIBRARY_PATH="$1/usr/$libdir" PYTHONPATH="$1/usr/lib/python3/dist-packages" \
    "$python" -c 'import nurukata, sys; sys.exit(not nurukata.__file__.startswith(sys.argv[1]))' "$1"
}
if [ "$python" != no-python ]; then
  check "the staged Python module runs the README's example" readme_example_in "$stage"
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

# The Debian packages: the programs' holds the programs' files and names what they need; the
# library's, its development files' and the Python module's theirs.
cpack -G DEB -B "$work/package" --config "$build/CPackConfig.cmake" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
packaged() {  # packaged DEB: the files and links it holds
  dpkg-deb -c "$1" | awk '$1 !~ /^d/ {sub(/ -> .*/, ""); print $NF}' | sed 's|^\./||' | sort
}
deb=$work/package/nurukata_${version}_$(dpkg --print-architecture).deb
check "the programs' package is nurukata" test -f "$deb"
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
check "the programs do not need the library's package" bash -c "! grep -q libnurukata <<<'$depends'"

# Each package holds its component's files; all of them hold every file installed, once.
packages=(nurukata libnurukata-dev)
[ "$library" = shared ] && packages+=(libnurukata0)
[ "$python" != no-python ] && packages+=(python3-nurukata)
for package in "${packages[@]}"; do
  file=$work/package/${package}_${version}_$(dpkg --print-architecture).deb
  check "the package $package is made" test -f "$file"
  [ -f "$file" ] && packaged "$file" >"$work/packaged-$package"
done
cat "$work"/packaged-* | sort >"$work/packaged"
(cd "$stage" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort) >"$work/staged-all"
check "the packages hold the installed files" diff "$work/staged-all" "$work/packaged"
check "the development package holds the headers" grep -qx usr/include/nurukata/nurukata.h "$work/packaged-libnurukata-dev"
dev=$work/package/libnurukata-dev_${version}_$(dpkg --print-architecture).deb
check "libnurukata-dev's section" test "$(dpkg-deb -f "$dev" Section)" = libdevel
if [ "$library" = shared ]; then
  lib=$work/package/libnurukata0_${version}_$(dpkg --print-architecture).deb
  check "libnurukata0 holds the library and its SONAME's link only" \
    diff <(printf '%s\n' "${runtime[@]}" "usr/$libdir/libnurukata.so.0" | sort) "$work/packaged-libnurukata0"
  check "libnurukata-dev depends on this version of libnurukata0" grep -qF "libnurukata0 (= $version)" <(dpkg-deb -f "$dev" Depends)
  check "libnurukata0 depends on ERFA" grep -q liberfa1 <(dpkg-deb -f "$lib" Depends)
  check "libnurukata0 says which package has libnurukata.so.0" test "$(dpkg-deb --ctrl-tarfile "$lib" | tar -xO ./shlibs)" = "libnurukata 0 libnurukata0 (= $version)"
else
  check "the static library's development package needs ERFA's" grep -q liberfa-dev <(dpkg-deb -f "$dev" Depends)
fi
if [ "$python" != no-python ]; then
  pydeb=$work/package/python3-nurukata_${version}_$(dpkg --print-architecture).deb
  pyversion=$("$python" -c 'import sys; print(f"{sys.version_info[0]}.{sys.version_info[1]}")')
  check "python3-nurukata holds the module alone" diff <(printf '%s\n' "${module[@]}" | sort) "$work/packaged-python3-nurukata"
  check "python3-nurukata needs this Python" grep -qF "python3 (>= $pyversion)" <(dpkg-deb -f "$pydeb" Depends)
  check "python3-nurukata recommends pandas" grep -qx "python3-pandas" <(dpkg-deb -f "$pydeb" Recommends)
  if [ "$library" = shared ]; then
    check "python3-nurukata depends on this version of libnurukata0" grep -qF "libnurukata0 (= $version)" <(dpkg-deb -f "$pydeb" Depends)
  fi
  # As installed from the packages: the module's and the library's files, unpacked alone.
  unpacked=$work/unpacked
  for package in python3-nurukata libnurukata0; do
    [ -f "$work/package/${package}_${version}_$(dpkg --print-architecture).deb" ] && dpkg-deb -x "$work/package/${package}_${version}_$(dpkg --print-architecture).deb" "$unpacked"
  done
  check "the packaged Python module runs the README's example" readme_example_in "$unpacked"
fi

exit $fail
