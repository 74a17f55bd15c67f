# GoogleTest for the web build: Debian packages its source (libgtest-dev puts
# it in /usr/src/googletest) but no Emscripten build of it, so em++ builds it
# here as the targets gtest, gtest_main, gmock and gmock_main. Must not
# fetch anything.
set(TOWER_WEB_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest source tree")
if(NOT EXISTS ${TOWER_WEB_GTEST_SOURCE}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest source not found in ${TOWER_WEB_GTEST_SOURCE} "
                      "(install Debian's libgtest-dev, or set TOWER_WEB_GTEST_SOURCE)")
endif()
if(TOWER_TESTS)
  # The browser sandbox of a test program has no threads; gtest must not ask.
  set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
  add_subdirectory(${TOWER_WEB_GTEST_SOURCE} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()
