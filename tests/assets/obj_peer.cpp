// The demo's OBJ reader set beside tinyobjloader.
#include "tests/assets/obj_peer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <sstream>

// One triangle corner as (vertex, texture coordinate, normal), 1-based, 0 where absent.
using CornerIndices = std::array<int, 3>;
using TriangleIndices = std::array<CornerIndices, 3>;

// Only whether tinyobjloader succeeded is kept; its warnings and errors are dropped. The folder,
// with its trailing slash, is where material libraries are looked up, and the final false keeps
// every face with its own corner count instead of triangulating it.
PeerModel readWithPeer(const std::filesystem::path& path) {
    PeerModel peer;
    std::string warnings, errors;
    const std::string folder = path.parent_path().string() + "/";
    peer.read = tinyobj::LoadObj(&peer.attrib, &peer.shapes, &peer.materials, &warnings, &errors,
                                 path.c_str(), folder.c_str(), false);
    return peer;
}

OurModel readWithOurReader(const std::string& path) {
    // The demo's reader reports unknown statements on standard output, so that output is captured
    // around the read and returned beside the model. The model pointer is handed back as is and
    // nothing here frees it.
    testing::internal::CaptureStdout();
    GlmModel* model = glmReadOBJ(path.c_str());
    return {model, testing::internal::GetCapturedStdout()};
}

static CornerIndices peerCorner(const tinyobj::index_t& index) {
    // tinyobjloader counts from 0 and marks an absent index with -1, so adding 1 gives the demo's
    // form: the first vertex 0 becomes 1, and an absent -1 becomes 0.
    return {index.vertex_index + 1, index.texcoord_index + 1, index.normal_index + 1};
}

// The peer's faces cut into the fan of triangles the demo makes of a face: corners 1, j - 1, j.
static std::vector<TriangleIndices> peerTriangles(const PeerModel& peer) {
    std::vector<TriangleIndices> triangles;
    for (const tinyobj::shape_t& shape : peer.shapes) {
        // `first` is the offset of the current face's first corner in the shape's flat index list,
        // moved on by each face's corner count.
        size_t first = 0;
        for (unsigned char corners : shape.mesh.num_face_vertices) {
            const std::vector<tinyobj::index_t>& index = shape.mesh.indices;
            // A quad (corners 4) gives (0,1,2) at j = 2 and (0,2,3) at j = 3. A face with fewer
            // than three corners adds no triangle but still advances `first`.
            for (size_t j = 2; j < corners; ++j)
                triangles.push_back({peerCorner(index[first]), peerCorner(index[first + j - 1]),
                                     peerCorner(index[first + j])});
            first += corners;
        }
    }
    return triangles;
}

static std::vector<TriangleIndices> ourTriangles(const GlmModel& model) {
    std::vector<TriangleIndices> triangles;
    for (uint32_t t = 0; t < model.triangleCount; ++t) {
        const GlmTriangle& triangle = model.triangles[t];
        TriangleIndices corners;
        for (int k = 0; k < 3; ++k)
            corners[k] = {triangle.vertexIndex[k], triangle.texCoordIndex[k],
                          triangle.normalIndex[k]};
        triangles.push_back(corners);
    }
    return triangles;
}

// `count` elements of `width` floats, from the model's 1-based array.
static std::vector<float> ourElements(const float* elements, uint32_t count, int width) {
    // Element 0 is skipped because the arrays are 1-based. With count 2 and width 3, floats 3
    // through 8 are copied. A null array compares as empty.
    return elements ? std::vector<float>(elements + width, elements + width * (count + 1))
                    : std::vector<float>();
}

static void expectSameFloats(const std::vector<float>& ours, const std::vector<float>& peer,
                      const char* what) {
    // A failed ASSERT returns from this helper, so the loop never indexes past the shorter vector.
    ASSERT_EQ(ours.size(), peer.size()) << what;
    for (size_t i = 0; i < ours.size(); ++i)
        EXPECT_FLOAT_EQ(ours[i], peer[i]) << what << " " << i;
}

void expectSameAsPeer(const GlmModel& model, const PeerModel& peer) {
    ASSERT_TRUE(peer.read);
    expectSameFloats(ourElements(model.vertices, model.vertexCount, 3), peer.attrib.vertices,
                     "positions");
    expectSameFloats(ourElements(model.normals, model.normalCount, 3), peer.attrib.normals,
                     "normals");
    expectSameFloats(ourElements(model.texCoords, model.texCoordCount, 2),
                     peer.attrib.texcoords, "texture coordinates");
    // Vector equality compares triangle order as well as every index.
    EXPECT_TRUE(ourTriangles(model) == peerTriangles(peer)) << "the triangles differ";
}

std::string facesOnOneLine(const std::string& text) {
    std::string joined;
    bool inFace = false;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::string first;
        std::istringstream(line) >> first;
        const bool continues =
            inFace && !first.empty() && std::strchr("0123456789+-.", first[0]) != nullptr;
        if (continues)
            joined.back() = ' ';
        joined += line + "\n";
        inFace = first == "f" || continues;
    }
    return joined;
}
