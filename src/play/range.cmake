# The reachable range, the road search and the tap selection: the plain
# rules, then the controller's range and road operations and the tap
# selection, marker and end-point components.
target_sources(tower_play_rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ReachableRange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PathFinding.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TapRules.cpp)
target_sources(tower_play PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MainRange.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SelectCube.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Range.cpp
  ${CMAKE_CURRENT_LIST_DIR}/EndEfect.cpp)
