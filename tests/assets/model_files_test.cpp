// The model files that the asset maker writes: statements, meshes, materials, textures and bytes.
#include "tools/assets/assets.h"
#include "tools/assets/model_textures.h"
#include "tools/assets/obj_writer.h"
#include "tools/assets/tga_writer.h"

#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>

namespace {

using Point = std::array<double, 3>;

// One face corner as the file gives it; an index the form does not carry is 0.
struct Corner {
    int vertex, texCoord, normal;
};

struct ObjFace {
    std::string form;  // "v", "v/vt", "v//vn" or "v/vt/vn"
    std::vector<Corner> corners;
};

struct ObjGroup {
    std::string name;
    std::string material;
    std::vector<ObjFace> faces;
};

struct ObjFile {
    std::vector<Point> positions;
    std::vector<Point> normals;
    int texCoordCount = 0;
    std::vector<std::string> libraries;
    std::vector<ObjGroup> groups;
    std::vector<std::string> problems;  // statements outside what the demo's files use
};

struct MtlMaterial {
    std::map<std::string, std::vector<double>> numbers;  // "Ka", "Kd", "Ks", "Ns"
    std::string texture;
};

static std::vector<double> numbersOf(std::istringstream& words) {
    std::vector<double> values;
    for (double value; words >> value;)
        values.push_back(value);
    return values;
}

static Corner readCorner(const std::string& word, std::string& form) {
    Corner c{0, 0, 0};
    if (word.find("//") != std::string::npos) {
        form = "v//vn";
        std::sscanf(word.c_str(), "%d//%d", &c.vertex, &c.normal);
    } else if (std::count(word.begin(), word.end(), '/') == 2) {
        form = "v/vt/vn";
        std::sscanf(word.c_str(), "%d/%d/%d", &c.vertex, &c.texCoord, &c.normal);
    } else if (std::count(word.begin(), word.end(), '/') == 1) {
        form = "v/vt";
        std::sscanf(word.c_str(), "%d/%d", &c.vertex, &c.texCoord);
    } else {
        form = "v";
        c.vertex = std::atoi(word.c_str());
    }
    return c;
}

static ObjFace readFace(std::istringstream& words, ObjFile& obj) {
    ObjFace face;
    for (std::string word; words >> word;) {
        std::string form;
        face.corners.push_back(readCorner(word, form));
        if (!face.form.empty() && form != face.form)
            obj.problems.push_back("face mixes forms: " + words.str());
        face.form = form;
    }
    return face;
}

static ObjFile parseObj(const std::string& text) {
    ObjFile obj;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "v" || keyword == "vn") {
            const std::vector<double> v = numbersOf(words);
            (keyword == "v" ? obj.positions : obj.normals).push_back({v.at(0), v.at(1), v.at(2)});
        } else if (keyword == "vt") {
            ++obj.texCoordCount;
        } else if (keyword == "mtllib") {
            obj.libraries.emplace_back();
            words >> obj.libraries.back();
        } else if (keyword == "g") {
            obj.groups.push_back({});
            words >> obj.groups.back().name;
        } else if (obj.groups.empty() && (keyword == "usemtl" || keyword == "f")) {
            obj.problems.push_back("statement before the first group: " + line);
        } else if (keyword == "usemtl") {
            words >> obj.groups.back().material;
        } else if (keyword == "f") {
            obj.groups.back().faces.push_back(readFace(words, obj));
        } else if (!keyword.empty() && keyword != "#") {
            obj.problems.push_back("unexpected statement: " + line);
        }
    }
    return obj;
}

static std::map<std::string, MtlMaterial> parseMtl(const std::string& text) {
    std::map<std::string, MtlMaterial> materials;
    MtlMaterial* current = nullptr;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "newmtl") {
            std::string name;
            words >> name;
            current = &materials[name];
        } else if (current && keyword == "map_Kd") {
            words >> current->texture;
        } else if (current && !keyword.empty() && keyword != "#") {
            current->numbers[keyword] = numbersOf(words);
        }
    }
    return materials;
}

