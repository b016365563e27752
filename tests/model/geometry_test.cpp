// Unit scaling, facet normals and crease-angle vertex normals.
#include "model/model.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

class Geometry : public ::testing::Test {
protected:
    // Each call overwrites model.obj in the fixture's folder, so a test may read several models in
    // turn.
    GlmModel* read(const std::string& text) {
        return glmReadOBJ(folder.write("model.obj", text).c_str());
    }

    // Callers pass 1-based indices, as the tests do with 1 for the first vertex and vertexCount
    // for the last, so `index` 0 is never asked for.
    static std::vector<float> element(const float* array, int32_t index) {
        return {array[3 * index], array[3 * index + 1], array[3 * index + 2]};
    }

    TempFolder folder;
};

// An axis-aligned cube from -1 to 1, two triangles a face, counter-clockwise from outside.
static const char* const cube =
    "v -1 -1 -1\nv 1 -1 -1\nv 1 1 -1\nv -1 1 -1\nv -1 -1 1\nv 1 -1 1\nv 1 1 1\nv -1 1 1\n"
    "f 1 4 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 4 8 7 3\nf 1 5 8 4\nf 2 3 7 6\n";

// The factor is 2 divided by the largest, over the axes, of |min| + |max| of the raw coordinates,
// and the vertices are centred before scaling. In the second case, x spans 2..4, so |2| + |4| = 6
// and the factor is 1/3. The centred x becomes -1..1, then ∓1/3. A single vertex at the origin
// sums to 0 and gets factor 1.
TEST_F(Geometry, ScalesByTheLargestSumOfAbsoluteExtents) {
    struct Case {
        const char* vertices;
        float factor;
        std::vector<float> low, high;
    } cases[] = {
        {"v 0 0 0\nv 4 2 1\n", 0.5f, {-1.0f, -0.5f, -0.25f}, {1.0f, 0.5f, 0.25f}},
        {"v 2 -1 -1\nv 4 1 1\n", 2.0f / 6.0f, {-1.0f / 3, -1.0f / 3, -1.0f / 3},
         {1.0f / 3, 1.0f / 3, 1.0f / 3}},
        {"v 3 3 3\nv 3 3 3\n", 2.0f / 6.0f, {0, 0, 0}, {0, 0, 0}},
        {"v 0 0 0\n", 1.0f, {0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        GlmModel* model = read(c.vertices);
        EXPECT_FLOAT_EQ(glmScaleToUnit(model), c.factor) << c.vertices;
        std::vector<float> first = element(model->vertices, 1);
        // The last vertex sits at index vertexCount, since the array is read 1-based.
        std::vector<float> last = element(model->vertices, int32_t(model->vertexCount));
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_FLOAT_EQ(first[axis], c.low[axis]) << c.vertices;
            EXPECT_FLOAT_EQ(last[axis], c.high[axis]) << c.vertices;
        }
    }
    // An empty file has no extents either, and also gives 1 rather than dividing by zero.
    EXPECT_EQ(glmScaleToUnit(read("")), 1.0f);
}

TEST_F(Geometry, FacetNormalsAreRightHandedUnitVectors) {
    // Vertex 4 repeats vertex 1, so the third triangle has zero area.
    GlmModel* model = read("v 0 0 0\nv 3 0 0\nv 0 5 0\nv 0 0 0\nf 1 2 3\nf 1 3 2\nf 1 4 2\n");
    glmTriangleNormals(model);
    // One facet normal per triangle, numbered from 1 in triangle order, so triangles[1] points at
    // 2.
    ASSERT_EQ(model->facetNormalCount, 3u);
    EXPECT_EQ(model->triangles[1].facetNormalIndex, 2);
    // (3,0,0) × (0,5,0) = (0,0,15), normalised to +z. Reversing the corner order in the second
    // face flips it to -z.
    EXPECT_EQ(element(model->facetNormals, 1), (std::vector<float>{0, 0, 1}));
    EXPECT_EQ(element(model->facetNormals, 2), (std::vector<float>{0, 0, -1}));
    // The zero-area triangle gets a zero vector rather than a division by its zero length.
    EXPECT_EQ(element(model->facetNormals, 3), (std::vector<float>{0, 0, 0}));
}

// Six quads become twelve triangles. At 90 degrees, the three faces meeting at a cube corner all
// merge, giving one normal per vertex.
TEST_F(Geometry, CubeIsSmoothAtNinetyDegreesAndFacetedAtZero) {
    GlmModel* model = read(cube);
    glmTriangleNormals(model);
    glmVertexNormals(model, 90.0f);
    EXPECT_EQ(model->normalCount, 8u);
    for (uint32_t t = 0; t < model->triangleCount; ++t)
        for (int c = 0; c < 3; ++c) {
            // Each vertex's normal is the normalised sum of the facet normals of its triangles.
            int32_t vertex = model->triangles[t].vertexIndex[c];
            // A face's diagonal corners belong to both of its triangles and so count that face
            // twice. The expected sum is built the same way, triangle by triangle.
            float sum[3] = {0, 0, 0};
            for (uint32_t u = 0; u < model->triangleCount; ++u)
                for (int k = 0; k < 3; ++k)
                    if (model->triangles[u].vertexIndex[k] == vertex)
                        for (int axis = 0; axis < 3; ++axis)
                            sum[axis] += model->facetNormals[3 * (u + 1) + axis];
            float length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
            std::vector<float> normal = element(model->normals, model->triangles[t].normalIndex[c]);
            for (int axis = 0; axis < 3; ++axis) EXPECT_FLOAT_EQ(normal[axis], sum[axis] / length);
        }
    // At zero, even the two coplanar triangles of a face stop sharing, so every corner gets its
    // own normal: 12 × 3 = 36.
    glmVertexNormals(model, 0.0f);
    EXPECT_EQ(model->normalCount, 36u);
}

TEST_F(Geometry, LaysNormalsOutVertexByVertexAveragedFirst) {
    // Triangle 0 lies in z = 0 (normal +z), triangle 1 in x = 0 (normal +x), sharing 1 and 2.
    GlmModel* model = read("v 0 0 0\nv 0 1 0\nv 1 0 0\nv 0 0 1\nf 1 3 2\nf 1 2 4\n");
    // The two facet normals are 90 degrees apart, more than 45, so no shared vertex gets an
    // average.
    glmTriangleNormals(model);
    glmVertexNormals(model, 45.0f);
    const std::vector<float> x = {1, 0, 0}, z = {0, 0, 1};
    // Vertices 1 and 2: the reference is triangle 1 (+x), averaged alone; a copy for triangle 0.
    std::vector<std::vector<float>> expected = {x, z, x, z, z, x};
    // Normals are laid out in vertex order. Within each vertex, its reference normal comes first,
    // then a copy for each triangle the crease cuts off. Vertex 1 takes numbers 1 (x) and 2 (z),
    // vertex 2 takes 3 and 4, and vertices 3 and 4 take 5 and 6.
    ASSERT_EQ(model->normalCount, expected.size());
    for (size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(element(model->normals, int32_t(i + 1)), expected[i]) << i;
    EXPECT_EQ(
        std::vector<int>(model->triangles[0].normalIndex, model->triangles[0].normalIndex + 3),
        (std::vector<int>{2, 5, 4}));
    EXPECT_EQ(
        std::vector<int>(model->triangles[1].normalIndex, model->triangles[1].normalIndex + 3),
        (std::vector<int>{1, 3, 6}));
}

TEST_F(Geometry, FlatGridGetsOneNormalPerVertex) {
    // Two quads give four coplanar triangles over six vertices, so each vertex gets exactly one
    // shared +z normal.
    GlmModel* model = read("v 0 0 0\nv 1 0 0\nv 2 0 0\nv 0 1 0\nv 1 1 0\nv 2 1 0\n"
                           "f 1 2 5 4\nf 2 3 6 5\n");
    glmTriangleNormals(model);
    glmVertexNormals(model, 90.0f);
    ASSERT_EQ(model->normalCount, 6u);
    for (int32_t i = 1; i <= 6; ++i)
        EXPECT_EQ(element(model->normals, i), (std::vector<float>{0, 0, 1}));
}

TEST_F(Geometry, ReportsUnusedVerticesAndSetsEveryCornerOfDegenerateTriangles) {
    // Vertex 3 at (5,5,5) is used by no face, and "f 1 1 2" repeats a vertex, so its facet normal
    // has zero length.
    GlmModel* model = read("v 0 0 0\nv 1 0 0\nv 5 5 5\nv 0 1 0\nf 1 2 4\nf 1 1 2\n");
    glmTriangleNormals(model);
    testing::internal::CaptureStderr();
    // The unused vertex is reported once on standard error, and the call still completes.
    glmVertexNormals(model, 90.0f);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "glmVertexNormals(): vertex w/o a triangle\n");
    // Three normals, one per used vertex (1, 2 and 4), with none for vertex 3.
    EXPECT_EQ(model->normalCount, 3u);
    for (uint32_t t = 0; t < model->triangleCount; ++t)
        for (int c = 0; c < 3; ++c) {
            // Every corner of both triangles, the repeated one included, must point at one of
            // those three normals and never be left at 0.
            EXPECT_GE(model->triangles[t].normalIndex[c], 1);
            EXPECT_LE(model->triangles[t].normalIndex[c], 3);
        }
}
