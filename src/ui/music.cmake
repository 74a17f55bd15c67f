# The music files of the screens: the trigger rules, the music component
# and its scene objects.
target_sources(tower_ui_rules PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MusicRules.cpp)
target_sources(tower_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/RandomMusic.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MusicScene.cpp)
