// The meshes of the demo's two models, one part per group, every part a closed surface.
#pragma once

#include "tools/assets/obj_writer.h"

#include <vector>

// "zarnek.obj": a (2,3) torus knot tube inside a thin halo ring, both lying in the x-z plane
// around the y axis, wound counter-clockwise seen from outside.
std::vector<MeshPart> zarnekParts();

// "velkorfageln.obj": a low-poly bird with its beak towards +z, y up and its wings along x.
std::vector<MeshPart> velkorfagelnParts();
