// The torus knot and its halo ring: closed tubes around periodic centre lines.
#include "tools/assets/mesh_math.h"
#include "tools/assets/model_meshes.h"

#include <functional>

// A closed curve and, for each point, a point beside it that sets the tube's twist.
struct CentreLine {
    std::function<Vec3(double)> at;   // the curve at parameter 0 to 2π
    std::function<Vec3(double)> hub;  // the tube's first side points away from here
};

struct TubeShape {
    int segments;  // rings along the curve
    int sides;     // corners of each ring
    double radius;
    double uRepeat;  // how often the texture repeats along the curve
};

// The unit frame across the curve at `t`: `side` away from the hub, `up` completing it so that
// side, up and the tangent are right-handed.
static void ringFrame(const CentreLine& line, double t, Vec3& side, Vec3& up) {
    const double step = 1e-4;
    const Vec3 tangent = normalized(line.at(t + step) - line.at(t - step));
    const Vec3 away = line.at(t) - line.hub(t);
    side = normalized(away - dot(away, tangent) * tangent);
    up = cross(tangent, side);
}

// The ring vertices are shared around the seams, so the tube is closed.
static void addTubeElements(MeshPart& part, const CentreLine& line, const TubeShape& shape) {
    for (int i = 0; i < shape.segments; ++i) {
        const double t = 2.0 * pi * i / shape.segments;
        Vec3 side, up;
        ringFrame(line, t, side, up);
        for (int j = 0; j < shape.sides; ++j) {
            const double a = 2.0 * pi * j / shape.sides;
            const Vec3 normal = std::cos(a) * side + std::sin(a) * up;
            part.positions.push_back(line.at(t) + shape.radius * normal);
            part.normals.push_back(normal);
        }
    }
}

// Texture coordinates of rings 0 to segments: not shared at the seams, so the texture does not
// jump there.
static void addTubeTexCoords(MeshPart& part, const TubeShape& shape) {
    for (int i = 0; i <= shape.segments; ++i)
        for (int j = 0; j <= shape.sides; ++j)
            part.texCoords.push_back(
                {shape.uRepeat * i / shape.segments, static_cast<double>(j) / shape.sides});
}

// Quads from ring i to ring i + 1, ordered so that they face away from the centre line.
static void addTubeFaces(MeshPart& part, const TubeShape& shape) {
    auto at = [&](int i, int j) {
        const int vertex = (i % shape.segments) * shape.sides + j % shape.sides;
        return FaceCorner{vertex, i * (shape.sides + 1) + j, vertex};
    };
    for (int i = 0; i < shape.segments; ++i)
        for (int j = 0; j < shape.sides; ++j)
            part.faces.push_back({at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i + 1, j)});
}

static MeshPart tube(const CentreLine& line, const TubeShape& shape, FaceForm form) {
    MeshPart part;
    part.form = form;
    addTubeElements(part, line, shape);
    if (form == FaceForm::Full)
        addTubeTexCoords(part, shape);
    addTubeFaces(part, shape);
    return part;
}

// The (2,3) torus knot on a torus of radii 2 and 1 lying in the x-z plane.
static Vec3 knotPoint(double t) {
    const double r = 2.0 + std::cos(3.0 * t);
    return {r * std::cos(2.0 * t), std::sin(3.0 * t), r * std::sin(2.0 * t)};
}

static Vec3 knotHub(double t) {
    return {2.0 * std::cos(2.0 * t), 0.0, 2.0 * std::sin(2.0 * t)};
}

static const double haloRadius = 4.3;

static Vec3 haloPoint(double t) {
    return {haloRadius * std::cos(t), 0.0, haloRadius * std::sin(t)};
}

static Vec3 origin(double) {
    return {0.0, 0.0, 0.0};
}

std::vector<MeshPart> zarnekParts() {
    MeshPart knot = tube({knotPoint, knotHub}, {256, 16, 0.55, 8.0}, FaceForm::Full);
    knot.group = "knot";
    knot.material = "chrome";
    MeshPart halo = tube({haloPoint, origin}, {96, 10, 0.12, 4.0}, FaceForm::PositionsNormals);
    halo.group = "halo";
    halo.material = "halo";
    return {knot, halo};
}
