# The in-game hint controls: the hint panel's layout rule and component, and
# the controller's hint road. The hint road is built into the controller's
# own library, since the controller draws it every frame and everything that
# links the controller must link it too; it needs only the tower, the road
# search of the generator and the markers. The control panel's own files are
# listed with the machines.
target_sources(tower_play_rules PRIVATE ${CMAKE_CURRENT_LIST_DIR}/HintPanelLayout.cpp)
target_sources(tower_play PRIVATE ${CMAKE_CURRENT_LIST_DIR}/HintPanel.cpp)
target_sources(tower_main PRIVATE ${CMAKE_CURRENT_LIST_DIR}/MainHints.cpp)
target_link_libraries(tower_main PRIVATE tower_generator)
