// The model files that the asset maker writes, read back by the demo's own readers and, for the
// models, by tinyobjloader as a peer: statements, meshes, materials, textures and bytes.
#include "model/model.h"
#include "texture/texture.h"
#include "tools/assets/assets.h"
#include "tools/assets/model_textures.h"
#include "tools/assets/obj_writer.h"
#include "tools/assets/tga_writer.h"

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <SFML/Window/Context.hpp>
#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

using Point = std::array<double, 3>;

// One triangle corner as (vertex, texture coordinate, normal), 1-based, 0 where absent.
using CornerIndices = std::array<int, 3>;
using TriangleIndices = std::array<CornerIndices, 3>;

// A model as tinyobjloader reads it, faces kept as the file gives them.
struct PeerModel {
    tinyobj::attrib_t attrib;
    std::vector<tinyobj::shape_t> shapes;
    std::vector<tinyobj::material_t> materials;
    bool read = false;
};

PeerModel readWithPeer(const std::filesystem::path& path) {
    PeerModel peer;
    std::string warnings, errors;
    const std::string folder = path.parent_path().string() + "/";
    peer.read = tinyobj::LoadObj(&peer.attrib, &peer.shapes, &peer.materials, &warnings, &errors,
                                 path.c_str(), folder.c_str(), false);
    return peer;
}

// The model as the demo reads it, and what the reading printed (unknown statements, unknown
// materials): a file the demo reads without a word.
struct OurModel {
    GlmModel* model;
    std::string printed;
};

OurModel readWithOurReader(const std::string& path) {
    testing::internal::CaptureStdout();
    GlmModel* model = glmReadOBJ(path.c_str());
    return {model, testing::internal::GetCapturedStdout()};
}

CornerIndices peerCorner(const tinyobj::index_t& index) {
    return {index.vertex_index + 1, index.texcoord_index + 1, index.normal_index + 1};
}

// The peer's faces cut into the fan of triangles the demo makes of a face: corners 1, j - 1, j.
std::vector<TriangleIndices> peerTriangles(const PeerModel& peer) {
    std::vector<TriangleIndices> triangles;
    for (const tinyobj::shape_t& shape : peer.shapes) {
        size_t first = 0;
        for (unsigned char corners : shape.mesh.num_face_vertices) {
            const std::vector<tinyobj::index_t>& index = shape.mesh.indices;
            for (size_t j = 2; j < corners; ++j)
                triangles.push_back({peerCorner(index[first]), peerCorner(index[first + j - 1]),
                                     peerCorner(index[first + j])});
            first += corners;
        }
    }
    return triangles;
}

