// velkor-inspect: reads a model or a TGA image exactly as the demo does and prints what it got,
// one fact per line, so that a demo maker can check a file before shipping it.
#include "model/model.h"
#include "platform/display.h"
#include "texture/texture.h"

#include <SFML/Window/Context.hpp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

static const char* const usage =
    "usage: velkor-inspect obj [--prepare] PATH\n"
    "       velkor-inspect tga [--raw OUT] PATH\n";

[[noreturn]] static void fail(const std::string& message) {
    std::fflush(stdout);
    std::fprintf(stderr, "velkor-inspect: %s\n", message.c_str());
    std::exit(1);
}

static void printModel(GlmModel* model) {
    std::printf("vertices %u\nnormals %u\ntexcoords %u\ntriangles %u\n", model->vertexCount,
                model->normalCount, model->texCoordCount, model->triangleCount);
    std::printf("groups %u\nmaterials %u\ntextures %u\n", model->groupCount,
                model->materialCount, model->textureCount);
    for (GlmGroup* group = model->groups; group; group = group->next)
        std::printf("group \"%s\" triangles %u material %u\n", group->name, group->triangleCount,
                    group->material);
    for (uint32_t i = 0; i < model->materialCount; ++i)
        std::printf("material %u \"%s\"\n", i, model->materials[i].name);
    for (uint32_t i = 0; i < model->textureCount; ++i) {
        const GlmTexture& texture = model->textures[i];
        char* path = glmTextureFilePath(texture.name, model);
        std::printf("texture %u \"%s\" %gx%g\n", i, path, texture.width, texture.height);
        std::free(path);
    }
}

static int inspectModel(const char* path, bool prepare) {
    // Textures are uploaded while the model is read, so a GL context must be current.
    if (!holdDisplayConnection())
        fail("can't open the display for the texture upload");
    sf::Context context;
    GlmModel* model = glmReadOBJ(path);
    printModel(model);
    if (prepare) {
        float factor = glmScaleToUnit(model);
        glmTriangleNormals(model);
        glmVertexNormals(model, 90.0f);
        std::printf("facetnormals %u\nsmoothnormals %u\nscale %.9g\n", model->facetNormalCount,
                    model->normalCount, factor);
    }
    return 0;
}

static int inspectImage(const char* path, const char* rawPath) {
    TgaImage image = {};
    if (!tgaReadImage(path, &image)) fail("can't read TGA file \"" + std::string(path) + "\"");
    std::printf("width %d height %d bpp %u format 0x%04x\n", image.width, image.height,
                image.bpp, static_cast<unsigned>(image.format));
    if (rawPath) {
        size_t size = size_t(image.width) * size_t(image.height) * (image.bpp / 8);
        FILE* out = std::fopen(rawPath, "wb");
        bool written = out && std::fwrite(image.data, 1, size, out) == size;
        if (out && std::fclose(out) != 0) written = false;
        if (!written) fail("can't write \"" + std::string(rawPath) + "\"");
    }
    std::free(image.data);
    return 0;
}

int main(int argc, char** argv) {
    if (argc < 3) fail(std::string("missing arguments\n") + usage);
    std::string kind = argv[1];
    const char* path = nullptr;
    const char* rawPath = nullptr;
    bool prepare = false;
    for (int i = 2; i < argc; ++i) {
        std::string argument = argv[i];
        if (kind == "obj" && argument == "--prepare")
            prepare = true;
        else if (kind == "tga" && argument == "--raw" && i + 1 < argc)
            rawPath = argv[++i];
        else if (!path && argument.rfind("--", 0) != 0)
            path = argv[i];
        else
            fail("unexpected argument \"" + argument + "\"\n" + usage);
    }
    if (!path) fail(std::string("missing PATH\n") + usage);
    if (kind == "obj") return inspectModel(path, prepare);
    if (kind == "tga") return inspectImage(path, rawPath);
    fail("unknown kind \"" + kind + "\"\n" + usage);
}
