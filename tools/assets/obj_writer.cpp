// Writes meshes as Wavefront OBJ text and materials as MTL text, with fixed number formatting.
#include "tools/assets/obj_writer.h"

#include <charconv>

std::string formatNumber(double value) {
    char text[64];
    const std::to_chars_result end =
        std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 6);
    std::string number(text, end.ptr);
    if (number == "-0.000000")
        number.erase(0, 1);
    return number;
}

// numbers("vt", {0.5, 1}) gives "vt 0.500000 1.000000\n".
static std::string numbers(const char* keyword, std::initializer_list<double> values) {
    std::string line = keyword;
    for (double value : values)
        line += " " + formatNumber(value);
    return line + "\n";
}

// Where a part's elements start in the file's 1-based numbering.
struct IndexBase {
    // OBJ indices count from 1 across the whole file, not per group.
    int vertex = 1, texCoord = 1, normal = 1;
};

// Adds the part's base to its 0-based index: vertex 2 with a base of 9 is written as "11". Indices
// that the form leaves out are never read.
static std::string corner(const FaceCorner& c, FaceForm form, const IndexBase& base) {
    const std::string v = std::to_string(c.vertex + base.vertex);
    switch (form) {
    case FaceForm::Positions:
        return v;
    case FaceForm::PositionsTexCoords:
        return v + "/" + std::to_string(c.texCoord + base.texCoord);
    case FaceForm::PositionsNormals:
        return v + "//" + std::to_string(c.normal + base.normal);
    case FaceForm::Full:
        return v + "/" + std::to_string(c.texCoord + base.texCoord) + "/" +
               std::to_string(c.normal + base.normal);
    }
    // Reached only by a value outside the four listed forms.
    return v;
}

// A part's elements are written before its faces, and its faces refer only to its own elements.
static std::string partText(const MeshPart& part, const IndexBase& base) {
    std::string text;
    for (const Vec3& p : part.positions)
        text += numbers("v", {p.x, p.y, p.z});
    for (const TexCoord& t : part.texCoords)
        text += numbers("vt", {t.u, t.v});
    for (const Vec3& n : part.normals)
        text += numbers("vn", {n.x, n.y, n.z});
    text += "g " + part.group + "\n";
    text += "usemtl " + part.material + "\n";
    for (const std::vector<FaceCorner>& face : part.faces) {
        text += "f";
        for (const FaceCorner& c : face)
            text += " " + corner(c, part.form, base);
        text += "\n";
    }
    return text;
}

std::string objText(const std::string& title, const std::string& library,
                    const std::vector<MeshPart>& parts) {
    std::string text = "# " + title + "\nmtllib " + library + "\n";
    IndexBase base;
    for (const MeshPart& part : parts) {
        text += "\n" + partText(part, base);
        // After a part with 8 positions, the next part's vertex 0 is written as 9, so the parts
        // keep separate index ranges in one file.
        base.vertex += static_cast<int>(part.positions.size());
        base.texCoord += static_cast<int>(part.texCoords.size());
        base.normal += static_cast<int>(part.normals.size());
    }
    return text;
}

// Each material gets exactly one exponent and one diffuse-map line. Materials are written in the
// vector's order.
std::string mtlText(const std::string& title, const std::vector<Material>& materials) {
    std::string text = "# " + title + "\n";
    for (const Material& m : materials) {
        text += "\nnewmtl " + m.name + "\n";
        text += numbers("Ka", {m.ambient.x, m.ambient.y, m.ambient.z});
        text += numbers("Kd", {m.diffuse.x, m.diffuse.y, m.diffuse.z});
        text += numbers("Ks", {m.specular.x, m.specular.y, m.specular.z});
        text += numbers("Ns", {m.shininess});
        text += "map_Kd " + m.texture + "\n";
    }
    return text;
}
