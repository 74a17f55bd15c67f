# The level builder: the level start's scene half, floor drawing, decoration placing.
# target_sources(tower_construction_scene PRIVATE ...)
