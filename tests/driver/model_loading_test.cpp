// Start-up's models: read, moved and scaled to unit size, with facet normals and smooth vertex
// normals of a 90 degree crease, as loadDemo leaves them in DemoState.
#include "driver/startup.h"
#include "model/model.h"
#include "scenes/demo_state.h"
#include "tests/support/gl_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace {

using Vector = std::array<float, 3>;

Vector entry(const float* array, uint32_t index) {
    return {array[3 * index], array[3 * index + 1], array[3 * index + 2]};
}

float dot(const Vector& a, const Vector& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Vector unit(const Vector& v) {
    const float length = std::sqrt(dot(v, v));
    return {v[0] / length, v[1] / length, v[2] / length};
}

void expectNear(const Vector& actual, const Vector& expected, float tolerance, const char* what,
                uint32_t index) {
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(actual[axis], expected[axis], tolerance) << what << " " << index;
}

// The vertices as the file gives them, moved so that the centre of their box (taken as
// |max| + |min| per axis) is the origin and scaled by 2 over the largest size.
void expectUnitSized(const GlmModel& loaded, const GlmModel& raw) {
    ASSERT_EQ(loaded.vertexCount, raw.vertexCount);
    Vector low = entry(raw.vertices, 1), high = low;
    for (uint32_t v = 1; v <= raw.vertexCount; ++v)
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], raw.vertices[3 * v + axis]);
            high[axis] = std::max(high[axis], raw.vertices[3 * v + axis]);
        }
    float largest = 0.0f;
    for (int axis = 0; axis < 3; ++axis)
        largest = std::max(largest, std::fabs(high[axis]) + std::fabs(low[axis]));
    const float factor = 2.0f / largest;
    for (uint32_t v = 1; v <= raw.vertexCount; ++v) {
        Vector expected;
        for (int axis = 0; axis < 3; ++axis) {
            const float centre = (high[axis] + low[axis]) * 0.5f;
            expected[axis] = (raw.vertices[3 * v + axis] - centre) * factor;
        }
        expectNear(entry(loaded.vertices, v), expected, 1e-5f, "vertex", v);
        if (testing::Test::HasFailure())
            return;
    }
}

// Each facet normal is the unit cross product of its triangle's edges from the first corner.
void expectFacetNormals(const GlmModel& model) {
    ASSERT_EQ(model.facetNormalCount, model.triangleCount);
    for (uint32_t t = 0; t < model.triangleCount; ++t) {
        const GlmTriangle& triangle = model.triangles[t];
        ASSERT_EQ(triangle.facetNormalIndex, static_cast<int32_t>(t + 1));
        const Vector a = entry(model.vertices, triangle.vertexIndex[0]);
        const Vector b = entry(model.vertices, triangle.vertexIndex[1]);
        const Vector c = entry(model.vertices, triangle.vertexIndex[2]);
        const Vector u = {b[0] - a[0], b[1] - a[1], b[2] - a[2]};
        const Vector w = {c[0] - a[0], c[1] - a[1], c[2] - a[2]};
        const Vector cross = {u[1] * w[2] - u[2] * w[1], u[2] * w[0] - u[0] * w[2],
                              u[0] * w[1] - u[1] * w[0]};
        expectNear(entry(model.facetNormals, t + 1), unit(cross), 1e-4f, "facet normal", t);
        if (testing::Test::HasFailure())
            return;
    }
}

// At each vertex the highest-numbered triangle that uses it is the reference; the corners whose
// facet normal lies within 90 degrees of the reference's (a dot product above cos 90 degrees,
// a hair below 0) share the normalised sum of those facet normals, every other corner keeps its
// own facet normal.
void expectSmoothNormalsOfA90DegreeCrease(const GlmModel& model) {
    const float threshold = static_cast<float>(std::cos(90.0 * 3.1415927410125732 / 180.0));
    std::vector<std::vector<uint32_t>> users(model.vertexCount + 1);
    for (uint32_t t = 0; t < model.triangleCount; ++t)
        for (int32_t v : model.triangles[t].vertexIndex)
            if (users[v].empty() || users[v].back() != t)
                users[v].push_back(t);
    int averagedCorners = 0, keptCorners = 0;
    for (uint32_t v = 1; v <= model.vertexCount; ++v) {
        if (users[v].empty())
            continue;
        const Vector reference = entry(model.facetNormals, users[v].back() + 1);
        Vector sum = {0, 0, 0};
        for (uint32_t t : users[v]) {
            const Vector facet = entry(model.facetNormals, t + 1);
            if (dot(facet, reference) > threshold)
                for (int axis = 0; axis < 3; ++axis)
                    sum[axis] += facet[axis];
        }
        for (uint32_t t : users[v]) {
            const GlmTriangle& triangle = model.triangles[t];
            const int corner = static_cast<int>(
                std::find(triangle.vertexIndex, triangle.vertexIndex + 3, static_cast<int32_t>(v)) -
                triangle.vertexIndex);
            const Vector facet = entry(model.facetNormals, t + 1);
            const bool averaged = dot(facet, reference) > threshold;
            (averaged ? averagedCorners : keptCorners) += 1;
            const uint32_t normal = static_cast<uint32_t>(triangle.normalIndex[corner]);
            ASSERT_GE(normal, 1u);
            ASSERT_LE(normal, model.normalCount);
            expectNear(entry(model.normals, normal), averaged ? unit(sum) : facet, 1e-4f,
                       averaged ? "averaged normal at vertex" : "kept facet normal at vertex", v);
            if (testing::Test::HasFailure())
                return;
        }
    }
    std::printf("%d corners averaged, %d keep their facet normal\n", averagedCorners, keptCorners);
    EXPECT_GT(averagedCorners, 0);
}

using ModelLoadingTest = GlWindowTest;

TEST_F(ModelLoadingTest, StartUpLeavesBothModelsUnitSizedWithSmoothNormals) {
    std::filesystem::current_path(VELKOR_DATA_DIR);
    testing::internal::CaptureStdout();
    loadDemo(window, [] {});
    testing::internal::GetCapturedStdout();
    const std::pair<const char*, GlmModel*> models[] = {
        {"zarnek.obj", DemoState.zarnekModel}, {"velkorfageln.obj", DemoState.velkorfagelnModel}};
    for (const auto& [file, loaded] : models) {
        SCOPED_TRACE(file);
        ASSERT_NE(loaded, nullptr);
        testing::internal::CaptureStdout();
        GlmModel* raw = glmReadOBJ(file);
        testing::internal::GetCapturedStdout();
        expectUnitSized(*loaded, *raw);
        expectFacetNormals(*loaded);
        expectSmoothNormalsOfA90DegreeCrease(*loaded);
    }
}

}  // namespace
