// Builds flat-shaded low-poly meshes from simple solids (boxes, prisms,
// cylinders, cones, spheres) with one colour per face carried as vertex
// colours, so pieces keep their look when floor groups merge them under one
// material. Must not touch scene objects or the registry: it only makes
// engine::Mesh data.
#pragma once

#include "engine/Math.h"
#include "engine/Mesh.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace game {

using engine::Mat4;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

// How faces get texture coordinates. Plain puts every vertex on one texel
// near the texture's corner, so a patterned material shows its plain colour;
// the planar modes project the unit cell (-0.5 .. 0.5) onto the texture.
enum class UvMode { Plain, PlanarXZ, PlanarXY, PlanarZY };

class MeshBuilder {
public:
    // Placement applied to every point added from now on.
    void setTransform(const Mat4& matrix) { transform_ = matrix; }
    const Mat4& transform() const { return transform_; }
    void setUvMode(UvMode mode) { uvMode_ = mode; }
    // Each face's colour is varied by up to +/- amount (deterministic), which
    // gives large surfaces the hand-painted look of low-poly art.
    void setColorJitter(float amount) { jitter_ = amount; }

    // A convex polygon (points in order around it). The winding is chosen so
    // that the face looks towards `outward`.
    void addPolygon(const std::vector<Vec3>& points, const Vec4& color, const Vec3& outward);
    void addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color, const Vec3& outward);
    // A face visible from both sides (two faces back to back).
    void addTwoSidedQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color);

    void addBox(const Vec3& min, const Vec3& max, const Vec4& color);
    // A box whose top face has its own colour; bottom left out when !bottom.
    void addBox(const Vec3& min, const Vec3& max, const Vec4& side, const Vec4& top, bool bottom = true);
    // A box with its upper edges cut at 45 degrees by `bevel`.
    void addBevelledBox(const Vec3& min, const Vec3& max, float bevel, const Vec4& side, const Vec4& top,
                        bool bottom = true);
    // A convex polygon in the XZ plane extruded from y0 to y1.
    void addPrism(const std::vector<Vec2>& xz, float y0, float y1, const Vec4& side, const Vec4& top,
                  bool bottom = true);
    // A frustum of `segments` sides about the vertical axis through `base`
    // (radius r0 at the base, r1 at the top; r1 = 0 makes a cone).
    void addFrustum(const Vec3& base, float r0, float r1, float height, int segments, const Vec4& side,
                    const Vec4& top, bool bottom = true, float turnDegrees = 0.0f);
    void addCylinder(const Vec3& base, float radius, float height, int segments, const Vec4& color,
                     bool bottom = true);
    // A low-poly ellipsoid (rings x segments facets).
    void addSphere(const Vec3& center, const Vec3& radii, int rings, int segments, const Vec4& color);
    // A flat ring (annulus) lying in the XZ plane at height y, facing up.
    void addRing(const Vec3& center, float inner, float outer, int segments, const Vec4& color);
    // A box from `a` to `b` of square cross-section `thickness` (rails, rungs).
    void addBeam(const Vec3& a, const Vec3& b, float thickness, const Vec4& color);

    bool empty() const { return positions_.empty(); }
    std::size_t triangleCount() const { return indices_.size() / 3; }
    std::shared_ptr<engine::Mesh> build(const std::string& name) const;

private:
    Vec3 place(const Vec3& p) const;
    Vec2 uvOf(const Vec3& local) const;
    Vec4 jittered(const Vec4& color);

    Mat4 transform_{1.0f};
    UvMode uvMode_ = UvMode::Plain;
    float jitter_ = 0.0f;
    std::uint32_t faceCounter_ = 0;
    std::vector<Vec3> positions_;
    std::vector<Vec3> normals_;
    std::vector<Vec2> uvs_;
    std::vector<Vec4> colors_;
    std::vector<std::uint32_t> indices_;
};

// Points of a regular polygon in the XZ plane.
std::vector<Vec2> regularPolygon(float radius, int sides, float turnDegrees = 0.0f, Vec2 center = Vec2(0.0f));

}  // namespace game
