// The model files that the asset maker writes, read back by the demo's own readers and, for the
// models, by tinyobjloader as a peer: statements, meshes, materials, textures and bytes.
#include "model/model.h"
#include "tests/assets/obj_peer.h"
#include "tests/assets/tga_reading.h"
#include "tools/assets/assets.h"
#include "tools/assets/model_textures.h"

#include "tests/support/refused_reading.h"
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

using Point = std::array<double, 3>;

// Vertex numbers run from 1 to vertexCount, as the loops below use them; each vertex takes three
// floats.
Point position(const GlmModel& model, int vertex) {
    const float* p = &model.vertices[3 * vertex];
    return {p[0], p[1], p[2]};
}

// Normal number 0 means that a corner has none, as the winding test below treats it.
Point normal(const GlmModel& model, int index) {
    const float* n = &model.normals[3 * index];
    return {n[0], n[1], n[2]};
}

Point minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Cross product of the two edges leaving corner 0: twice the triangle's area in length, pointing
// toward the side from which the corners run counter-clockwise.
Point facetOf(const GlmModel& model, const GlmTriangle& t) {
    const Point a = position(model, t.vertexIndex[0]);
    return cross(minus(position(model, t.vertexIndex[1]), a),
                 minus(position(model, t.vertexIndex[2]), a));
}

// The groups that faces were given to: all but the reader's own "default", which stays last.
std::vector<const GlmGroup*> namedGroups(const GlmModel& model) {
    std::vector<const GlmGroup*> groups;
    // Needs at least the default group; the loop stops before the last node, which is the default.
    for (const GlmGroup* group = model.groups; group->next; group = group->next)
        groups.push_back(group);
    return groups;
}

const GlmGroup& defaultGroup(const GlmModel& model) {
    const GlmGroup* group = model.groups;
    while (group->next)
        group = group->next;
    return *group;
}

// The first word of every line, and how often each begins one.
std::map<std::string, size_t> statementCounts(const std::string& text) {
    // Blank lines start no statement, and "#" counts only when a space follows it; "#x" counts as
    // its own word.
    std::map<std::string, size_t> counts;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::string keyword;
        if (std::istringstream(line) >> keyword)
            ++counts[keyword];
    }
    return counts;
}

// The suite shares one set of files and one read of them across all its tests, so the tests must
// only read this state.
class ModelFilesTest : public testing::Test {
protected:
    // The model files, made once for the whole suite in a fresh folder, and read once; reading
    // uploads the textures, which needs a current OpenGL context.
    static void SetUpTestSuite() {
        // The context comes first and is released last, because reading the models uploads their
        // textures.
        context = std::make_unique<sf::Context>();
        made = std::make_unique<TempFolder>();
        ASSERT_TRUE(makeModels(made->path.string()));
        for (const char* name : models) {
            ours[name] = readWithOurReader(made->file(name));
            peers[name] = readWithPeer(made->path / name);
        }
    }
    static void TearDownTestSuite() {
        // Models are released while the context still exists, in the reverse order of set-up.
        for (auto& [name, read] : ours)
            glmDelete(read.model);
        ours.clear();
        peers.clear();
        made.reset();
        context.reset();
    }

    static std::string file(const std::string& name) { return readFile(made->file(name)); }

    // The models that every test checks, read both by the demo's reader and by the peer.
    static constexpr const char* models[] = {"zarnek.obj", "velkorfageln.obj"};
    static inline std::unique_ptr<sf::Context> context;
    static inline std::unique_ptr<TempFolder> made;
    static inline std::map<std::string, OurModel> ours;
    static inline std::map<std::string, PeerModel> peers;
};

TEST_F(ModelFilesTest, TheMakerProgramWritesTheSameBytesInAnotherRun) {
    const TempFolder other;
    // The maker is run again in a second fresh folder; every model, its material library (named by
    // the demo's reader) and every texture must be non-empty and byte for byte the same as the
    // suite's.
    const std::string maker = std::string(VELKOR_BINARY_DIR) + "/tools/assets/velkor-assets";
    const ProgramResult result = runProgram("'" + maker + "' .", other.path.string());
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> names(std::begin(models), std::end(models));
    for (const char* model : models)
        names.push_back(ours[model].model->materialLibraryName);
    for (const ModelTexture& texture : modelTextures())
        names.push_back(texture.file);
    for (const std::string& name : names) {
        const std::string first = file(name);
        EXPECT_FALSE(first.empty()) << name;
        EXPECT_TRUE(first == readFile(other.file(name))) << name << " differs between runs";
    }
}

