# Tests of the engine's platform facilities (tower_engine_platform).
tower_add_test(engine_platform_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/SettingsTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LinksTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AdvertisingTest.cpp
  LIBS tower_engine_platform tower_engine_ui tower_engine_headless tower_fileio)
