# Tests of the engine's interface layer (tower_engine_ui).
tower_add_test(engine_ui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RichTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UiLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UiPressTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextLayoutTest.cpp
  LIBS tower_engine_ui tower_engine_headless)
if(TOWER_WEB)
  # Under node the tests see Emscripten's own file system: the fonts go in
  # at the path the web game packages them at.
  foreach(font DejaVuSans.ttf DejaVuSans-Bold.ttf)
    target_link_options(engine_ui_tests PRIVATE
      "SHELL:--embed-file /usr/share/fonts/truetype/dejavu/${font}@/usr/share/fonts/truetype/dejavu/${font}")
  endforeach()
endif()
