# Windows only: the icon MAINICON, a manifest for the themed common controls without raised rights,
# and the version resource. Included by Install.cmake.
enable_language(RC)
set(BRIKON_ICON_FILE "${PROJECT_SOURCE_DIR}/resources/brikon.ico")
set(BRIKON_MANIFEST_FILE "${PROJECT_BINARY_DIR}/desktop/windows/brikon.exe.manifest")
configure_file("${PROJECT_SOURCE_DIR}/desktop/windows/brikon.exe.manifest.in" "${BRIKON_MANIFEST_FILE}" @ONLY)
configure_file("${PROJECT_SOURCE_DIR}/desktop/windows/brikon.rc.in"
               "${PROJECT_BINARY_DIR}/desktop/windows/brikon.rc" @ONLY)
target_sources(brikon PRIVATE "${PROJECT_BINARY_DIR}/desktop/windows/brikon.rc")
# The manifest comes from brikon.rc; a second one made by the linker would clash with it.
if(MSVC)
  target_link_options(brikon PRIVATE /MANIFEST:NO)
endif()
