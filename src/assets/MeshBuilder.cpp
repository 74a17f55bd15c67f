// Flat-shaded solids for the low-poly meshes. Every face gets its own
// vertices (so its normal is the face normal) and one colour.
#include "assets/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr float kPi = 3.14159265358979f;

// A small deterministic hash so face colour variation is the same on every
// run and every platform.
float hashUnit(std::uint32_t n) {
    // Unsigned arithmetic wraps on overflow by definition, so the mixing gives equal bits
    // everywhere. The low 16 bits are then scaled to 0 .. 1, both ends included.
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return float(n & 0xFFFFu) / 65535.0f;
}

}  // namespace

std::vector<Vec2> regularPolygon(float radius, int sides, float turnDegrees, Vec2 center) {
    std::vector<Vec2> points;
    for (int i = 0; i < sides; ++i) {
        // Angles run from +X towards +Z, because the Vec2's second value is used as Z. Four sides
        // of radius r without a turn give (r, 0), (0, r), (-r, 0), (0, -r).
        float a = (turnDegrees + 360.0f * float(i) / float(sides)) * kPi / 180.0f;
        points.push_back(center + Vec2(std::cos(a), std::sin(a)) * radius);
    }
    return points;
}

Vec3 MeshBuilder::place(const Vec3& p) const { return Vec3(transform_ * Vec4(p, 1.0f)); }

// Takes the point before the transform, so a pattern moves with its shape instead of sliding over
// it. PlanarXZ flips z: z = -0.5 maps to v = 1.
Vec2 MeshBuilder::uvOf(const Vec3& local) const {
    switch (uvMode_) {
        case UvMode::PlanarXZ: return Vec2(local.x + 0.5f, 0.5f - local.z);
        case UvMode::PlanarXY: return Vec2(local.x + 0.5f, local.y + 0.5f);
        case UvMode::PlanarZY: return Vec2(local.z + 0.5f, local.y + 0.5f);
        case UvMode::Plain: break;
    }
    return Vec2(0.02f, 0.02f);
}

Vec4 MeshBuilder::jittered(const Vec4& color) {
    // Counting goes on even without jitter, so a face's shade depends on how many faces came
    // before it. Inserting a face early in a mesh changes the shades of those after it.
    ++faceCounter_;
    if (jitter_ <= 0.0f) return color;
    // One factor for all three channels keeps the hue until a channel is clamped at 1. A jitter of
    // 0.05 gives factors from 0.95 to 1.05; alpha is left alone.
    float f = 1.0f + (hashUnit(faceCounter_) * 2.0f - 1.0f) * jitter_;
    return Vec4(std::min(color.r * f, 1.0f), std::min(color.g * f, 1.0f), std::min(color.b * f, 1.0f), color.a);
}

void MeshBuilder::addPolygon(const std::vector<Vec3>& points, const Vec4& color, const Vec3& outward) {
    if (points.size() < 3) return;
    std::vector<Vec3> world;
    world.reserve(points.size());
    for (const Vec3& p : points) world.push_back(place(p));
    Vec3 normal = glm::cross(world[1] - world[0], world[2] - world[0]);
    // A degenerate first corner: look further round the polygon.
    for (std::size_t i = 3; glm::length(normal) < 1e-9f && i < world.size(); ++i)
        normal = glm::cross(world[1] - world[0], world[i] - world[0]);
    // A polygon without area is dropped before jittered runs, so it adds no vertices and uses up
    // no face number.
    if (glm::length(normal) < 1e-9f) return;
    // With w = 0 the translation is ignored, as a direction needs. Only the sign of the dot
    // product matters, so callers may pass a rough outward vector of any length.
    Vec3 worldOutward = Vec3(transform_ * Vec4(outward, 0.0f));
    bool reversed = glm::dot(normal, worldOutward) < 0.0f;
    if (reversed) normal = -normal;
    normal = glm::normalize(normal);
    Vec4 faceColor = jittered(color);
    // The index of this face's first vertex must be read before the loop appends to positions_.
    auto first = std::uint32_t(positions_.size());
    for (std::size_t i = 0; i < world.size(); ++i) {
        positions_.push_back(world[i]);
        normals_.push_back(normal);
        uvs_.push_back(uvOf(points[i]));
        colors_.push_back(faceColor);
    }
    // A fan from the first corner gives n - 2 triangles, which is correct only for convex
    // outlines. A quad becomes 0,1,2 and 0,2,3, or 0,2,1 and 0,3,2 when reversed, so the winding
    // agrees with the flipped normal.
    for (std::uint32_t i = 1; i + 1 < world.size(); ++i) {
        indices_.push_back(first);
        indices_.push_back(first + (reversed ? i + 1 : i));
        indices_.push_back(first + (reversed ? i : i + 1));
    }
}

void MeshBuilder::addQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color,
                          const Vec3& outward) {
    addPolygon({a, b, c, d}, color, outward);
}

