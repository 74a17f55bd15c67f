# Merging, the other culling components and the plant grower.
target_sources(tower_construction_scene PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/CombineMeshes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FloorCulling.cpp
  ${CMAKE_CURRENT_LIST_DIR}/FlowerGrower.cpp)
# The one-cube mesh data has no engine in it.
target_sources(tower_construction_data PRIVATE ${CMAKE_CURRENT_LIST_DIR}/QuadFaces.cpp)
