# Merging, the other culling components and the plant grower.
# target_sources(tower_construction_scene PRIVATE ...)
