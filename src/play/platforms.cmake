# target_sources(tower_play_rules PRIVATE ...) / target_sources(tower_play PRIVATE ...)
