# Horizontal platforms: the bridge's plain rules, then the component on the
# platform's start arrow with its template function.
target_sources(tower_play_rules PRIVATE ${CMAKE_CURRENT_LIST_DIR}/PlatformRules.cpp)
target_sources(tower_play PRIVATE ${CMAKE_CURRENT_LIST_DIR}/HorizontalPlatform.cpp)