TEST_F(ModelFilesTest, OurReaderAndThePeerReadTheSameElementsAndTriangles) {
    for (const char* name : models) {
        SCOPED_TRACE(name);
        expectSameAsPeer(*ours[name].model, peers[name]);
    }
}

// The fuzz seeds hold a model, then after a NUL byte its material library. Those that the demo's
// reader refuses (relative indices, which the peer takes) are left out; the rest must agree.
TEST_F(ModelFilesTest, OurReaderAndThePeerReadTheFuzzSeedsAlike) {
    const std::filesystem::path seeds = std::string(VELKOR_FIXTURE_DIR) + "/../fuzz/seeds/model";
    size_t compared = 0;
    // While this hook is set, a refused read ends in the ReadingRefused caught below; it is
    // cleared after the loop so that later reads are unaffected.
    glmReadFailureHook = releaseAndUnwind;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string seed = readFile(entry.path().string());
        // With no NUL byte, find gives npos and the split falls at the end: the whole seed is the
        // model and its library is empty.
        const size_t split = std::min(seed.find('\0'), seed.size());
        const TempFolder folder;
        folder.write("model.mtl", split < seed.size() ? seed.substr(split + 1) : "");
        const std::string path = folder.write("model.obj", seed.substr(0, split));
        try {
            const OurModel ours = readWithOurReader(path);
            // The peer reads its own file, made from the model text by facesOnOneLine, while the
            // demo's reader reads the text as it is.
            const std::string peerPath =
                folder.write("peer.obj", facesOnOneLine(seed.substr(0, split)));
            expectSameAsPeer(*ours.model, readWithPeer(peerPath));
            glmDelete(ours.model);
            ++compared;
        } catch (const ReadingRefused&) {
            // Ends the capture of standard output left open by the refused read and drops what was
            // printed.
            testing::internal::GetCapturedStdout();
        }
    }
    glmReadFailureHook = nullptr;
    // At least one seed must be compared, so that a run in which the reader refuses every seed
    // fails.
    EXPECT_GE(compared, 1u);
}

TEST_F(ModelFilesTest, ModelsUseEveryStatementAndFaceFormTheReaderTakes) {
    std::set<std::string> keywords;
    std::set<std::string> forms;
    std::set<size_t> faceSizes;
    for (const char* name : models) {
        const std::string text = file(name);
        SCOPED_TRACE(name);
        // The demo's reader reads at most 127 characters of a line and drops a group name's last
        // character as its line end: short lines, each ending in a line feed.
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LT(line.size(), 120u) << line;
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(text.find('\r'), std::string::npos);
        const std::map<std::string, size_t> statements = statementCounts(text);
        // Counted over both models below, so each statement must appear in at least one of them.
        EXPECT_EQ(statements.at("mtllib"), 1u);
        for (const auto& [keyword, count] : statements)
            keywords.insert(keyword);

        const GlmModel& model = *ours[name].model;
        EXPECT_EQ(ours[name].printed, "") << "statements or materials the reader does not know";
        EXPECT_EQ(defaultGroup(model).triangleCount, 0u) << "faces before the first group";
        EXPECT_EQ(defaultGroup(model).material, 0u) << "a material before the first group";
        EXPECT_GE(namedGroups(model).size(), 2u);
        EXPECT_GT(model.texCoordCount, 0u);
        EXPECT_GT(model.normalCount, 0u);
        for (const GlmGroup* group : namedGroups(model)) {
            // Material 0 is the reader's own default, so a group naming a material that its
            // library lacks would show 0 here.
            EXPECT_NE(group->material, 0u) << group->name << " names no material of its library";
            EXPECT_GT(group->triangleCount, 0u) << group->name;
        }

        for (const tinyobj::shape_t& shape : peers[name].shapes) {
            size_t first = 0;
            // The peer lists each face's corner count, and its corners follow one another in
            // indices, counted from `first`.
            for (unsigned char corners : shape.mesh.num_face_vertices) {
                std::set<std::pair<bool, bool>> cornerForms;
                for (size_t k = first; k < first + corners; ++k)
                    cornerForms.insert({shape.mesh.indices[k].texcoord_index >= 0,
                                        shape.mesh.indices[k].normal_index >= 0});
                ASSERT_EQ(cornerForms.size(), 1u) << "a face of " << shape.name << " mixes forms";
                const auto [hasTexCoord, hasNormal] = *cornerForms.begin();
                // Both numbers give "v/vt/vn", a normal alone "v//vn", a texture coordinate alone
                // "v/vt", neither "v".
                forms.insert(std::string("v") + (hasTexCoord ? "/vt" : hasNormal ? "/" : "") +
                             (hasNormal ? "/vn" : ""));
                // Faces of five or more corners count as 5, so the set {3, 4, 5} asks for
                // triangles, quads and at least one larger face.
                faceSizes.insert(std::min<size_t>(corners, 5));
                first += corners;
            }
        }

        // A vertex without a triangle gets no normal in the demo and is reported at start-up.
        std::vector<bool> vertexUsed(model.vertexCount + 1, false);
        // The extra slot covers vertex numbers from 1; `at` throws on a number past vertexCount.
        for (uint32_t t = 0; t < model.triangleCount; ++t)
            for (int32_t vertex : model.triangles[t].vertexIndex)
                vertexUsed.at(vertex) = true;
        // Slot 0 is not a vertex, so the count skips it.
        EXPECT_EQ(std::count(vertexUsed.begin() + 1, vertexUsed.end(), false), 0);
    }
    // The union over both models: between them they must use these statements and forms and no
    // others.
    EXPECT_EQ(keywords,
              (std::set<std::string>{"#", "mtllib", "v", "vt", "vn", "g", "usemtl", "f"}));
    EXPECT_EQ(forms, (std::set<std::string>{"v", "v/vt", "v//vn", "v/vt/vn"}));
    EXPECT_EQ(faceSizes, (std::set<size_t>{3, 4, 5}));
}

