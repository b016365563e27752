// The MTL material library reader and the model's texture list. The library is scanned twice
// (count, then fill) by one statement walk, so the passes cannot disagree on the materials.
#include "texture/texture.h"

#include "model/shared_text_scanner.h"
#include "platform/printable_text.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// One pass over the library's text: counting the materials, then filling them.
struct MtlReader {
    GlmModel* model;                 // the model whose material table this is
    const char* end;                 // the end of the library's text
    const char* libraryPath;         // the library's path, for messages
    bool filling = false;            // false while counting
    uint32_t count = 1;              // materials met so far, "default" included
    GlmMaterial* current = nullptr;  // the material statements apply to, while filling

    MtlReader(GlmModel* model, const WholeFile& file, const char* libraryPath)
        : model(model), end(file.bytes + file.size), libraryPath(libraryPath) {}
};

}  // namespace

// The folder of the model's file, up to and including its last '/'; empty when it has none.
static std::string modelFolder(const GlmModel* model) {
    const char* slash = std::strrchr(model->path, '/');
    return slash ? std::string(model->path, size_t(slash - model->path + 1)) : std::string();
}

static void setInitialValues(GlmMaterial* material) {
    const GlmMaterial initial = {nullptr,
                                 {0.8f, 0.8f, 0.8f, 1.0f},
                                 {0.2f, 0.2f, 0.2f, 1.0f},
                                 {0.0f, 0.0f, 0.0f, 1.0f},
                                 65.0f,
                                 -1};
    *material = initial;
}

// Ka, Kd, Ks: up to three numbers into red, green and blue; reading stops at a non-number.
static const char* readColour(const MtlReader& reader, const char* p, float* colour) {
    for (int i = 0; i < 3; ++i) {
        float value;
        const char* next = scanFloat(skipSpace(p, reader.end), reader.end, &value);
        if (!next)
            break;
        if (colour)
            colour[i] = value;
        p = next;
    }
    return p;
}

// Ns: the exponent 0 to 1000 becomes OpenGL's 0 to 128; the current value is rescaled even
// when no number follows.
static const char* readShininess(const MtlReader& reader, const char* p) {
    float value;
    const char* next = scanFloat(skipSpace(p, reader.end), reader.end, &value);
    if (reader.filling) {
        GlmMaterial* material = reader.current;
        if (next)
            material->shininess = value;
        material->shininess = static_cast<float>(material->shininess / 1000.0);
        material->shininess = static_cast<float>(material->shininess * 128.0);
    }
    return next ? next : p;
}

// Keywords beginning with 'm': map_Kd names the current material's diffuse texture by the rest
// of its line, line end included, even when that holds only blanks: the texture list then gets
// an entry for the model's folder, which fails to load and is reported as such. Only a map_Kd
// that ends the file has no rest of line; it names nothing and is passed over with a warning.
static const char* readMap(MtlReader& reader, const char* keyword, const char* p) {
    bool diffuseMap = p - keyword >= 6 && std::memcmp(keyword, "map_Kd", 6) == 0;
    const bool endsFile = p == reader.end;
    char* text = copyRestOfLine(p, reader.end, &p);
    if (reader.filling && diffuseMap) {
        if (endsFile)
            std::printf("glmReadMTL() warning: map_Kd without a file name in \"%s\".\n",
                        printableText(reader.libraryPath).c_str());
        else
            reader.current->texture = glmLookupTexture(text, reader.model);
    }
    std::free(text);
    return p;
}

// newmtl: the next entry becomes the current material.
static const char* readNewMaterial(MtlReader& reader, const char* p) {
    char* text = copyRestOfLine(p, reader.end, &p);
    if (reader.filling) {
        reader.current = &reader.model->materials[reader.count];
        reader.current->name = nameFromLine(text);
    }
    ++reader.count;
    std::free(text);
    return p;
}