void MeshBuilder::addTwoSidedQuad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& color) {
    // Opposite outward vectors make addPolygon wind the same corners both ways, and each side gets
    // its own vertices and normal.
    Vec3 n = glm::cross(b - a, c - a);
    addQuad(a, b, c, d, color, n);
    addQuad(a, b, c, d, color, -n);
}

void MeshBuilder::addBox(const Vec3& min, const Vec3& max, const Vec4& color) { addBox(min, max, color, color); }

void MeshBuilder::addBox(const Vec3& mn, const Vec3& mx, const Vec4& side, const Vec4& top, bool bottom) {
    addPrism({Vec2(mn.x, mn.z), Vec2(mx.x, mn.z), Vec2(mx.x, mx.z), Vec2(mn.x, mx.z)}, mn.y, mx.y, side, top, bottom);
}

void MeshBuilder::addBevelledBox(const Vec3& mn, const Vec3& mx, float bevel, const Vec4& side, const Vec4& top,
                                 bool bottom) {
    // The limits keep at least a tenth of the width for the inset top and a tenth of the height
    // for the walls. A box 0.02 high with a bevel of 0.035 is cut to 0.018.
    float b = std::min({bevel, (mx.x - mn.x) * 0.45f, (mx.z - mn.z) * 0.45f, (mx.y - mn.y) * 0.9f});
    float yb = mx.y - b;
    addBox(mn, Vec3(mx.x, yb, mx.z), side, side, bottom);
    // Bevel ring: four sloped faces between the box's top rim and the inset top.
    Vec3 o[4] = {{mn.x, yb, mn.z}, {mx.x, yb, mn.z}, {mx.x, yb, mx.z}, {mn.x, yb, mx.z}};
    Vec3 in[4] = {{mn.x + b, mx.y, mn.z + b}, {mx.x - b, mx.y, mn.z + b}, {mx.x - b, mx.y, mx.z - b},
                  {mn.x + b, mx.y, mx.z - b}};
    Vec4 slope = (side + top) * 0.5f;
    // The order must match the edges of o: -Z, +X, +Z, -X.
    Vec3 outward[4] = {{0, 1, -1}, {1, 1, 0}, {0, 1, 1}, {-1, 1, 0}};
    for (int i = 0; i < 4; ++i) addQuad(o[i], o[(i + 1) % 4], in[(i + 1) % 4], in[i], slope, outward[i]);
    addQuad(in[0], in[1], in[2], in[3], top, Vec3(0, 1, 0));
}

void MeshBuilder::addPrism(const std::vector<Vec2>& xz, float y0, float y1, const Vec4& side, const Vec4& top,
                           bool bottom) {
    if (xz.size() < 3) return;
    // The average of the corners lies inside a convex outline, so the vector from it to an edge's
    // middle points outward. The outline may therefore be given in either direction.
    Vec2 centre(0.0f);
    for (const Vec2& p : xz) centre += p;
    centre /= float(xz.size());
    std::vector<Vec3> upper, lower;
    for (const Vec2& p : xz) {
        upper.emplace_back(p.x, y1, p.y);
        lower.emplace_back(p.x, y0, p.y);
    }
    for (std::size_t i = 0; i < xz.size(); ++i) {
        std::size_t j = (i + 1) % xz.size();
        Vec2 mid = (xz[i] + xz[j]) * 0.5f - centre;
        addQuad(lower[i], lower[j], upper[j], upper[i], side, Vec3(mid.x, 0.0f, mid.y));
    }
    addPolygon(upper, top, Vec3(0, 1, 0));
    if (bottom) addPolygon(lower, side, Vec3(0, -1, 0));
}

void MeshBuilder::addFrustum(const Vec3& base, float r0, float r1, float height, int segments, const Vec4& side,
                             const Vec4& top, bool bottom, float turnDegrees) {
    auto lowerRing = regularPolygon(r0, segments, turnDegrees, Vec2(base.x, base.z));
    auto upperRing = regularPolygon(r1, segments, turnDegrees, Vec2(base.x, base.z));
    float y0 = base.y, y1 = base.y + height;
    for (int i = 0; i < segments; ++i) {
        int j = (i + 1) % segments;
        Vec2 mid = (lowerRing[i] + lowerRing[j]) * 0.5f - Vec2(base.x, base.z);
        // Outward: away from the axis, tilted by the taper.
        Vec3 outward(mid.x * height, (r0 - r1) * glm::length(mid), mid.y * height);
        Vec3 a(lowerRing[i].x, y0, lowerRing[i].y), b(lowerRing[j].x, y0, lowerRing[j].y);
        Vec3 c(upperRing[j].x, y1, upperRing[j].y), d(upperRing[i].x, y1, upperRing[i].y);
        // In a cone the upper corners c and d coincide, so each side is a triangle and the top cap
        // below is skipped.
        if (r1 <= 1e-6f)
            addPolygon({a, b, c}, side, outward);
        else
            addQuad(a, b, c, d, side, outward);
    }
    if (r1 > 1e-6f) {
        std::vector<Vec3> cap;
        for (const Vec2& p : upperRing) cap.emplace_back(p.x, y1, p.y);
        addPolygon(cap, top, Vec3(0, 1, 0));
    }
    if (bottom && r0 > 1e-6f) {
        std::vector<Vec3> cap;
        for (const Vec2& p : lowerRing) cap.emplace_back(p.x, y0, p.y);
        addPolygon(cap, side, Vec3(0, -1, 0));
    }
}