std::vector<TriangleIndices> ourTriangles(const GlmModel& model) {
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
std::vector<float> ourElements(const float* elements, uint32_t count, int width) {
    return elements ? std::vector<float>(elements + width, elements + width * (count + 1))
                    : std::vector<float>();
}

void expectSameFloats(const std::vector<float>& ours, const std::vector<float>& peer,
                      const char* what) {
    ASSERT_EQ(ours.size(), peer.size()) << what;
    for (size_t i = 0; i < ours.size(); ++i)
        EXPECT_FLOAT_EQ(ours[i], peer[i]) << what << " " << i;
}

// The element counts, their values and every triangle's indices, in file order.
void expectSameAsPeer(const GlmModel& model, const PeerModel& peer) {
    ASSERT_TRUE(peer.read);
    expectSameFloats(ourElements(model.vertices, model.vertexCount, 3), peer.attrib.vertices,
                     "positions");
    expectSameFloats(ourElements(model.normals, model.normalCount, 3), peer.attrib.normals,
                     "normals");
    expectSameFloats(ourElements(model.texCoords, model.texCoordCount, 2),
                     peer.attrib.texcoords, "texture coordinates");
    EXPECT_TRUE(ourTriangles(model) == peerTriangles(peer)) << "the triangles differ";
}

Point position(const GlmModel& model, int vertex) {
    const float* p = &model.vertices[3 * vertex];
    return {p[0], p[1], p[2]};
}

Point normal(const GlmModel& model, int index) {
    const float* n = &model.normals[3 * index];
    return {n[0], n[1], n[2]};
}

Point minus(const Point& a, const Point& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
Point cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double dot(const Point& a, const Point& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

Point facetOf(const GlmModel& model, const GlmTriangle& t) {
    const Point a = position(model, t.vertexIndex[0]);
    return cross(minus(position(model, t.vertexIndex[1]), a),
                 minus(position(model, t.vertexIndex[2]), a));
}

// The groups that faces were given to: all but the reader's own "default", which stays last.
std::vector<const GlmGroup*> namedGroups(const GlmModel& model) {
    std::vector<const GlmGroup*> groups;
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

// The run-length packets of a TGA file with an 18-byte header: each packet header, and where
// the packets end. Walking stops at the file's end or once `pixels` pixels are covered.
struct Packets {
    std::vector<int> headers;
    size_t end = 18;
};

Packets walkPackets(const std::string& file, size_t pixels, size_t bytesPerPixel) {
    Packets packets;
    for (size_t covered = 0; covered < pixels && packets.end < file.size();) {
        const int header = static_cast<std::uint8_t>(file[packets.end]);
        const size_t count = (header & 0x7F) + 1;
        packets.headers.push_back(header);
        packets.end += 1 + (header & 0x80 ? 1 : count) * bytesPerPixel;
        covered += count;
    }
    return packets;
}

// Whether every packet stays within one row of `width` pixels.
bool packetsStayInTheirRows(const std::vector<int>& headers, int width) {
    size_t covered = 0;
    for (int header : headers) {
        const size_t count = (header & 0x7F) + 1;
        if (covered % width + count > size_t(width))
            return false;
        covered += count;
    }
    return true;
}

// The pixels the demo's TGA reader gives for a file, as top-row-first RGBA; empty when it
// refuses the file.
struct ReadTga {
    int width = 0, height = 0, bits = 0;
    std::vector<std::uint8_t> rgba;
};

ReadTga readWithOurTgaReader(const std::string& path) {
    TgaImage image{};
    ReadTga read;
    if (!tgaReadImage(path.c_str(), &image))
        return read;
    read = {image.width, image.height, int(image.bpp), {}};
    const size_t bytesPerPixel = image.bpp / 8;
    for (int y = image.height - 1; y >= 0; --y)
        for (int x = 0; x < image.width; ++x) {
            const unsigned char* p = &image.data[(size_t(y) * image.width + x) * bytesPerPixel];
            read.rgba.insert(read.rgba.end(),
                             {p[0], p[1], p[2], bytesPerPixel == 4 ? p[3] : std::uint8_t(255)});
        }
    std::free(image.data);
    return read;
}

// What a picture looks like once stored at `bits`: at 24 bits every pixel is opaque.
std::vector<std::uint8_t> storedPixels(const RgbaImage& image, int bits) {
    std::vector<std::uint8_t> pixels = image.pixels;
    for (size_t i = 3; bits == 24 && i < pixels.size(); i += 4)
        pixels[i] = 255;
    return pixels;
}

// The first word of every line, and how often each begins one.
std::map<std::string, size_t> statementCounts(const std::string& text) {
    std::map<std::string, size_t> counts;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::string keyword;
        if (std::istringstream(line) >> keyword)
            ++counts[keyword];
    }
    return counts;
}

class ModelFilesTest : public testing::Test {
protected:
    // The model files, made once for the whole suite in a fresh folder, and read once; reading
    // uploads the textures, which needs a current OpenGL context.
    static void SetUpTestSuite() {
        context = std::make_unique<sf::Context>();
        made = std::make_unique<TempFolder>();
        ASSERT_TRUE(makeModels(made->path.string()));
        for (const char* name : models) {
            ours[name] = readWithOurReader(made->file(name));
            peers[name] = readWithPeer(made->path / name);
        }
    }
    static void TearDownTestSuite() {
        for (auto& [name, read] : ours)
            glmDelete(read.model);
        ours.clear();
        peers.clear();
        made.reset();
        context.reset();
    }

    static std::string file(const std::string& name) { return readFile(made->file(name)); }

    static constexpr const char* models[] = {"zarnek.obj", "velkorfageln.obj"};
    static inline std::unique_ptr<sf::Context> context;
    static inline std::unique_ptr<TempFolder> made;
    static inline std::map<std::string, OurModel> ours;
    static inline std::map<std::string, PeerModel> peers;
};

TEST_F(ModelFilesTest, TheMakerProgramWritesTheSameBytesInAnotherRun) {
    const TempFolder other;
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

// The demo's reader lets a face's corners run on over line ends, up to a token that does not
// begin like a number; the peer ends every statement with its line. The peer reads a copy with
// such lines joined to their face.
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

struct ReadingRefused {};

void releaseAndUnwind(GlmModel* model) {
    glmDelete(model);
    throw ReadingRefused{};
}

// The fuzz seeds hold a model, then after a NUL byte its material library. Those that the demo's
// reader refuses (relative indices, which the peer takes) are left out; the rest must agree.
TEST_F(ModelFilesTest, OurReaderAndThePeerReadTheFuzzSeedsAlike) {
    const std::filesystem::path seeds = std::string(VELKOR_FIXTURE_DIR) + "/../fuzz/seeds/model";
    size_t compared = 0;
    glmReadFailureHook = releaseAndUnwind;
    for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
        SCOPED_TRACE(entry.path().filename().string());
        const std::string seed = readFile(entry.path().string());
        const size_t split = std::min(seed.find('\0'), seed.size());
        const TempFolder folder;
        folder.write("model.mtl", split < seed.size() ? seed.substr(split + 1) : "");
        const std::string path = folder.write("model.obj", seed.substr(0, split));
        try {
            const OurModel ours = readWithOurReader(path);
            const std::string peerPath =
                folder.write("peer.obj", facesOnOneLine(seed.substr(0, split)));
            expectSameAsPeer(*ours.model, readWithPeer(peerPath));
            glmDelete(ours.model);
            ++compared;
        } catch (const ReadingRefused&) {
            testing::internal::GetCapturedStdout();
        }
    }
    glmReadFailureHook = nullptr;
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
            EXPECT_NE(group->material, 0u) << group->name << " names no material of its library";
            EXPECT_GT(group->triangleCount, 0u) << group->name;
        }

        for (const tinyobj::shape_t& shape : peers[name].shapes) {
            size_t first = 0;
            for (unsigned char corners : shape.mesh.num_face_vertices) {
                std::set<std::pair<bool, bool>> cornerForms;
                for (size_t k = first; k < first + corners; ++k)
                    cornerForms.insert({shape.mesh.indices[k].texcoord_index >= 0,
                                        shape.mesh.indices[k].normal_index >= 0});
                ASSERT_EQ(cornerForms.size(), 1u) << "a face of " << shape.name << " mixes forms";
                const auto [hasTexCoord, hasNormal] = *cornerForms.begin();
                forms.insert(std::string("v") + (hasTexCoord ? "/vt" : hasNormal ? "/" : "") +
                             (hasNormal ? "/vn" : ""));
                faceSizes.insert(std::min<size_t>(corners, 5));
                first += corners;
            }
        }

        // A vertex without a triangle gets no normal in the demo and is reported at start-up.
        std::vector<bool> vertexUsed(model.vertexCount + 1, false);
        for (uint32_t t = 0; t < model.triangleCount; ++t)
            for (int32_t vertex : model.triangles[t].vertexIndex)
                vertexUsed.at(vertex) = true;
        EXPECT_EQ(std::count(vertexUsed.begin() + 1, vertexUsed.end(), false), 0);
    }
    EXPECT_EQ(keywords,
              (std::set<std::string>{"#", "mtllib", "v", "vt", "vn", "g", "usemtl", "f"}));
    EXPECT_EQ(forms, (std::set<std::string>{"v", "v/vt", "v//vn", "v/vt/vn"}));
    EXPECT_EQ(faceSizes, (std::set<size_t>{3, 4, 5}));
}

// Colours, exponent and texture as the library gives them (the peer), and no other statement;
// the demo's materials hold the same colours.
TEST_F(ModelFilesTest, MaterialsHaveColoursExponentAndATextureNextToTheLibrary) {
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
            EXPECT_NEAR(our.shininess, material.shininess * 128.0f / 1000.0f, 1e-3f);
            EXPECT_GT(our.specular[0] + our.specular[1] + our.specular[2], 0.0f)
                << "no specular colour";
            for (int c = 0; c < 3; ++c) {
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
            EXPECT_EQ(std::string(texture.name).rfind(material.diffuse_texname, 0), 0u)
                << texture.name;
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
            std::map<std::pair<int, int>, int> edges;
            std::set<Point> groupPositions;
            std::set<int> groupVertices;
            double volume = 0.0;
            for (uint32_t i = 0; i < group->triangleCount; ++i) {
                const GlmTriangle& t = model.triangles[group->triangleIndices[i]];
                const Point facet = facetOf(model, t);
                ASSERT_GT(std::sqrt(dot(facet, facet)), 1e-6) << "degenerate triangle";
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
                EXPECT_EQ(edges.count({edge.second, edge.first}), 1u)
                    << edge.first << "-" << edge.second;
            }
            EXPECT_EQ(groupPositions.size(), groupVertices.size()) << "two vertices at one place";
            EXPECT_GT(volume, 0.0);
        }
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
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(low[axis] + high[axis], 0.0, 1e-3) << axis;
    EXPECT_LT(high[1], high[0]);
    EXPECT_LT(high[1], high[2]);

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
        EXPECT_EQ(runLength ? packets.end : 18 + pixels * bytesPerPixel, bytes.size())
            << "bytes after the last pixel";
        EXPECT_TRUE(!runLength || packetsStayInTheirRows(packets.headers, painted.width));

        const std::string peer = made->file("peer.rgba");
        shellOutput("convert '" + made->file(texture.file) + "' -auto-orient rgba:'" + peer + "'");
        const std::string converted = readFile(peer);
        EXPECT_TRUE(std::vector<std::uint8_t>(converted.begin(), converted.end()) == expected)
            << "ImageMagick reads it otherwise";

        kinds.insert({texture.bitsPerPixel, texture.encoding});
        unalignedRows |= texture.bitsPerPixel == 24 && (painted.width * 3) % 4 != 0;
    }
    EXPECT_EQ(kinds.size(), 4u) << "each of 24 and 32 bits, raw and run-length";
    EXPECT_TRUE(unalignedRows) << "no 24-bit texture whose rows are not a multiple of 4 bytes";
}