// A triangle of the fan that the demo's reader makes of a face: corners 1, j - 1, j.
static std::vector<std::array<Corner, 3>> fanTriangles(const ObjFace& face) {
    std::vector<std::array<Corner, 3>> triangles;
    for (size_t j = 2; j < face.corners.size(); ++j)
        triangles.push_back({face.corners[0], face.corners[j - 1], face.corners[j]});
    return triangles;
}

static Point minus(const Point& a, const Point& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
static Point cross(const Point& a, const Point& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
static double dot(const Point& a, const Point& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The pixels of a TGA file, top row first as RGBA, read the way the demo's reader reads them,
// with every packet header of a run-length file. `error` names the first thing that is wrong.
struct DecodedTga {
    int type = 0, width = 0, height = 0, bits = 0, descriptor = 0;
    std::vector<std::uint8_t> rgba;
    std::vector<int> packetHeaders;
    std::string error;
};

// A read through a TGA file's pixel data: the file, where it is and the pixels as stored.
struct TgaBody {
    const std::string& file;
    size_t at;
    size_t bytesPerPixel;
    std::vector<std::uint8_t> pixels;  // bottom row first, as stored

    std::uint8_t byte(size_t offset) const { return static_cast<std::uint8_t>(file[offset]); }
    bool has(size_t bytes) const { return at + bytes <= file.size(); }
    void takePixel() {
        pixels.insert(pixels.end(), file.begin() + at, file.begin() + at + bytesPerPixel);
        at += bytesPerPixel;
    }
    size_t pixelCount() const { return pixels.size() / bytesPerPixel; }
};

static std::string readRawBody(TgaBody& body, size_t count) {
    if (!body.has(count * body.bytesPerPixel))
        return "short pixel data";
    for (size_t p = 0; p < count; ++p)
        body.takePixel();
    return "";
}

static std::string readRunLengthBody(TgaBody& body, size_t count, int width, DecodedTga& tga) {
    while (body.pixelCount() < count) {
        if (!body.has(1))
            return "missing packet header";
        const int header = body.byte(body.at++);
        tga.packetHeaders.push_back(header);
        const bool run = header & 0x80;
        const size_t pixels = (header & 0x7F) + 1;
        if (body.pixelCount() % width + pixels > size_t(width))
            return "packet crosses a row";
        if (!body.has((run ? 1 : pixels) * body.bytesPerPixel))
            return "short packet";
        const size_t valueAt = body.at;
        for (size_t p = 0; p < pixels; ++p) {
            if (run)
                body.at = valueAt;  // a run repeats its one stored value
            body.takePixel();
        }
    }
    return "";
}

static DecodedTga decodeTga(const std::string& file) {
    DecodedTga tga;
    if (file.size() < 18)
        return tga.error = "short header", tga;
    TgaBody body{file, 18, 0, {}};
    tga.type = body.byte(2);
    tga.width = body.byte(12) | body.byte(13) << 8;
    tga.height = body.byte(14) | body.byte(15) << 8;
    tga.bits = body.byte(16);
    tga.descriptor = body.byte(17);
    const std::string plainHeader = std::string("\0\0", 2) + char(tga.type) + std::string(9, '\0');
    if (file.compare(0, 12, plainHeader) != 0 || (tga.type != 2 && tga.type != 10))
        return tga.error = "header is not that of a plain true-colour image", tga;
    if ((tga.bits != 24 && tga.bits != 32) || tga.width == 0 || tga.height == 0)
        return tga.error = "bad depth or size", tga;
    body.bytesPerPixel = tga.bits / 8;
    const size_t count = size_t(tga.width) * tga.height;
    tga.error =
        tga.type == 2 ? readRawBody(body, count) : readRunLengthBody(body, count, tga.width, tga);
    if (tga.error.empty() && body.at != file.size())
        tga.error = "bytes after the last pixel";
    for (int y = tga.height - 1; y >= 0 && tga.error.empty(); --y)
        for (int x = 0; x < tga.width; ++x) {
            const std::uint8_t* p = &body.pixels[(size_t(y) * tga.width + x) * body.bytesPerPixel];
            tga.rgba.insert(tga.rgba.end(),
                            {p[2], p[1], p[0], body.bytesPerPixel == 4 ? p[3] : std::uint8_t(255)});
        }
    return tga;
}

// What a picture looks like once stored at `bits`: at 24 bits every pixel is opaque.
static std::vector<std::uint8_t> storedPixels(const RgbaImage& image, int bits) {
    std::vector<std::uint8_t> pixels = image.pixels;
    for (size_t i = 3; bits == 24 && i < pixels.size(); i += 4)
        pixels[i] = 255;
    return pixels;
}

class ModelFilesTest : public testing::Test {
protected:
    // The model files, made once for the whole suite in a fresh folder.
    static void SetUpTestSuite() {
        made = std::make_unique<TempFolder>();
        ASSERT_TRUE(makeModels(made->path.string()));
    }
    static void TearDownTestSuite() { made.reset(); }

    static std::string file(const std::string& name) { return readFile(made->file(name)); }

    static inline std::unique_ptr<TempFolder> made;
    const std::vector<std::string> models = {"zarnek.obj", "velkorfageln.obj"};
};

TEST_F(ModelFilesTest, TheMakerProgramWritesTheSameBytesInAnotherRun) {
    const TempFolder other;
    const std::string maker = std::string(VELKOR_BINARY_DIR) + "/tools/assets/velkor-assets";
    const ProgramResult result = runProgram("'" + maker + "' .", other.path.string());
    ASSERT_EQ(result.status, 0) << result.err;
    std::vector<std::string> names = models;
    for (const std::string& model : models)
        names.push_back(parseObj(file(model)).libraries.at(0));
    for (const ModelTexture& texture : modelTextures())
        names.push_back(texture.file);
    for (const std::string& name : names) {
        const std::string first = file(name);
        EXPECT_FALSE(first.empty()) << name;
        EXPECT_TRUE(first == readFile(other.file(name))) << name << " differs between runs";
    }
}

TEST_F(ModelFilesTest, ModelsUseEveryStatementAndFaceFormTheReaderTakes) {
    std::set<std::string> forms;
    std::set<size_t> faceSizes;
    for (const std::string& model : models) {
        const std::string text = file(model);
        SCOPED_TRACE(model);
        // The demo's reader reads at most 127 characters of a line and drops a group name's last
        // character as its line end: short lines, each ending in a line feed.
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            EXPECT_LT(line.size(), 120u) << line;
        EXPECT_EQ(text.back(), '\n');
        EXPECT_EQ(text.find('\r'), std::string::npos);

        const ObjFile obj = parseObj(text);
        EXPECT_EQ(obj.problems, std::vector<std::string>());
        ASSERT_EQ(obj.libraries.size(), 1u);
        const auto materials = parseMtl(file(obj.libraries[0]));
        EXPECT_GE(obj.groups.size(), 2u);
        EXPECT_GT(obj.texCoordCount, 0);
        EXPECT_FALSE(obj.normals.empty());

        std::vector<bool> vertexUsed(obj.positions.size() + 1, false);
        for (const ObjGroup& group : obj.groups) {
            EXPECT_EQ(materials.count(group.material), 1u)
                << group.name << " uses " << group.material;
            EXPECT_FALSE(group.faces.empty()) << group.name;
            for (const ObjFace& face : group.faces) {
                forms.insert(face.form);
                faceSizes.insert(std::min<size_t>(face.corners.size(), 5));
                ASSERT_GE(face.corners.size(), 3u);
                for (const Corner& c : face.corners) {
                    ASSERT_TRUE(c.vertex >= 1 && size_t(c.vertex) <= obj.positions.size());
                    vertexUsed[c.vertex] = true;
                    const bool hasTexCoord = face.form == "v/vt" || face.form == "v/vt/vn";
                    const bool hasNormal = face.form == "v//vn" || face.form == "v/vt/vn";
                    ASSERT_TRUE(!hasTexCoord ||
                                (c.texCoord >= 1 && c.texCoord <= obj.texCoordCount));
                    ASSERT_TRUE(!hasNormal ||
                                (c.normal >= 1 && size_t(c.normal) <= obj.normals.size()));
                }
            }
        }
        // A vertex without a triangle gets no normal in the demo and is reported at start-up.
        EXPECT_EQ(std::count(vertexUsed.begin() + 1, vertexUsed.end(), false), 0);
    }
    EXPECT_EQ(forms, (std::set<std::string>{"v", "v/vt", "v//vn", "v/vt/vn"}));
    EXPECT_EQ(faceSizes, (std::set<size_t>{3, 4, 5}));
}

TEST_F(ModelFilesTest, MaterialsHaveColoursExponentAndATextureNextToTheLibrary) {
    std::map<std::string, int> texturesNamed;
    std::set<std::string> texturesMade;
    for (const ModelTexture& texture : modelTextures())
        texturesMade.insert(texture.file);
    for (const std::string& model : models) {
        const auto materials = parseMtl(file(parseObj(file(model)).libraries.at(0)));
        EXPECT_GE(materials.size(), 2u);
        for (const auto& [name, material] : materials) {
            SCOPED_TRACE(model + " " + name);
            for (const char* colour : {"Ka", "Kd", "Ks"}) {
                ASSERT_EQ(material.numbers.count(colour), 1u) << colour;
                const std::vector<double>& rgb = material.numbers.at(colour);
                ASSERT_EQ(rgb.size(), 3u) << colour;
                for (double component : rgb)
                    EXPECT_TRUE(component >= 0.0 && component <= 1.0) << colour;
            }
            ASSERT_EQ(material.numbers.count("Ns"), 1u);
            ASSERT_EQ(material.numbers.at("Ns").size(), 1u);
            EXPECT_TRUE(material.numbers.at("Ns")[0] > 0.0 &&
                        material.numbers.at("Ns")[0] <= 1000.0);
            EXPECT_EQ(material.numbers.size(), 4u);
            EXPECT_EQ(texturesMade.count(material.texture), 1u) << material.texture;
            EXPECT_TRUE(std::filesystem::is_regular_file(made->file(material.texture)));
            ++texturesNamed[material.texture];
        }
    }
    EXPECT_EQ(texturesNamed.size(), texturesMade.size());
    EXPECT_TRUE(std::any_of(texturesNamed.begin(), texturesNamed.end(), [](const auto& named) {
        return named.second >= 2;
    })) << "no texture is shared by two materials";
}

// Closed: every edge of the group's fan triangles is used once in each direction. Outward: the
// enclosed volume is positive, and the normals the file gives lean the way the triangles face.
TEST_F(ModelFilesTest, EveryGroupIsAClosedSurfaceWoundCounterClockwiseFromOutside) {
    for (const std::string& model : models) {
        const ObjFile obj = parseObj(file(model));
        for (const ObjGroup& group : obj.groups) {
            SCOPED_TRACE(model + " " + group.name);
            std::map<std::pair<int, int>, int> edges;
            std::set<Point> groupPositions;
            std::set<int> groupVertices;
            double volume = 0.0;
            for (const ObjFace& face : group.faces)
                for (const auto& t : fanTriangles(face)) {
                    const Point& a = obj.positions[t[0].vertex - 1];
                    const Point& b = obj.positions[t[1].vertex - 1];
                    const Point& c = obj.positions[t[2].vertex - 1];
                    const Point facet = cross(minus(b, a), minus(c, a));
                    ASSERT_GT(std::sqrt(dot(facet, facet)), 1e-6) << "degenerate triangle";
                    volume += dot(a, cross(b, c)) / 6.0;
                    for (int k = 0; k < 3; ++k) {
                        ++edges[{t[k].vertex, t[(k + 1) % 3].vertex}];
                        groupVertices.insert(t[k].vertex);
                        groupPositions.insert(obj.positions[t[k].vertex - 1]);
                        if (t[k].normal != 0) {
                            EXPECT_GT(dot(facet, obj.normals[t[k].normal - 1]), 0.0);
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
        for (const Point& normal : obj.normals)
            EXPECT_NEAR(dot(normal, normal), 1.0, 1e-5);
    }
}

// The opening scene draws zarnek every frame, turned 90 degrees about x so that its +y side
// faces the viewer, smooth-shaded with normals averaged within a 90-degree crease.
TEST_F(ModelFilesTest, ZarnekIsAModestSmoothSolidCentredAndFacingUp) {
    const ObjFile obj = parseObj(file("zarnek.obj"));
    Point low = obj.positions[0], high = obj.positions[0];
    for (const Point& p : obj.positions)
        for (int axis = 0; axis < 3; ++axis) {
            low[axis] = std::min(low[axis], p[axis]);
            high[axis] = std::max(high[axis], p[axis]);
        }
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(low[axis] + high[axis], 0.0, 1e-3) << axis;
    EXPECT_LT(high[1], high[0]);
    EXPECT_LT(high[1], high[2]);

    std::map<std::pair<int, int>, Point> facetOfEdge;
    size_t triangles = 0;
    double sharpest = 1.0;
    for (const ObjGroup& group : obj.groups)
        for (const ObjFace& face : group.faces)
            for (const auto& t : fanTriangles(face)) {
                ++triangles;
                const Point& a = obj.positions[t[0].vertex - 1];
                Point facet = cross(minus(obj.positions[t[1].vertex - 1], a),
                                    minus(obj.positions[t[2].vertex - 1], a));
                const double length = std::sqrt(dot(facet, facet));
                facet = {facet[0] / length, facet[1] / length, facet[2] / length};
                for (int k = 0; k < 3; ++k) {
                    const auto reverse = facetOfEdge.find({t[(k + 1) % 3].vertex, t[k].vertex});
                    if (reverse != facetOfEdge.end())
                        sharpest = std::min(sharpest, dot(reverse->second, facet));
                    facetOfEdge[{t[k].vertex, t[(k + 1) % 3].vertex}] = facet;
                }
            }
    EXPECT_GE(triangles, 2000u);
    EXPECT_LE(triangles, 20000u);
    EXPECT_GT(sharpest, 0.5) << "neighbouring triangles meet at more than 60 degrees";
}

TEST_F(ModelFilesTest, TexturesDecodeToThePaintedPixelsAlikeForUsAndImageMagick) {
    std::set<std::pair<int, TgaEncoding>> kinds;
    bool unalignedRows = false;
    for (const ModelTexture& texture : modelTextures()) {
        SCOPED_TRACE(texture.file);
        const RgbaImage painted = texture.paint();
        const DecodedTga tga = decodeTga(file(texture.file));
        ASSERT_EQ(tga.error, "");
        EXPECT_EQ(tga.type, texture.encoding == TgaEncoding::Raw ? 2 : 10);
        EXPECT_EQ(tga.bits, texture.bitsPerPixel);
        EXPECT_EQ(tga.descriptor, texture.bitsPerPixel == 32 ? 8 : 0);  // alpha bits, bottom-left
        EXPECT_EQ(tga.width, painted.width);
        EXPECT_EQ(tga.height, painted.height);
        EXPECT_TRUE(painted.width >= 64 && painted.width <= 512 && painted.height >= 64 &&
                    painted.height <= 512);
        const std::vector<std::uint8_t> expected = storedPixels(painted, texture.bitsPerPixel);
        EXPECT_TRUE(tga.rgba == expected);

        const std::string peer = made->file("peer.rgba");
        shellOutput("convert '" + made->file(texture.file) + "' -auto-orient rgba:'" + peer + "'");
        const std::string read = readFile(peer);
        EXPECT_TRUE(std::vector<std::uint8_t>(read.begin(), read.end()) == expected)
            << "ImageMagick reads it otherwise";

        kinds.insert({texture.bitsPerPixel, texture.encoding});
        unalignedRows |= texture.bitsPerPixel == 24 && (painted.width * 3) % 4 != 0;
    }
    EXPECT_EQ(kinds.size(), 4u) << "each of 24 and 32 bits, raw and run-length";
    EXPECT_TRUE(unalignedRows) << "no 24-bit texture whose rows are not a multiple of 4 bytes";
}

// A picture one row high (or more), its pixels given as letters: equal letters, equal pixels.
static RgbaImage letterPicture(const std::vector<std::string>& rows) {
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
    for (const Case& c : cases)
        for (int bits : {24, 32}) {
            SCOPED_TRACE(c.rows[0].substr(0, 8) + " at " + std::to_string(bits));
            const RgbaImage picture = letterPicture(c.rows);
            const DecodedTga tga = decodeTga(encodeTga(picture, bits, TgaEncoding::RunLength));
            ASSERT_EQ(tga.error, "");
            EXPECT_EQ(tga.packetHeaders, c.headers);
            EXPECT_TRUE(tga.rgba == storedPixels(picture, bits));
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
