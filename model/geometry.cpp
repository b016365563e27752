// Geometry operations run on a model after reading: unit scaling, facet and vertex normals.
#include "model/model.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

float glmScaleToUnit(GlmModel* model) {
    if (model->vertexCount == 0)
        return 1.0f;
    float* v = model->vertices;
    const float* first = glmElementAt(v, 3, 1);
    float maximum[3] = {first[0], first[1], first[2]};
    float minimum[3] = {first[0], first[1], first[2]};
    for (uint32_t i = 1; i <= model->vertexCount; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            float coordinate = glmElementAt(v, 3, i)[axis];
            if (maximum[axis] < coordinate)
                maximum[axis] = coordinate;
            if (minimum[axis] > coordinate)
                minimum[axis] = coordinate;
        }
    float size[3], centre[3];
    for (int axis = 0; axis < 3; ++axis) {
        // |max| + |min| on purpose: it is the size models were made for, and it agrees with
        // max - min whenever the box contains the origin.
        size[axis] = std::fabs(maximum[axis]) + std::fabs(minimum[axis]);
        centre[axis] = (maximum[axis] + minimum[axis]) * 0.5f;
    }
    float largest = size[0] > size[1] ? size[0] : size[1];
    largest = size[2] > largest ? size[2] : largest;
    // A model with all its vertices at the origin has no size to scale by.
    float factor = largest > 0.0f ? static_cast<float>(2.0 / largest) : 1.0f;
    for (uint32_t i = 1; i <= model->vertexCount; ++i)
        for (int axis = 0; axis < 3; ++axis) {
            float& coordinate = glmElementAt(v, 3, i)[axis];
            coordinate -= centre[axis];
            coordinate *= factor;
        }
    return factor;
}

// Divides `v` by its length; a vector of length 0 (a degenerate triangle) stays 0, 0, 0.
static void normalise(float* v) {
    float length = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (length == 0.0f)
        return;
    v[0] /= length;
    v[1] /= length;
    v[2] /= length;
}

void glmTriangleNormals(GlmModel* model) {
    std::free(model->facetNormals);
    model->facetNormalCount = model->triangleCount;
    model->facetNormals =
        static_cast<float*>(allocateOrFail(glmElementFloats(model->triangleCount, 3), sizeof(float),
                                           "glmTriangleNormals", nullptr, nullptr));
    const float* vertices = model->vertices;
    for (uint32_t i = 0; i < model->triangleCount; ++i) {
        GlmTriangle& triangle = model->triangles[i];
        triangle.facetNormalIndex = static_cast<int32_t>(i + 1);
        const float* a = glmElementAt(vertices, 3, triangle.vertexIndex[0]);
        const float* b = glmElementAt(vertices, 3, triangle.vertexIndex[1]);
        const float* c = glmElementAt(vertices, 3, triangle.vertexIndex[2]);
        float u[3] = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        float w[3] = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        float* n = glmElementAt(model->facetNormals, 3, i + 1);
        n[0] = u[1] * w[2] - u[2] * w[1];
        n[1] = u[2] * w[0] - u[0] * w[2];
        n[2] = u[0] * w[1] - u[1] * w[0];
        normalise(n);
    }
}

// One use of a vertex by a triangle corner, in the per-vertex lists of glmVertexNormals.
struct GlmVertexUse {
    uint32_t triangle;   // 0-based triangle index
    bool averaged;       // its facet normal went into the vertex's averaged normal
    uint8_t corner;      // which of the triangle's corners holds the vertex
    GlmVertexUse* next;  // next use of the same vertex; null at the end
};

static const float* facetNormalOf(const GlmModel* model, uint32_t triangle) {
    return glmElementAt(model->facetNormals, 3, model->triangles[triangle].facetNormalIndex);
}

// Averages the uses of one vertex within the crease threshold of the reference (the list's
// first use), copies the facet normal of each other use; returns the next free normal index.
static uint32_t makeVertexNormals(GlmModel* model, GlmVertexUse* uses, float threshold,
                                  uint32_t next) {
    const float* reference = facetNormalOf(model, uses->triangle);
    float sum[3] = {0.0f, 0.0f, 0.0f};
    bool anyAveraged = false;
    for (GlmVertexUse* use = uses; use; use = use->next) {
        const float* n = facetNormalOf(model, use->triangle);
        float dot = n[0] * reference[0] + n[1] * reference[1] + n[2] * reference[2];
        use->averaged = dot > threshold;
        if (!use->averaged)
            continue;
        anyAveraged = true;
        sum[0] += n[0];
        sum[1] += n[1];
        sum[2] += n[2];
    }
    uint32_t averagedIndex = next;
    if (anyAveraged) {
        normalise(sum);
        std::memcpy(glmElementAt(model->normals, 3, next++), sum, sizeof sum);
    }
    for (GlmVertexUse* use = uses; use; use = use->next) {
        GlmTriangle& triangle = model->triangles[use->triangle];
        if (use->averaged) {
            triangle.normalIndex[use->corner] = static_cast<int32_t>(averagedIndex);
            continue;
        }
        std::memcpy(glmElementAt(model->normals, 3, next), facetNormalOf(model, use->triangle),
                    3 * sizeof(float));
        triangle.normalIndex[use->corner] = static_cast<int32_t>(next++);
    }
    return next;
}

void glmVertexNormals(GlmModel* model, float angle) {
    float threshold = static_cast<float>(std::cos(angle * 3.1415927410125732 / 180.0));
    size_t corners = 3 * size_t(model->triangleCount);
    std::free(model->normals);
    model->normals = static_cast<float*>(allocateOrFail(glmElementFloats(corners, 3), sizeof(float),
                                                        "glmVertexNormals", nullptr, nullptr));

    // Each list runs from the highest-numbered triangle using the vertex down to the lowest.
    GlmVertexUse** heads = static_cast<GlmVertexUse**>(
        allocateOrFail(size_t(model->vertexCount) + 1, sizeof(GlmVertexUse*), "glmVertexNormals",
                       nullptr, nullptr));
    GlmVertexUse* uses = static_cast<GlmVertexUse*>(
        allocateOrFail(corners + 1, sizeof(GlmVertexUse), "glmVertexNormals", nullptr, nullptr));
    for (uint32_t i = 0; i < model->triangleCount; ++i)
        for (uint8_t corner = 0; corner < 3; ++corner) {
            GlmVertexUse* use = &uses[3 * size_t(i) + corner];
            int32_t vertex = model->triangles[i].vertexIndex[corner];
            *use = {i, false, corner, heads[vertex]};
            heads[vertex] = use;
        }

    uint32_t next = 1;
    for (uint32_t v = 1; v <= model->vertexCount; ++v) {
        if (!heads[v]) {
            std::fputs("glmVertexNormals(): vertex w/o a triangle\n", stderr);
            continue;
        }
        next = makeVertexNormals(model, heads[v], threshold, next);
    }
    model->normalCount = next - 1;
    std::free(uses);
    std::free(heads);

    const size_t floats = glmElementFloats(model->normalCount, 3);
    float* shrunk = static_cast<float*>(
        allocateOrFail(floats, sizeof(float), "glmVertexNormals", nullptr, nullptr));
    std::memcpy(shrunk, model->normals, sizeof(float) * floats);
    std::free(model->normals);
    model->normals = shrunk;
}