void MeshBuilder::addCylinder(const Vec3& base, float radius, float height, int segments, const Vec4& color,
                              bool bottom) {
    addFrustum(base, radius, radius, height, segments, color, color, bottom);
}

void MeshBuilder::addSphere(const Vec3& center, const Vec3& radii, int rings, int segments, const Vec4& color) {
    // Fewer than two rings or three segments would enclose no volume.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    auto point = [&](int ring, int seg) {
        float theta = kPi * float(ring) / float(rings);
        // Alternate rings are turned half a segment: facets look less regular.
        float phi = 2.0f * kPi * (float(seg) + 0.5f * float(ring % 2)) / float(segments);
        return center + Vec3(std::sin(theta) * std::cos(phi) * radii.x, std::cos(theta) * radii.y,
                             std::sin(theta) * std::sin(phi) * radii.z);
    };
    for (int r = 0; r < rings; ++r) {
        for (int s = 0; s < segments; ++s) {
            // The index s + 1 may reach segments without wrapping, since a full turn of phi leads
            // back to the first point.
            Vec3 a = point(r, s), b = point(r, s + 1), c = point(r + 1, s + 1), d = point(r + 1, s);
            Vec3 outward = (a + b + c + d) * 0.25f - center;
            // At the top pole a and b coincide, and at the bottom pole c and d do, so one triangle
            // is enough there.
            if (r == 0)
                addPolygon({a, c, d}, color, outward);
            else if (r == rings - 1)
                addPolygon({a, b, d}, color, outward);
            else {
                // The half-segment turn between rings twists these quads out of plane, so each is
                // split into two triangles with their own normals.
                addPolygon({a, b, c}, color, (a + b + c) / 3.0f - center);
                addPolygon({a, c, d}, color, (a + c + d) / 3.0f - center);
            }
        }
    }
}

void MeshBuilder::addRing(const Vec3& center, float inner, float outer, int segments, const Vec4& color) {
    auto in = regularPolygon(inner, segments, 0.0f, Vec2(center.x, center.z));
    auto out = regularPolygon(outer, segments, 0.0f, Vec2(center.x, center.z));
    for (int i = 0; i < segments; ++i) {
        int j = (i + 1) % segments;
        addQuad(Vec3(in[i].x, center.y, in[i].y), Vec3(out[i].x, center.y, out[i].y),
                Vec3(out[j].x, center.y, out[j].y), Vec3(in[j].x, center.y, in[j].y), color, Vec3(0, 1, 0));
    }
}

void MeshBuilder::addBeam(const Vec3& a, const Vec3& b, float thickness, const Vec4& color) {
    Vec3 axis = b - a;
    float length = glm::length(axis);
    if (length < 1e-6f) return;
    axis /= length;
    // The cross product vanishes when helper is parallel to the axis, so nearly vertical beams use
    // X instead of Y.
    Vec3 helper = std::fabs(axis.y) < 0.9f ? Vec3(0, 1, 0) : Vec3(1, 0, 0);
    Vec3 u = glm::normalize(glm::cross(axis, helper)) * (thickness * 0.5f);
    Vec3 v = glm::normalize(glm::cross(axis, u)) * (thickness * 0.5f);
    Vec3 corners[4] = {u + v, u - v, -u - v, -u + v};
    for (int i = 0; i < 4; ++i) {
        int j = (i + 1) % 4;
        // The sum of two neighbouring corners points straight out of the side between them: u + v
        // and u - v give 2u.
        addQuad(a + corners[i], a + corners[j], b + corners[j], b + corners[i], color, corners[i] + corners[j]);
    }
    addPolygon({a + corners[0], a + corners[1], a + corners[2], a + corners[3]}, color, -axis);
    addPolygon({b + corners[0], b + corners[1], b + corners[2], b + corners[3]}, color, axis);
}

std::shared_ptr<engine::Mesh> MeshBuilder::build(const std::string& name) const {
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->name = name;
    // The vertex arrays have equal lengths because only addPolygon appends to them. Building does
    // not clear them, so the builder can go on adding faces afterwards.
    mesh->setVertices(positions_);
    mesh->setNormals(normals_);
    mesh->setUvs(uvs_);
    mesh->setColors(colors_);
    mesh->setTriangles(indices_);
    mesh->recalculateBounds();
    return mesh;
}

}  // namespace game
