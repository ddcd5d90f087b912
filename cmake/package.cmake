# The Debian packages (cpack -G DEB in the build folder), one for each component: nurukata, both
# programs (or the converter alone when the window is not built); libnurukata0, the library;
# libnurukata-dev, what building against it needs; python3-nurukata, the Python module, when built.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nurukata)
set(CPACK_PACKAGE_VENDOR "Nurukata developers")
set(CPACK_PACKAGE_DESCRIPTION
  "Nurukata (ヌルカタ) shows how Japan reckoned each year from 698 to 1872: the era and the year
within it, the year's name in the sexagenary cycle, each lunar month with its first day, length,
leap month and Western date, a calendar of every day, and a chronology of all 1175 years with
their emperors and eras, both courts' for 1331-1392. Japanese and Western (Gregorian and Julian)
dates are converted both ways, one at a time in the window or many at once with
nurukata-convert, to CSV, TSV or JSON Lines.")
set(CPACK_PACKAGE_CONTACT "${NURUKATA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${NURUKATA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${NURUKATA_HOMEPAGE}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The libraries the binaries link (the C and C++ runtimes, Qt's), with their versions, are read
# from the binaries themselves; they are named by hand only where dpkg-shlibdeps is missing.
find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
if(DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(libraries "")
else()
  set(libraries "libstdc++6, liberfa1, ")
endif()
if(TARGET nurukata)
  if(NOT DPKG_SHLIBDEPS)
    string(APPEND libraries "libqt6widgets6, libqt6printsupport6, libqt6gui6, libqt6core6, ")
  endif()
  # What the libraries do not show: the platform plugins that open a window, and a Japanese face
  # for the page (IPAGothic is the one it asks for first, Noto Sans Mono CJK JP its fallback).
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "${libraries}qt6-qpa-plugins, fonts-ipafont-gothic | fonts-noto-cjk")
  # Qt's own dialogs (the print dialog) in Japanese, and Qt's SVG support, which draws the
  # window's icon.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, libqt6svg6")
elseif(libraries)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libstdc++6, liberfa1")
endif()

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)  # a component's DEPENDS become "package (= version)"
set(CPACK_DEBIAN_NURUKATA_PACKAGE_NAME nurukata)
# Each package's description begins with its own summary line.
set(CPACK_DEBIAN_NURUKATA_DESCRIPTION "viewer and converter of the Japanese historical calendar, 698-1872
${CPACK_PACKAGE_DESCRIPTION}")
set(CPACK_COMPONENTS_ALL nurukata development)
# The fields of the programs' package are the defaults above; the others have their own.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libnurukata-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_RECOMMENDS "")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION "Japanese historical calendar library, 698-1872 (development files)
The C++ headers of libnurukata, the CMake package (find_package(Nurukata), the target
Nurukata::nurukata) and the pkg-config file (nurukata). The library reads dates as documents
write them, converts them to the columns of nurukata-convert, finds the dates of running text,
and gives the table of eras.")
if(NURUKATA_STATIC_LIBRARY)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "liberfa-dev")
else()
  list(APPEND CPACK_COMPONENTS_ALL library)
  set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS library)
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "")
  set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SHLIBDEPS OFF)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_NAME libnurukata0)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_SECTION libs)
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_RECOMMENDS "")
  if(DPKG_SHLIBDEPS)
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "")
  else()
    set(CPACK_DEBIAN_LIBRARY_PACKAGE_DEPENDS "libstdc++6, liberfa1")
  endif()
  # The shlibs file, by which the packages of programs that link the library depend on this one;
  # written here, as CPack's own would be asked of every package (the Python module has no SONAME).
  file(WRITE ${CMAKE_BINARY_DIR}/shlibs "libnurukata 0 libnurukata0 (= ${PROJECT_VERSION})\n")
  set(CPACK_DEBIAN_LIBRARY_PACKAGE_CONTROL_EXTRA ${CMAKE_BINARY_DIR}/shlibs)
  set(CPACK_DEBIAN_LIBRARY_DESCRIPTION "Japanese historical calendar library, 698-1872
libnurukata converts dates of the Japanese lunisolar calendar (698-1872) and Western dates each
to the other, reading them as documents write them (天正十年六月二日, 元禄十五年十二月十四日,
1582-07-01), finds the dates of running text, and gives the table of eras from 大化 to 令和, with
the same tables, texts and columns as nurukata-convert.")
endif()
if(TARGET nurukata_python)
  list(APPEND CPACK_COMPONENTS_ALL python)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_NAME python3-nurukata)
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
  # The module is built for one version of Python 3, as Debian's own modules are.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS "python3 (>= ${NURUKATA_PYTHON_VERSION}), python3 (<< ${NURUKATA_PYTHON_NEXT_VERSION})")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_RECOMMENDS "python3-pandas")
  if(NOT NURUKATA_STATIC_LIBRARY)
    set(CPACK_COMPONENT_PYTHON_DEPENDS library)
  endif()
  set(CPACK_DEBIAN_PYTHON_DESCRIPTION "Japanese historical calendar, 698-1872, for Python 3
The module nurukata converts dates of the Japanese lunisolar calendar and Western dates each to
the other, reading them as documents write them: one at a time, many at once on many threads,
or a pandas Series as a DataFrame; it finds the dates of running text and gives the table of
eras. Its records are those of nurukata-convert.")
endif()
# dpkg-shlibdeps finds libnurukata.so.0, which no installed package holds yet, in the build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${CMAKE_BINARY_DIR}/api)
include(CPack)
