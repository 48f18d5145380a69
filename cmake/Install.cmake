# Installing Brikon like any desktop program: the executable, its menu entry, its icons, its manual
# page and its AppStream entry where desktops look for them, and a Debian package of all that
# through CPack. Included at the end of the top-level CMakeLists.txt once the brikon target exists.
include(GNUInstallDirs)

set(BRIKON_APP_ID io.github.brikon.Brikon)
set(BRIKON_ICON_SIZES 16 24 32 48 64 128 256)
set(BRIKON_HOMEPAGE "http://${BRIKON_SITE_HOST}/")

# `cmake --install` puts the program in bin/, which is on everyone's PATH, also under ~/.local; a
# Debian package puts a game in /usr/games. Each copy is a component of its own: CPack packages the
# games/ one and everything in `program`, `cmake --install` all but the games/ one.
install(TARGETS brikon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT program_in_bin)
install(TARGETS brikon RUNTIME DESTINATION games COMPONENT program_in_games EXCLUDE_FROM_ALL)

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/Windows.cmake)
endif()

if(NOT UNIX OR APPLE)
  return()
endif()

set(BRIKON_DEFAULT_MAINTAINER "Brikon packager <packager@brikon.invalid>")
if(DEFINED ENV{DEBFULLNAME} AND DEFINED ENV{DEBEMAIL})
  # Debian's own tools name the packager this way.
  set(BRIKON_DEFAULT_MAINTAINER "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
endif()
set(BRIKON_PACKAGE_MAINTAINER "${BRIKON_DEFAULT_MAINTAINER}"
    CACHE STRING "Maintainer of the Debian package, as \"Name <address>\" (default: DEBFULLNAME and DEBEMAIL)")
if(NOT BRIKON_PACKAGE_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "BRIKON_PACKAGE_MAINTAINER must read \"Name <address>\", not '${BRIKON_PACKAGE_MAINTAINER}'")
endif()

find_program(BRIKON_GZIP gzip REQUIRED)
set(docs "${PROJECT_BINARY_DIR}/desktop")

# The copyright file carries the fonts' licence text in its own layout: each line indented, an
# empty line as " .".
file(READ "${PROJECT_SOURCE_DIR}/resources/fonts/LICENSE.txt" BRIKON_OFL_TEXT)
string(REGEX REPLACE "\n+$" "" BRIKON_OFL_TEXT "${BRIKON_OFL_TEXT}")
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" BRIKON_OFL_TEXT "${BRIKON_OFL_TEXT}")
string(REGEX REPLACE "\n[ \t]*\n" "\n.\n" BRIKON_OFL_TEXT "${BRIKON_OFL_TEXT}")
string(REPLACE "\n" "\n " BRIKON_OFL_TEXT " ${BRIKON_OFL_TEXT}")
configure_file("${PROJECT_SOURCE_DIR}/desktop/debian/copyright.in" "${docs}/copyright" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/desktop/debian/changelog.in" "${docs}/changelog" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/desktop/brikon.6.in" "${docs}/brikon.6" @ONLY)
# The screenshots are made by the real-window check (tests/window/real_window_check.sh) and committed
# in site/public/screenshots/, which the site serves; a software centre fetches them from there.
set(BRIKON_SCREENSHOTS_URL "" CACHE STRING
    "Address of the folder where site/public/screenshots/*.png are published (empty: the site's /screenshots)")
set(BRIKON_SCREENSHOTS_BASE "${BRIKON_SCREENSHOTS_URL}")
if(BRIKON_SCREENSHOTS_BASE STREQUAL "")
  set(BRIKON_SCREENSHOTS_BASE "${BRIKON_HOMEPAGE}screenshots")
endif()
set(BRIKON_SCREENSHOTS_DIR "${PROJECT_SOURCE_DIR}/site/public/screenshots")
# The width and height in a PNG's header, for the AppStream entry.
function(brikon_png_size file prefix)
  file(READ "${file}" header OFFSET 16 LIMIT 8 HEX)
  string(SUBSTRING "${header}" 0 8 width)
  string(SUBSTRING "${header}" 8 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  set(${prefix}_WIDTH ${width} PARENT_SCOPE)
  set(${prefix}_HEIGHT ${height} PARENT_SCOPE)
endfunction()
brikon_png_size("${BRIKON_SCREENSHOTS_DIR}/game.png" BRIKON_GAME_SHOT)
brikon_png_size("${BRIKON_SCREENSHOTS_DIR}/game-over.png" BRIKON_GAME_OVER_SHOT)
set_property(DIRECTORY "${PROJECT_SOURCE_DIR}" APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             "${BRIKON_SCREENSHOTS_DIR}/game.png" "${BRIKON_SCREENSHOTS_DIR}/game-over.png")
configure_file("${PROJECT_SOURCE_DIR}/desktop/${BRIKON_APP_ID}.metainfo.xml" "${docs}/${BRIKON_APP_ID}.metainfo.xml"
               @ONLY)

# Debian keeps manual pages and changelogs compressed, with no name or time in the gzip header.
set(compressed "")
foreach(name IN ITEMS brikon.6 changelog)
  add_custom_command(OUTPUT "${docs}/${name}.gz"
                     COMMAND "${BRIKON_GZIP}" -9 -n -c "${docs}/${name}" > "${docs}/${name}.gz"
                     DEPENDS "${docs}/${name}" VERBATIM)
  list(APPEND compressed "${docs}/${name}.gz")
endforeach()
add_custom_target(brikon_docs ALL DEPENDS ${compressed})

install(FILES "${PROJECT_SOURCE_DIR}/desktop/${BRIKON_APP_ID}.desktop"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT program)
foreach(size IN LISTS BRIKON_ICON_SIZES)
  install(FILES "${PROJECT_SOURCE_DIR}/resources/icon-${size}.png"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME brikon.png
          COMPONENT program)
endforeach()
install(FILES "${PROJECT_SOURCE_DIR}/resources/icon.svg" DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME brikon.svg COMPONENT program)
install(FILES "${docs}/${BRIKON_APP_ID}.metainfo.xml" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
        COMPONENT program)
install(FILES "${docs}/brikon.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT program)
# The window's fonts are compiled into the program, so the package needs no font package; their
# licence travels in the copyright file, and on its own for an install without one.
install(FILES "${docs}/copyright" "${docs}/changelog.gz" DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brikon
        COMPONENT program)
install(FILES "${PROJECT_SOURCE_DIR}/resources/fonts/LICENSE.txt"
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brikon RENAME LiberationSans-LICENSE.txt COMPONENT program)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brikon)
set(CPACK_PACKAGE_VENDOR "The Brikon developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-blocks puzzle game")
# dpkg shows the description as it is; lines of at most 80 characters.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "Pieces of four blocks in seven shapes fall into a well ten cells wide.\n"
       "Fill whole rows to clear them; every ten rows the pieces fall faster.\n"
       "At the end of a game the score can be posted, with a name and a message,\n"
       "to the game's web site at ${BRIKON_HOMEPAGE}.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_COMPONENTS_ALL program program_in_games)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRIKON_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${BRIKON_HOMEPAGE}")
# The dependencies are the Debian packages of the libraries brikon links, found by dpkg-shlibdeps.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt's Wayland plugin is not linked but loaded: without it the window goes through XWayland.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS qt6-wayland)
# Read by cpack itself: what the package is built with, said once when it is built.
set(BRIKON_DEFAULT_SITE_HOST_USED OFF)
if(BRIKON_SITE_HOST STREQUAL "localhost:8080")
  set(BRIKON_DEFAULT_SITE_HOST_USED ON)
endif()
configure_file("${CMAKE_CURRENT_LIST_DIR}/PackageNotice.cmake.in" "${PROJECT_BINARY_DIR}/PackageNotice.cmake" @ONLY)
set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/PackageNotice.cmake")
include(CPack)
