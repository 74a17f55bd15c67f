# tower_add_test(NAME SOURCES a.cpp b.cpp LIBS lib1 lib2)
# One GoogleTest executable; every TEST becomes its own ctest entry.
if(NOT TOWER_WEB)
  find_package(GTest REQUIRED)
endif()
include(GoogleTest)

function(tower_add_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(TOWER_WEB)
    # Under Emscripten the tests run in node (see scripts/test-web-core).
    target_link_libraries(${name} PRIVATE ${T_LIBS} gtest gtest_main tower_warnings)
    add_test(NAME ${name} COMMAND node ${CMAKE_CURRENT_BINARY_DIR}/${name}.js)
  else()
    target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main tower_warnings)
    gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS unit)
  endif()
endfunction()
