# Tests of the engine's interface layer (tower_engine_ui).
tower_add_test(engine_ui_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/RichTextTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UiLayoutTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/UiPressTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextLayoutTest.cpp
  LIBS tower_engine_ui tower_engine_headless)