// Colours, exponent and texture as the library gives them (the peer), and no other statement;
// the demo's materials hold the same colours.
TEST_F(ModelFilesTest, MaterialsHaveColoursExponentAndATextureNextToTheLibrary) {
    // How many materials name each texture file, to show that every made texture is used and one
    // is shared.
    std::map<std::string, int> texturesNamed;
    std::set<std::string> texturesMade;
    for (const ModelTexture& texture : modelTextures())
        texturesMade.insert(texture.file);
    for (const char* name : models) {
        const std::vector<tinyobj::material_t>& materials = peers[name].materials;
        const GlmModel& model = *ours[name].model;
        EXPECT_GE(materials.size(), 2u);
        ASSERT_EQ(model.materialCount, materials.size() + 1) << "the reader's own default first";
        for (size_t m = 0; m < materials.size(); ++m) {
            const tinyobj::material_t& material = materials[m];
            const GlmMaterial& our = model.materials[m + 1];
            SCOPED_TRACE(std::string(name) + " " + material.name);
            EXPECT_EQ(material.name, our.name);
            const std::pair<const float*, const float*> colours[] = {
                {material.ambient, our.ambient},
                {material.diffuse, our.diffuse},
                {material.specular, our.specular}};
            for (const auto& [peer, demo] : colours)
                for (int c = 0; c < 3; ++c) {
                    EXPECT_TRUE(peer[c] >= 0.0f && peer[c] <= 1.0f) << peer[c];
                    EXPECT_FLOAT_EQ(demo[c], peer[c]);
                }
            // Unlike the peer, the demo starts a material with a grey ambient and diffuse colour
            // and an exponent of 65, so only a colour or exponent that the library gives agrees.
            EXPECT_TRUE(material.shininess > 0.0f && material.shininess <= 1000.0f);
            // The peer gives the file's exponent from 0 to 1000 and the demo scales it to 0 to
            // 128: an exponent of 500 becomes 64.
            EXPECT_NEAR(our.shininess, material.shininess * 128.0f / 1000.0f, 1e-3f);
            EXPECT_GT(our.specular[0] + our.specular[1] + our.specular[2], 0.0f)
                << "no specular colour";
            for (int c = 0; c < 3; ++c) {
                // Transmittance, emission, ior, dissolve and illum at the peer's starting values,
                // and no unknown parameter: the file writes none of these.
                EXPECT_EQ(material.transmittance[c], 0.0f);
                EXPECT_EQ(material.emission[c], 0.0f);
            }
            EXPECT_EQ(material.ior, 1.0f);
            EXPECT_EQ(material.dissolve, 1.0f);
            EXPECT_EQ(material.illum, 0);
            EXPECT_TRUE(material.unknown_parameter.empty());
            for (const std::string& other :
                 {material.ambient_texname, material.specular_texname,
                  material.specular_highlight_texname, material.bump_texname,
                  material.displacement_texname, material.alpha_texname})
                EXPECT_EQ(other, "");
            EXPECT_EQ(texturesMade.count(material.diffuse_texname), 1u) << material.diffuse_texname;
            EXPECT_TRUE(std::filesystem::is_regular_file(made->file(material.diffuse_texname)));
            ASSERT_GE(our.texture, 0);
            const GlmTexture& texture = model.textures[our.texture];
            // rfind at position 0 asks whether the demo's texture name starts with the file name.
            EXPECT_EQ(std::string(texture.name).rfind(material.diffuse_texname, 0), 0u)
                << texture.name;
            // A width of 0 would mean that the demo's texture load failed.
            EXPECT_GT(texture.width, 0.0f) << "the demo could not load it";
            ++texturesNamed[material.diffuse_texname];
        }
    }
    EXPECT_EQ(texturesNamed.size(), texturesMade.size());
    EXPECT_TRUE(std::any_of(texturesNamed.begin(), texturesNamed.end(), [](const auto& named) {
        return named.second >= 2;
    })) << "no texture is shared by two materials";
}

