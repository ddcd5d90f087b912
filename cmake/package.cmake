# The Debian package (cpack -G DEB in the build folder): both programs, or the converter alone
# when the window is not built.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME nurukata)
set(CPACK_PACKAGE_VENDOR "Nurukata developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "viewer and converter of the Japanese historical calendar, 698-1872")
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
include(CPack)
