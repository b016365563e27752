// Vector arithmetic for building the models' meshes.
#pragma once

#include "tools/assets/obj_writer.h"

#include <cmath>

// Kept in double precision because the mesh arithmetic here works in doubles.
inline constexpr double pi = 3.14159265358979323846;

inline Vec3 operator+(Vec3 a, Vec3 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
inline Vec3 operator-(Vec3 a, Vec3 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
inline Vec3 operator*(double s, Vec3 a) {
    return {s * a.x, s * a.y, s * a.z};
}
inline double dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
// Right-handed: cross({1,0,0}, {0,1,0}) gives {0,0,1}, so swapping the operands reverses a face
// normal.
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// Divides by the length, so the input needs a nonzero length.
inline Vec3 normalized(Vec3 a) {
    return (1.0 / std::sqrt(dot(a, a))) * a;
}