// Closed: every edge of the group's triangles is used once in each direction. Outward: the
// enclosed volume is positive, and the normals the file gives lean the way the triangles face.
TEST_F(ModelFilesTest, EveryGroupIsAClosedSurfaceWoundCounterClockwiseFromOutside) {
    for (const char* name : models) {
        const GlmModel& model = *ours[name].model;
        for (const GlmGroup* group : namedGroups(model)) {
            SCOPED_TRACE(std::string(name) + " " + group->name);
            // Directed edge to the number of triangles using it in that direction.
            std::map<std::pair<int, int>, int> edges;
            std::set<Point> groupPositions;
            std::set<int> groupVertices;
            double volume = 0.0;
            for (uint32_t i = 0; i < group->triangleCount; ++i) {
                const GlmTriangle& t = model.triangles[group->triangleIndices[i]];
                const Point facet = facetOf(model, t);
                ASSERT_GT(std::sqrt(dot(facet, facet)), 1e-6) << "degenerate triangle";
                // Each triangle adds the signed volume of the tetrahedron it makes with the
                // origin; on a closed surface the sum is the enclosed volume, positive when the
                // triangles run counter-clockwise seen from outside.
                volume += dot(position(model, t.vertexIndex[0]),
                              cross(position(model, t.vertexIndex[1]),
                                    position(model, t.vertexIndex[2]))) / 6.0;
                for (int k = 0; k < 3; ++k) {
                    ++edges[{t.vertexIndex[k], t.vertexIndex[(k + 1) % 3]}];
                    groupVertices.insert(t.vertexIndex[k]);
                    groupPositions.insert(position(model, t.vertexIndex[k]));
                    if (t.normalIndex[k] != 0) {
                        EXPECT_GT(dot(facet, normal(model, t.normalIndex[k])), 0.0);
                    }
                }
            }
            for (const auto& [edge, uses] : edges) {
                EXPECT_EQ(uses, 1) << edge.first << "-" << edge.second;
                // The triangle across each edge must use it the other way round, which with one
                // use each way makes the surface closed.
                EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
                    << edge.first << "-" << edge.second;
            }
            // Two vertex numbers at one position would split an edge into two one-way edges and
            // make the closure check fail.
            EXPECT_EQ(groupPositions.size(), groupVertices.size()) << "two vertices at one place";
            EXPECT_GT(volume, 0.0);
        }
        // Every normal the file gives must be of unit length.
        for (uint32_t n = 1; n <= model.normalCount; ++n)
            EXPECT_NEAR(dot(normal(model, n), normal(model, n)), 1.0, 1e-5);
    }
}

