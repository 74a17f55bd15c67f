// Assets by name, made on first use and released when nothing else holds
// them. Must not place objects in a scene.
#include "engine/AssetRegistry.h"

namespace engine {

// An unknown name and a failed build give different error texts. A successful build stays in the
// entry, so later calls share the same asset.
template <class T>
AssetResult<T> AssetRegistry::Shelf<T>::get(const std::string& name, const char* kind) {
    auto it = entries.find(name);
    if (it == entries.end()) return {nullptr, std::string("no ") + kind + " named \"" + name + "\""};
    Entry& entry = it->second;
    // A maker that returns null leaves the entry empty but stays registered, so the next request
    // tries again.
    if (!entry.loaded && entry.maker) entry.loaded = entry.maker();
    if (!entry.loaded) return {nullptr, std::string("the ") + kind + " \"" + name + "\" could not be made"};
    return {entry.loaded, {}};
}

template <class T>
std::size_t AssetRegistry::Shelf<T>::releaseUnused() {
    std::size_t released = 0;
    for (auto& [name, entry] : entries) {
        // A use count of 1 means the shelf's own pointer is the last holder. Requiring a maker
        // spares ready-made assets, which could not be built again once dropped.
        if (entry.maker && entry.loaded && entry.loaded.use_count() == 1) {
            entry.loaded.reset();
            ++released;
        }
    }
    return released;
}

template <class T>
std::size_t AssetRegistry::Shelf<T>::loadedCount() const {
    std::size_t count = 0;
    // Entries whose maker has not run yet, or whose asset was released, count as 0.
    for (const auto& [name, entry] : entries) count += entry.loaded ? 1 : 0;
    return count;
}

void AssetRegistry::addTemplate(const std::string& name, std::shared_ptr<Template> asset) {
    // Registering a name again replaces the whole entry, including any maker. Code that already
    // holds the old asset keeps it alive through its own pointer. The other add methods work the
    // same way.
    templates_.entries[name] = {std::move(asset), {}};
}
void AssetRegistry::addTemplateMaker(const std::string& name, Maker<Template> maker) {
    // Nothing is built here: the empty asset pointer makes the first get call the maker.
    templates_.entries[name] = {nullptr, std::move(maker)};
}
void AssetRegistry::addMaterial(const std::string& name, std::shared_ptr<Material> asset) {
    materials_.entries[name] = {std::move(asset), {}};
}
void AssetRegistry::addMaterialMaker(const std::string& name, Maker<Material> maker) {
    materials_.entries[name] = {nullptr, std::move(maker)};
}
void AssetRegistry::addTexture(const std::string& name, std::shared_ptr<Texture> asset) {
    textures_.entries[name] = {std::move(asset), {}};
}
void AssetRegistry::addTextureMaker(const std::string& name, Maker<Texture> maker) {
    textures_.entries[name] = {nullptr, std::move(maker)};
}
void AssetRegistry::addSprite(const std::string& name, std::shared_ptr<Sprite> asset) {
    sprites_.entries[name] = {std::move(asset), {}};
}
void AssetRegistry::addSpriteMaker(const std::string& name, Maker<Sprite> maker) {
    sprites_.entries[name] = {nullptr, std::move(maker)};
}
void AssetRegistry::addMesh(const std::string& name, std::shared_ptr<Mesh> asset) {
    meshes_.entries[name] = {std::move(asset), {}};
}
void AssetRegistry::addMeshMaker(const std::string& name, Maker<Mesh> maker) {
    meshes_.entries[name] = {nullptr, std::move(maker)};
}

// The second argument of these getters serves only the wording of the error text.
AssetResult<Template> AssetRegistry::getTemplate(const std::string& name) { return templates_.get(name, "template"); }
AssetResult<Material> AssetRegistry::getMaterial(const std::string& name) { return materials_.get(name, "material"); }
AssetResult<Texture> AssetRegistry::getTexture(const std::string& name) { return textures_.get(name, "texture"); }
AssetResult<Sprite> AssetRegistry::getSprite(const std::string& name) { return sprites_.get(name, "sprite"); }
AssetResult<Mesh> AssetRegistry::getMesh(const std::string& name) { return meshes_.get(name, "mesh"); }

std::size_t AssetRegistry::releaseUnused() {
    // Holders first: a released template lets go of its meshes and materials,
    // a released sprite or material of its texture.
    std::size_t released = templates_.releaseUnused();
    released += sprites_.releaseUnused();
    released += materials_.releaseUnused();
    released += meshes_.releaseUnused();
    // Textures come last so that one call can free a whole chain. A texture held by the shelf and
    // by one unused material has a count of 2; releasing the material lowers it to 1, and this
    // pass then drops it. In the reverse order it would survive until the next call.
    released += textures_.releaseUnused();
    return released;
}

std::size_t AssetRegistry::loadedCount() const {
    return templates_.loadedCount() + materials_.loadedCount() + textures_.loadedCount() + sprites_.loadedCount() +
           meshes_.loadedCount();
}

}  // namespace engine
