# Tests of the engine core and the headless backend.
tower_add_test(engine_core_tests
  SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/TransformTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LifecycleTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MeshTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SilhouetteTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RaycastTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TimingTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SceneTest.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputTest.cpp
  LIBS tower_engine_headless)
