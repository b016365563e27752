// Everything a reading of an OBJ file put into the model, as text.
#include "tests/support/model_record.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

static void appendFloats(std::string* record, const char* name, const float* values,
                         size_t count) {
    *record += name;
    char text[16];
    // Each float is written as the eight hex digits of its raw bits, so values that print alike,
    // such as 0 and -0, stay distinct. A null array writes only the name.
    for (size_t i = 0; values && i < count; ++i) {
        uint32_t bits;
        std::memcpy(&bits, &values[i], sizeof bits);
        std::snprintf(text, sizeof text, " %08x", bits);
        *record += text;
    }
    *record += "\n";
}

std::string modelRecord(const GlmModel* model) {
    // A model with no material library is recorded as "(none)".
    std::string record = "library " + std::string(model->materialLibraryName
                                                       ? model->materialLibraryName : "(none)");
    record += "\ncounts " + std::to_string(model->vertexCount) + " " +
              std::to_string(model->normalCount) + " " + std::to_string(model->texCoordCount) +
              " " + std::to_string(model->triangleCount) + " " +
              std::to_string(model->groupCount) + " " + std::to_string(model->materialCount) +
              "\n";
    // Each array is read for count + 1 entries, so it must hold that many. Four vertices write 15
    // floats.
    appendFloats(&record, "vertices", model->vertices, 3 * (size_t(model->vertexCount) + 1));
    appendFloats(&record, "normals", model->normals, 3 * (size_t(model->normalCount) + 1));
    appendFloats(&record, "texcoords", model->texCoords, 2 * (size_t(model->texCoordCount) + 1));
    // Each triangle writes its vertex, normal and texture indices exactly as stored, then its
    // facet normal index.
    for (uint32_t i = 0; i < model->triangleCount; ++i) {
        const GlmTriangle& t = model->triangles[i];
        char text[160];
        std::snprintf(text, sizeof text, "triangle %d %d %d / %d %d %d / %d %d %d / %d\n",
                      t.vertexIndex[0], t.vertexIndex[1], t.vertexIndex[2], t.normalIndex[0],
                      t.normalIndex[1], t.normalIndex[2], t.texCoordIndex[0],
                      t.texCoordIndex[1], t.texCoordIndex[2], t.facetNormalIndex);
        record += text;
    }
    // Groups are written by following their next links, so the record keeps the list's order along
    // with each group's material and triangle indices.
    for (const GlmGroup* group = model->groups; group; group = group->next) {
        record += "group \"" + std::string(group->name) + "\" material " +
                  std::to_string(group->material) + ":";
        for (uint32_t i = 0; i < group->triangleCount; ++i)
            record += " " + std::to_string(group->triangleIndices[i]);
        record += "\n";
    }
    // Only the names of materials are recorded, one per line in array order.
    for (uint32_t i = 0; i < model->materialCount; ++i)
        record += "material " + std::string(model->materials[i].name) + "\n";
    return record;
}
