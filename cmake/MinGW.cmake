# Cross-building for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads
# flavour, whose C++ library has std::thread) and running what it builds under
# Wine: cmake -DCMAKE_TOOLCHAIN_FILE=cmake/MinGW.cmake. scripts/build-windows
# does it all.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(BRIKON_MINGW_PREFIX x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${BRIKON_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER ${BRIKON_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER ${BRIKON_MINGW_PREFIX}-windres)

# Only the cross toolchain's own headers and libraries; the host's /usr/include
# would bring in Linux's.
set(CMAKE_FIND_ROOT_PATH /usr/${BRIKON_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes and winpthreads linked in: the programs need no DLL
# beyond Windows' own.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Tests and benchmarks run under Wine; CTest puts it before every test command.
find_program(BRIKON_WINE wine)
if(BRIKON_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${BRIKON_WINE})
endif()
