// Assets by name (path-like texts such as "Folder/name"; the application
// chooses them): templates (object trees outside any scene), materials, textures, sprites and
// meshes. Assets may be registered ready-made or as a maker that builds them on
// first use; made assets that nothing else holds are released by
// releaseUnused() and made again when next asked for. Unknown names are an
// error result, never a crash. Must not place anything in a scene.
#pragma once

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/Texture.h"

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace engine {

// A template: a tree of objects that belongs to no world, copied by
// World::instantiate.
using Template = GameObject;

template <class T>
struct AssetResult {
    std::shared_ptr<T> asset;
    std::string error;  // empty on success
    bool ok() const { return asset != nullptr; }
    explicit operator bool() const { return ok(); }
    T* operator->() const { return asset.get(); }
};

class AssetRegistry {
public:
    template <class T>
    using Maker = std::function<std::shared_ptr<T>()>;

    void addTemplate(const std::string& name, std::shared_ptr<Template> asset);
    void addTemplateMaker(const std::string& name, Maker<Template> maker);
    void addMaterial(const std::string& name, std::shared_ptr<Material> asset);
    void addMaterialMaker(const std::string& name, Maker<Material> maker);
    void addTexture(const std::string& name, std::shared_ptr<Texture> asset);
    void addTextureMaker(const std::string& name, Maker<Texture> maker);
    void addSprite(const std::string& name, std::shared_ptr<Sprite> asset);
    void addSpriteMaker(const std::string& name, Maker<Sprite> maker);
    void addMesh(const std::string& name, std::shared_ptr<Mesh> asset);
    void addMeshMaker(const std::string& name, Maker<Mesh> maker);

    AssetResult<Template> getTemplate(const std::string& name);
    AssetResult<Material> getMaterial(const std::string& name);
    AssetResult<Texture> getTexture(const std::string& name);
    AssetResult<Sprite> getSprite(const std::string& name);
    AssetResult<Mesh> getMesh(const std::string& name);

    bool hasTemplate(const std::string& name) const { return templates_.has(name); }
    bool hasMaterial(const std::string& name) const { return materials_.has(name); }
    bool hasSprite(const std::string& name) const { return sprites_.has(name); }

    // Drops every made asset that only the registry still holds; answers how
    // many were released. Assets added ready-made are always kept.
    std::size_t releaseUnused();
    // Assets now held in memory (ready-made and made).
    std::size_t loadedCount() const;

private:
    template <class T>
    struct Shelf {
        struct Entry {
            std::shared_ptr<T> loaded;
            Maker<T> maker;  // empty for ready-made assets
        };
        std::map<std::string, Entry> entries;

        bool has(const std::string& name) const { return entries.count(name) != 0; }
        AssetResult<T> get(const std::string& name, const char* kind);
        std::size_t releaseUnused();
        std::size_t loadedCount() const;
    };

    Shelf<Template> templates_;
    Shelf<Material> materials_;
    Shelf<Texture> textures_;
    Shelf<Sprite> sprites_;
    Shelf<Mesh> meshes_;
};

}  // namespace engine
