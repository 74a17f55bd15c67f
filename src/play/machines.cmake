# The machines: elevator cabins, magnets, trapdoors and the machine buttons
# of the in-game controls. Plain rules first, then the components, the
# controller's machine-button operations and the control panel.
target_sources(tower_play_rules PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/MachineStops.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElevatorButtons.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MachineCalls.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CabinRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MagnetRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/TrapdoorRules.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlPanelLayout.cpp)
target_sources(tower_play PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Elevator.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MachineNaps.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Magnes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/Zapadnia.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MachineComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ElevatorUI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/ControlPanel.cpp)
