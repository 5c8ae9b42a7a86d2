# GoogleTest for the Windows build: Debian ships no mingw build of it, so it is built here from
# Debian's sources (the googletest package), as GTest::gtest and GTest::gtest_main.
set(OSTREL_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's sources")
if(NOT EXISTS ${OSTREL_GOOGLETEST_SOURCE}/googletest/CMakeLists.txt)
  message(FATAL_ERROR "No GoogleTest sources in ${OSTREL_GOOGLETEST_SOURCE}: "
                      "apt-get install googletest, or set OSTREL_GOOGLETEST_SOURCE")
endif()
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
add_subdirectory(${OSTREL_GOOGLETEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL
  SYSTEM)
