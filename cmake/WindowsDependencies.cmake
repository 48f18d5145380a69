# What the Windows cross build takes from Debian's packages in source or
# header form, since Debian ships no Windows builds of them:
# - Boost's headers (libboost-dev), seen through a folder of their own so that
#   the rest of the host's /usr/include stays out of the Windows build;
# - GoogleTest and GoogleMock from their sources (googletest);
# - Google Benchmark from Debian's source package, which scripts/build-windows
#   unpacks (BRIKON_BENCHMARK_SOURCE).
set(BRIKON_BOOST_HEADERS "/usr/include/boost" CACHE PATH "Boost's headers (Debian: libboost-dev)")
set(BRIKON_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH "GoogleTest's sources (Debian: googletest)")
set(BRIKON_BENCHMARK_SOURCE "" CACHE PATH "Google Benchmark's sources (Debian's source package benchmark)")

set(boost_root "${CMAKE_BINARY_DIR}/boost-headers")
file(MAKE_DIRECTORY "${boost_root}")
file(CREATE_LINK "${BRIKON_BOOST_HEADERS}" "${boost_root}/boost" SYMBOLIC)
add_library(Boost::headers INTERFACE IMPORTED)
target_include_directories(Boost::headers SYSTEM INTERFACE "${boost_root}")

# Code of other projects: their warnings are not ours to make errors of.
function(brikon_foreign_targets)
  foreach(target IN LISTS ARGN)
    set_target_properties(${target} PROPERTIES COMPILE_WARNING_AS_ERROR OFF)
  endforeach()
endfunction()

if(BRIKON_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory("${BRIKON_GOOGLETEST_SOURCE}" googletest EXCLUDE_FROM_ALL SYSTEM)
  brikon_foreign_targets(gtest gtest_main gmock gmock_main)
endif()

if(BRIKON_BUILD_BENCHMARKS)
  if(NOT EXISTS "${BRIKON_BENCHMARK_SOURCE}/src/benchmark.cc")
    message(FATAL_ERROR "BRIKON_BENCHMARK_SOURCE must name Google Benchmark's sources "
                        "(scripts/build-windows unpacks Debian's), or set BRIKON_BUILD_BENCHMARKS=OFF")
  endif()
  # The library alone, without its own build's feature probes, which would
  # have to run test programs under Wine at configure time.
  file(GLOB benchmark_sources "${BRIKON_BENCHMARK_SOURCE}/src/*.cc")
  list(FILTER benchmark_sources EXCLUDE REGEX "benchmark_main\\.cc$")
  add_library(benchmark STATIC ${benchmark_sources})
  target_include_directories(benchmark SYSTEM PUBLIC "${BRIKON_BENCHMARK_SOURCE}/include")
  target_compile_definitions(benchmark PUBLIC BENCHMARK_STATIC_DEFINE PRIVATE HAVE_STD_REGEX)
  target_link_libraries(benchmark PRIVATE shlwapi)
  brikon_foreign_targets(benchmark)
  add_library(benchmark::benchmark ALIAS benchmark)
endif()
