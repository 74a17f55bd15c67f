# The endpanel files of the screens: the level-end panel's layout rules,
# the panel, its fitted share caption, its scene objects and the finale's
# particle scaling.
target_sources(tower_ui_rules PRIVATE ${CMAKE_CURRENT_LIST_DIR}/EndPanelLayout.cpp)
target_sources(tower_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/GameEndPanel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameEndPanelText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/GameEndPanelScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ScaleEfect.cpp)