// The opening scene draws zarnek every frame, turned 90 degrees about x so that its +y side
// faces the viewer, smooth-shaded with normals averaged within a 90-degree crease.
TEST_F(ModelFilesTest, ZarnekIsAModestSmoothSolidCentredAndFacingUp) {
    const GlmModel& model = *ours["zarnek.obj"].model;
    Point low = position(model, 1), high = position(model, 1);
    for (uint32_t v = 1; v <= model.vertexCount; ++v)
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], position(model, v)[axis]);
            high[axis] = std::max(high[axis], position(model, v)[axis]);
        }
    // The bounding box is centred on the origin on every axis.
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(low[axis] + high[axis], 0.0, 1e-3) << axis;
    // The y extent is the smallest, so the model is flattest along y.
    EXPECT_LT(high[1], high[0]);
    EXPECT_LT(high[1], high[2]);

    // Directed edge to the unit facet of the triangle that uses it.
    std::map<std::pair<int, int>, Point> facetOfEdge;
    double sharpest = 1.0;
    for (uint32_t i = 0; i < model.triangleCount; ++i) {
        const GlmTriangle& t = model.triangles[i];
        Point facet = facetOf(model, t);
        const double length = std::sqrt(dot(facet, facet));
        facet = {facet[0] / length, facet[1] / length, facet[2] / length};
        for (int k = 0; k < 3; ++k) {
            const auto reverse =
                facetOfEdge.find({t.vertexIndex[(k + 1) % 3], t.vertexIndex[k]});
            if (reverse != facetOfEdge.end())
                sharpest = std::min(sharpest, dot(reverse->second, facet));
            facetOfEdge[{t.vertexIndex[k], t.vertexIndex[(k + 1) % 3]}] = facet;
        }
    }
    EXPECT_GE(model.triangleCount, 2000u);
    EXPECT_LE(model.triangleCount, 20000u);
    EXPECT_GT(sharpest, 0.5) << "neighbouring triangles meet at more than 60 degrees";
}

TEST_F(ModelFilesTest, TexturesReadAsThePaintedPixelsAlikeForUsAndImageMagick) {
    std::set<std::pair<int, TgaEncoding>> kinds;
    bool unalignedRows = false;
    for (const ModelTexture& texture : modelTextures()) {
        SCOPED_TRACE(texture.file);
        const RgbaImage painted = texture.paint();
        const std::string bytes = file(texture.file);
        ASSERT_GE(bytes.size(), 18u);
        const bool runLength = texture.encoding == TgaEncoding::RunLength;
        // The image-type byte: 10 for run-length, 2 for raw.
        EXPECT_EQ(bytes[2], runLength ? 10 : 2);
        EXPECT_EQ(bytes[16], texture.bitsPerPixel);
        EXPECT_EQ(bytes[17], texture.bitsPerPixel == 32 ? 8 : 0);  // alpha bits, bottom-left
        const ReadTga read = readWithOurTgaReader(made->file(texture.file));
        EXPECT_EQ(read.bits, texture.bitsPerPixel);
        EXPECT_EQ(read.width, painted.width);
        EXPECT_EQ(read.height, painted.height);
        EXPECT_TRUE(painted.width >= 64 && painted.width <= 512 && painted.height >= 64 &&
                    painted.height <= 512);
        const std::vector<std::uint8_t> expected = storedPixels(painted, texture.bitsPerPixel);
        EXPECT_TRUE(read.rgba == expected);

        const size_t pixels = size_t(painted.width) * painted.height;
        const size_t bytesPerPixel = texture.bitsPerPixel / 8;
        const Packets packets = walkPackets(bytes, pixels, bytesPerPixel);
        // A raw file must be exactly its 18-byte header plus its pixel bytes; a run-length file
        // must end where its last packet does.
        EXPECT_EQ(runLength ? packets.end : 18 + pixels * bytesPerPixel, bytes.size())
            << "bytes after the last pixel";
        EXPECT_TRUE(!runLength || packetsStayInTheirRows(packets.headers, painted.width));

        const std::string peer = made->file("peer.rgba");
        // ImageMagick writes the pixels as plain RGBA rows from the top, which must equal what the
        // demo's reader gives.
        shellOutput("convert '" + made->file(texture.file) + "' -auto-orient rgba:'" + peer + "'");
        const std::string converted = readFile(peer);
        EXPECT_TRUE(std::vector<std::uint8_t>(converted.begin(), converted.end()) == expected)
            << "ImageMagick reads it otherwise";

        kinds.insert({texture.bitsPerPixel, texture.encoding});
        // A 24-bit row of width 65 takes 195 bytes, 3 past a multiple of 4; at least one texture
        // must have rows like that.
        unalignedRows |= texture.bitsPerPixel == 24 && (painted.width * 3) % 4 != 0;
    }
    // Four kinds: 24 and 32 bits, each raw and run-length.
    EXPECT_EQ(kinds.size(), 4u) << "each of 24 and 32 bits, raw and run-length";
    EXPECT_TRUE(unalignedRows) << "no 24-bit texture whose rows are not a multiple of 4 bytes";
}

}  // namespace
