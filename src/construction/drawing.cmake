# The level builder: the level start's scene half, floor drawing, decoration
# placing, the cell components on the templates and the builder's scene data;
# its plain rules go to the data half.
target_sources(tower_construction_data PRIVATE ${CMAKE_CURRENT_LIST_DIR}/FloorPlan.cpp)
target_sources(tower_construction_scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/BareCopies.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CellComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DecorPlacing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/DrawTower.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloorDrawing.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloorRelease.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LevelBuilderScene.cpp)
target_link_libraries(tower_construction_scene PRIVATE tower_engine_audio)
