// The low-poly bird: a lofted hexagonal body, a pyramid beak, pentagonal wings and a tail fan.
#include "tools/assets/mesh_math.h"
#include "tools/assets/model_meshes.h"

static const int ringCorners = 6;

// One hexagonal cross-section of the body: an ellipse at depth z around (0, centreY).
struct BodyRing {
    double z, radiusX, radiusY, centreY;
};

// From the head (front, +z) to the end of the body.
static const BodyRing bodyRings[] = {
    {1.20, 0.22, 0.22, 0.30},  {0.85, 0.30, 0.30, 0.22},  {0.30, 0.48, 0.42, 0.05},
    {-0.45, 0.42, 0.34, 0.05}, {-1.05, 0.16, 0.12, 0.10},
};
static const int ringCount = sizeof bodyRings / sizeof bodyRings[0];

static double cornerAngle(int j) {
    return 2.0 * pi * j / ringCorners;
}

// Ring positions with their ellipse normals, the loft's texture grid, the two cap normals and
// the caps' own texture coordinates.
static void addBodyElements(MeshPart& body) {
    for (int k = 0; k < ringCount; ++k) {
        const BodyRing& ring = bodyRings[k];
        for (int j = 0; j < ringCorners; ++j) {
            const double a = cornerAngle(j);
            body.positions.push_back(
                {ring.radiusX * std::cos(a), ring.centreY + ring.radiusY * std::sin(a), ring.z});
            body.normals.push_back(
                normalized({std::cos(a) / ring.radiusX, std::sin(a) / ring.radiusY, 0.0}));
        }
        for (int j = 0; j <= ringCorners; ++j)
            body.texCoords.push_back(
                {static_cast<double>(j) / ringCorners, static_cast<double>(k) / (ringCount - 1)});
    }
    body.normals.push_back({0.0, 0.0, 1.0});
    body.normals.push_back({0.0, 0.0, -1.0});
    for (int cap = 0; cap < 2; ++cap)
        for (int j = 0; j < ringCorners; ++j)
            body.texCoords.push_back(
                {0.5 + 0.5 * std::cos(cornerAngle(j)), 0.5 + 0.5 * std::sin(cornerAngle(j))});
}

// Quads between neighbouring rings, a hexagon at each end; corners run counter-clockwise
// around +z, so the front cap takes them in order and the back cap in reverse.
static void addBodyFaces(MeshPart& body) {
    const int loftTexCoords = ringCount * (ringCorners + 1);
    const int frontNormal = ringCount * ringCorners;
    auto side = [&](int k, int j) {
        return FaceCorner{k * ringCorners + j % ringCorners, k * (ringCorners + 1) + j,
                          k * ringCorners + j % ringCorners};
    };
    for (int k = 0; k + 1 < ringCount; ++k)
        for (int j = 0; j < ringCorners; ++j)
            body.faces.push_back({side(k, j), side(k + 1, j), side(k + 1, j + 1), side(k, j + 1)});
    std::vector<FaceCorner> front, back;
    for (int j = 0; j < ringCorners; ++j) {
        front.push_back({j, loftTexCoords + j, frontNormal});
        const int r = ringCorners - 1 - j;
        back.push_back(
            {(ringCount - 1) * ringCorners + r, loftTexCoords + ringCorners + r, frontNormal + 1});
    }
    body.faces.push_back(front);
    body.faces.push_back(back);
}

static MeshPart body() {
    MeshPart part{"body", "plumage", FaceForm::Full, {}, {}, {}, {}};
    addBodyElements(part);
    addBodyFaces(part);
    return part;
}

// A square pyramid pointing forwards from inside the head.
static MeshPart beak() {
    const double half = 0.1, baseY = 0.22, baseZ = 1.15;
    MeshPart part{"beak", "beak", FaceForm::Positions, {}, {}, {}, {}};
    part.positions = {{-half, baseY - half, baseZ},
                      {half, baseY - half, baseZ},
                      {half, baseY + half, baseZ},
                      {-half, baseY + half, baseZ},
                      {0.0, baseY - 0.07, baseZ + 0.5}};
    part.faces = {{{0, 0, 0}, {3, 0, 0}, {2, 0, 0}, {1, 0, 0}}};
    for (int k = 0; k < 4; ++k)
        part.faces.push_back({{k, 0, 0}, {(k + 1) % 4, 0, 0}, {4, 0, 0}});
    return part;
}

// A flat plate from `bottom` to `top` whose outline, given as (x, z) points counter-clockwise
// seen from above, is convex. In the form with texture coordinates each position has the planar
// coordinate of its point.
static MeshPart plate(const std::vector<TexCoord>& outline, double bottom, double top,
                      FaceForm form) {
    MeshPart part{"", "", form, {}, {}, {}, {}};
    const int n = static_cast<int>(outline.size());
    for (double y : {top, bottom})
        for (const TexCoord& p : outline) {
            part.positions.push_back({p.u, y, p.v});
            if (form == FaceForm::PositionsTexCoords)
                part.texCoords.push_back({0.25 * p.u + 0.5, 0.25 * p.v + 0.5});
        }
    auto corner = [](int vertex) { return FaceCorner{vertex, vertex, 0}; };
    std::vector<FaceCorner> upper, lower;
    for (int k = 0; k < n; ++k) {
        upper.push_back(corner(k));
        lower.push_back(corner(2 * n - 1 - k));
        const int next = (k + 1) % n;
        part.faces.push_back({corner(next), corner(k), corner(n + k), corner(n + next)});
    }
    part.faces.insert(part.faces.begin(), {upper, lower});
    return part;
}

// Gives each face one normal of its own, from its first three corners: the plate's hard edges.
static void giveFlatNormals(MeshPart& part) {
    for (std::vector<FaceCorner>& face : part.faces) {
        const Vec3 a = part.positions[face[0].vertex];
        const Vec3 b = part.positions[face[1].vertex];
        const Vec3 c = part.positions[face[2].vertex];
        for (FaceCorner& corner : face)
            corner.normal = static_cast<int>(part.normals.size());
        part.normals.push_back(normalized(cross(b - a, c - a)));
    }
}

static MeshPart wing(const char* group, double side) {
    std::vector<TexCoord> outline = {{0.3, 0.5}, {1.4, 0.3}, {2.2, -0.2}, {1.2, -0.5}, {0.3, -0.3}};
    if (side < 0) {
        // The mirror image runs clockwise; reversing it restores the winding.
        std::vector<TexCoord> mirrored;
        for (auto p = outline.rbegin(); p != outline.rend(); ++p)
            mirrored.push_back({-p->u, p->v});
        outline = mirrored;
    }
    MeshPart part = plate(outline, 0.12, 0.18, FaceForm::PositionsTexCoords);
    part.group = group;
    part.material = "wing";
    return part;
}

static MeshPart tail() {
    MeshPart part =
        plate({{0.0, -0.9}, {0.55, -1.8}, {-0.55, -1.8}}, 0.06, 0.12, FaceForm::PositionsNormals);
    giveFlatNormals(part);
    part.group = "tail";
    part.material = "tail";
    return part;
}

std::vector<MeshPart> velkorfagelnParts() {
    return {body(), beak(), wing("wing_right", 1.0), wing("wing_left", -1.0), tail()};
}
