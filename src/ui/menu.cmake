# The menu files of the screens: the menu, the consent dialog, the loading
# screen and its spinning ball, with their layouts and scenes.
target_sources(tower_ui_rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MenuLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ConsentLayout.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingRules.cpp)
target_sources(tower_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MenuRows.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLoader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Gdpr.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SceneLoading.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CrazyBall.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MenuScene.cpp
  ${CMAKE_CURRENT_LIST_DIR}/LoadingScene.cpp)