static void readMaterialStatements(MtlReader& reader, const WholeFile& file) {
    const char* end = reader.end;
    for (const char* p = skipSpace(file.bytes, end); p < end; p = skipSpace(p, end)) {
        const char* keywordEnd = skipToken(p, end);
        char second = keywordEnd - p >= 2 ? p[1] : '\0';
        GlmMaterial* material = reader.current;
        // Known by the first character and, for colours and the exponent, the second, on purpose,
        // as the OBJ reader knows its statements.
        switch (*p) {
        case 'K':
            if (second == 'a' || second == 'd' || second == 's') {
                float* colour = !reader.filling ? nullptr
                                : second == 'a' ? material->ambient
                                : second == 'd' ? material->diffuse
                                                : material->specular;
                p = readColour(reader, keywordEnd, colour);
            } else {
                p = skipLine(keywordEnd, end);
            }
            break;
        case 'N':
            p = second == 's' ? readShininess(reader, keywordEnd) : keywordEnd;
            break;
        case 'm':
            p = readMap(reader, p, keywordEnd);
            break;
        case 'n':
            p = readNewMaterial(reader, keywordEnd);
            break;
        default:
            p = skipLine(keywordEnd, end);
            break;
        }
    }
}

static void releaseMaterials(GlmModel* model) {
    for (uint32_t i = 0; i < model->materialCount; ++i)
        std::free(model->materials[i].name);
    std::free(model->materials);
}

void glmReadMTL(const char* name, GlmModel* model) {
    std::string path = modelFolder(model) + name;
    WholeFile file;
    if (!mapWholeFile(path.c_str(), &file)) {
        std::fprintf(stderr, "glmReadMTL() failed: can't open material file \"%s\".\n",
                     printableText(path).c_str());
        glmEndReading(model);
    }
    MtlReader reader(model, file, path.c_str());
    readMaterialStatements(reader, file);

    releaseMaterials(model);
    model->materialCount = reader.count;
    model->materials = static_cast<GlmMaterial*>(
        allocateOrFail(reader.count, sizeof(GlmMaterial), "glmReadMTL", model, path.c_str()));
    for (uint32_t i = 0; i < reader.count; ++i)
        setInitialValues(&model->materials[i]);
    model->materials[0].name = strdup("default");

    reader.filling = true;
    reader.count = 1;
    reader.current = &model->materials[0];
    readMaterialStatements(reader, file);
    releaseWholeFile(&file);
}

uint32_t glmFindMaterial(GlmModel* model, const char* name) {
    for (uint32_t i = 0; i < model->materialCount; ++i)
        if (std::strcmp(model->materials[i].name, name) == 0)
            return i;
    std::printf("glmFindMaterial():  can't find material \"%s\".\n", printableText(name).c_str());
    return 0;
}

char* glmTextureFilePath(const char* text, const GlmModel* model) {
    std::string path;
    if (std::strstr(text, ":\\")) {
        path = text;
    } else {
        while (*text == ' ')
            ++text;
        path = modelFolder(model) + text;
    }
    // The line end, "\n" or "\r\n", is cut by looking at the last two characters.
    size_t n = path.size();
    char* copy = strdup(path.c_str());
    if (n >= 1 && static_cast<signed char>(copy[n - 1]) < 32)
        copy[n - 1] = '\0';
    if (n >= 2 && static_cast<signed char>(copy[n - 2]) < 32)
        copy[n - 2] = '\0';
    return copy;
}

int32_t glmLookupTexture(const char* text, GlmModel* model) {
    const char* key = text;
    while (*key == ' ')
        ++key;
    for (uint32_t i = 0; i < model->textureCount; ++i)
        if (std::strcmp(model->textures[i].name, key) == 0)
            return static_cast<int32_t>(i);

    char* path = glmTextureFilePath(text, model);
    GlmTexture entry = {strdup(key), 0, 0.0f, 0.0f};
    entry.id = glmLoadTexture(path, &entry.width, &entry.height);
    std::free(path);
    GlmTexture* grown = static_cast<GlmTexture*>(allocateOrFail(
        size_t(model->textureCount) + 1, sizeof(GlmTexture), "glmReadOBJ", model, model->path));
    if (model->textureCount)
        std::memcpy(grown, model->textures, sizeof(GlmTexture) * model->textureCount);
    std::free(model->textures);
    model->textures = grown;
    model->textures[model->textureCount] = entry;
    return static_cast<int32_t>(model->textureCount++);
}
