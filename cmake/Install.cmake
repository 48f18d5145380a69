# Installing Brikon like any desktop program: the executable, its menu entry, its icons and its
# AppStream entry where desktops look for them, and a Debian package of all that through CPack.
# Included at the end of the top-level CMakeLists.txt once the brikon target exists.
include(GNUInstallDirs)

set(BRIKON_APP_ID io.github.brikon.Brikon)
set(BRIKON_ICON_SIZES 16 24 32 48)

install(TARGETS brikon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/Windows.cmake)
endif()

if(UNIX AND NOT APPLE)
  install(FILES "${PROJECT_SOURCE_DIR}/desktop/${BRIKON_APP_ID}.desktop"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size IN LISTS BRIKON_ICON_SIZES)
    install(FILES "${PROJECT_SOURCE_DIR}/resources/icon-${size}.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME brikon.png)
  endforeach()
  # The window's fonts are compiled into the program, so the package needs no font package;
  # their licence asks for its text to go with them.
  install(FILES "${PROJECT_SOURCE_DIR}/resources/fonts/LICENSE.txt"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brikon RENAME LiberationSans-LICENSE.txt)
  configure_file("${PROJECT_SOURCE_DIR}/desktop/${BRIKON_APP_ID}.metainfo.xml"
                 "${PROJECT_BINARY_DIR}/desktop/${BRIKON_APP_ID}.metainfo.xml" @ONLY)
  install(FILES "${PROJECT_BINARY_DIR}/desktop/${BRIKON_APP_ID}.metainfo.xml"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

  set(BRIKON_PACKAGE_MAINTAINER "Brikon developers <brikon@localhost>"
      CACHE STRING "Maintainer named in the Debian package")
  set(CPACK_GENERATOR DEB)
  set(CPACK_PACKAGE_NAME brikon)
  set(CPACK_PACKAGE_VENDOR "Brikon developers")
  set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "falling-blocks puzzle game")
  string(CONCAT CPACK_PACKAGE_DESCRIPTION
         "Pieces of four blocks in seven shapes fall into a well ten cells wide. Fill whole rows to "
         "clear them; every ten rows the pieces fall faster. At the end of a game the score can be "
         "posted, with a name and a message, to the game's web site.")
  set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
  set(CPACK_STRIP_FILES ON)
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${BRIKON_PACKAGE_MAINTAINER}")
  set(CPACK_DEBIAN_PACKAGE_SECTION games)
  # The dependencies are the Debian packages of the libraries brikon links, found by dpkg-shlibdeps.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  include(CPack)
endif()