// A picture one row high (or more), its pixels given as letters: equal letters, equal pixels.
RgbaImage letterPicture(const std::vector<std::string>& rows) {
    RgbaImage image;
    image.width = static_cast<int>(rows[0].size());
    image.height = static_cast<int>(rows.size());
    for (const std::string& row : rows)
        for (char letter : row)
            image.pixels.insert(image.pixels.end(),
                                {std::uint8_t(letter), 7, std::uint8_t(255 - letter), 200});
    return image;
}

TEST(TgaEncoding, RunLengthPacketsHoldAtMost128PixelsAndStayInTheirRow) {
    const std::string distinct129 = [] {
        std::string row;
        for (int i = 0; i < 129; ++i)
            row += char(i % 2 == 0 ? 'a' + i % 26 : 'A' + i % 26);
        return row;
    }();
    struct Case {
        std::vector<std::string> rows;  // top row first
        std::vector<int> headers;       // bottom row first, as stored
    };
    const Case cases[] = {
        {{"a"}, {0x00}},
        {{"aa"}, {0x81}},
        {{"abbc"}, {0x00, 0x81, 0x00}},
        {{"abcdd"}, {0x02, 0x81}},
        {{std::string(128, 'a')}, {0xFF}},
        {{std::string(130, 'a')}, {0xFF, 0x81}},
        {{std::string(256, 'a') + "b"}, {0xFF, 0xFF, 0x00}},
        {{distinct129}, {0x7F, 0x00}},
        {{"abb", "bba"}, {0x81, 0x00, 0x00, 0x81}},
    };
    const TempFolder folder;
    for (const Case& c : cases)
        for (int bits : {24, 32}) {
            SCOPED_TRACE(c.rows[0].substr(0, 8) + " at " + std::to_string(bits));
            const RgbaImage picture = letterPicture(c.rows);
            const std::string bytes = encodeTga(picture, bits, TgaEncoding::RunLength);
            const size_t pixels = size_t(picture.width) * picture.height;
            const Packets packets = walkPackets(bytes, pixels, size_t(bits) / 8);
            EXPECT_EQ(packets.headers, c.headers);
            EXPECT_EQ(packets.end, bytes.size());
            const ReadTga read = readWithOurTgaReader(folder.write("letters.tga", bytes));
            EXPECT_TRUE(read.rgba == storedPixels(picture, bits));
        }
}

