// Writes meshes as Wavefront OBJ text and materials as MTL text, with fixed number formatting.
#pragma once

#include <string>
#include <vector>

struct TexCoord {
    double u, v;
};

struct Vec3 {
    double x, y, z;
};

// Which indices a face's corners carry: "v", "v/vt", "v//vn" or "v/vt/vn".
enum class FaceForm { Positions, PositionsTexCoords, PositionsNormals, Full };

// One corner of a face: 0-based indices into its part's arrays. Unused fields are ignored.
struct FaceCorner {
    int vertex, texCoord, normal;
};

// One group of a model: its own elements and its faces, counter-clockwise seen from outside.
struct MeshPart {
    std::string group;
    std::string material;
    FaceForm form;
    std::vector<Vec3> positions;
    std::vector<TexCoord> texCoords;
    std::vector<Vec3> normals;
    std::vector<std::vector<FaceCorner>> faces;
};

struct Material {
    std::string name;
    Vec3 ambient, diffuse, specular;
    double shininess;     // 0 to 1000
    std::string texture;  // diffuse map, a file name next to the library
};

// `value` with six decimals, independent of the locale; a negative zero is written as zero.
std::string formatNumber(double value);

// The OBJ text: a comment, the material library statement, then for each part its positions,
// texture coordinates and normals, its group and material statements and its faces, with the
// part's indices turned into the file's 1-based ones.
std::string objText(const std::string& title, const std::string& library,
                    const std::vector<MeshPart>& parts);

// The MTL text: a comment, then each material with its three colours, exponent and diffuse map.
std::string mtlText(const std::string& title, const std::vector<Material>& materials);
