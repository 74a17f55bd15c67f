# The web build (em++ from Debian's emscripten package): GoogleTest built from
# source for the unit tests under node, the flags every web program shares,
# the web backend library and the PWA site folder. Must not use Emscripten
# ports: they download at build time, and nothing outside the package
# registries is reachable.

# em++ runs its JavaScript tools (acorn, terser) from node at -O2 and up;
# Debian keeps those modules outside node's default search path.
set(TOWER_WEB_NODE_PATH /usr/share/nodejs)
set(CMAKE_C_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TOWER_WEB_NODE_PATH})
set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env NODE_PATH=${TOWER_WEB_NODE_PATH})

# Levels grow with their number, so the heap must be able to grow too.
add_link_options(-sALLOW_MEMORY_GROWTH=1)

include(TowerWebGTest)

# The backend folder belongs to the engine tree, but only this build needs
# it. Its CMakeLists returns at once when added a second time, so the
# engine's own CMakeLists may add it as well.
add_subdirectory(${PROJECT_SOURCE_DIR}/src/engine/backend/web
                 ${PROJECT_BINARY_DIR}/tower-backend-web)

# The web backend's own browser-test program, in every web build so that it
# is tested with the game's optimisation too.
add_subdirectory(${PROJECT_SOURCE_DIR}/tests/web/probe ${PROJECT_BINARY_DIR}/tests/web/probe)

# Test programs run under node, whose built-in fetch() cannot load a local
# .wasm file: compile the module synchronously there instead. The browser
# build keeps asynchronous compilation (Chromium refuses large synchronous
# compiles on the page's main thread).
function(tower_web_node_test_flags dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(t ${targets})
    get_target_property(type ${t} TYPE)
    if(type STREQUAL "EXECUTABLE")
      target_link_options(${t} PRIVATE -sWASM_ASYNC_COMPILATION=0 -sENVIRONMENT=node)
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub ${subdirs})
    tower_web_node_test_flags(${sub})
  endforeach()
endfunction()

function(tower_web_finish)
  if(TOWER_TESTS AND EXISTS ${PROJECT_SOURCE_DIR}/tests)
    tower_web_node_test_flags(${PROJECT_SOURCE_DIR}/tests)
  endif()
  include(TowerWebSite)
endfunction()
cmake_language(DEFER CALL tower_web_finish)