TEST(TgaEncoding, StoresBlueGreenRedBottomRowFirstAndRefusesWhatItCannotStore) {
    RgbaImage picture;
    picture.width = 1;
    picture.height = 2;
    picture.pixels = {1, 2, 3, 4, 5, 6, 7, 8};
    const std::string header =
        std::string("\0\0\x02", 3) + std::string(9, '\0') + std::string("\x01\0\x02\0", 4);
    EXPECT_EQ(encodeTga(picture, 24, TgaEncoding::Raw),
              header + std::string("\x18\0\x07\x06\x05\x03\x02\x01", 8));
    EXPECT_EQ(encodeTga(picture, 32, TgaEncoding::Raw),
              header + std::string("\x20\x08\x07\x06\x05\x08\x03\x02\x01\x04", 10));
    EXPECT_EQ(encodeTga(picture, 16, TgaEncoding::Raw), "");
    picture.pixels.pop_back();
    EXPECT_EQ(encodeTga(picture, 24, TgaEncoding::Raw), "");
    EXPECT_EQ(encodeTga(RgbaImage{}, 24, TgaEncoding::RunLength), "");
}

TEST(ObjText, NumbersHaveSixDecimalsAndNoNegativeZero) {
    const std::pair<double, const char*> cases[] = {
        {0.5, "0.500000"},        {-1.25, "-1.250000"}, {1234.5678909, "1234.567891"},
        {-0.0000004, "0.000000"}, {-0.0, "0.000000"},   {0.0000005001, "0.000001"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(formatNumber(value), text) << value;
}

TEST(ObjText, PartsNumberTheirElementsAfterThoseOfThePartsBefore) {
    MeshPart first{"a",         "red", FaceForm::Full, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 0}},
                   {{0, 0, 1}}, {}};
    first.faces = {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}};
    MeshPart second{
        "b",          "blue", FaceForm::PositionsNormals, {{0, 0, 1}, {1, 0, 1}, {0, 1, 1}}, {},
        {{0, 0, -1}}, {}};
    second.faces = {{{0, 0, 0}, {2, 0, 0}, {1, 0, 0}}};
    EXPECT_EQ(
        objText("t", "t.mtl", {first, second}),
        "# t\nmtllib t.mtl\n\n"
        "v 0.000000 0.000000 0.000000\nv 1.000000 0.000000 0.000000\nv 0.000000 1.000000 0.000000\n"
        "vt 0.000000 0.000000\nvn 0.000000 0.000000 1.000000\n"
        "g a\nusemtl red\nf 1/1/1 2/1/1 3/1/1\n\n"
        "v 0.000000 0.000000 1.000000\nv 1.000000 0.000000 1.000000\nv 0.000000 1.000000 1.000000\n"
        "vn 0.000000 0.000000 -1.000000\n"
        "g b\nusemtl blue\nf 4//2 6//2 5//2\n");
}

}  // namespace
