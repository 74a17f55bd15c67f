# Tests of the engine's audio layer (tower_engine_audio).
tower_add_test(engine_audio_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/AudioTest.cpp
  LIBS tower_engine_audio tower_engine_ui tower_engine_headless)
