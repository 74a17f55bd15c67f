# The save notice files of the screens: its place on a screen, the
# rectangles the interface shows, and the notice's component and objects.
target_sources(tower_ui_rules PRIVATE ${CMAKE_CURRENT_LIST_DIR}/SaveNoticeLayout.cpp)
target_sources(tower_ui PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/ShownRects.cpp
  ${CMAKE_CURRENT_LIST_DIR}/SaveNotice.cpp)
