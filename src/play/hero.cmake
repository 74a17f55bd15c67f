# The hero's movement: its plain rules (the cover search of the generator
# decides from which sides the hero is seen), the Hero component with its
# place on the hero template, and the controller's pick-up effect.
target_sources(tower_play_rules PRIVATE ${CMAKE_CURRENT_LIST_DIR}/HeroRules.cpp)
target_link_libraries(tower_play_rules PRIVATE tower_generator)
target_sources(tower_play PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/Hero.cpp
  ${CMAKE_CURRENT_LIST_DIR}/HeroComponents.cpp
  ${CMAKE_CURRENT_LIST_DIR}/MainHero.cpp)
