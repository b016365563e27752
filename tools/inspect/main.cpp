// velkor-inspect: reads a model or a TGA image exactly as the demo does and prints what it got,
// one fact per line, so that a demo maker can check a file before shipping it.
#include "model/model.h"
#include "platform/option_table.h"
#include "platform/printable_text.h"
#include "texture/texture.h"
#include "tools/inspect/gl_context.h"

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

// The program's three command lines, each written once: the usage lines and --help read them.
struct InspectCommand {
    // The command line as usage and the help show it.
    const char* form;
    const char* description;
};

// Order is the order printed; the first entry gets the lead prefix in commandLines.
static const InspectCommand commands[] = {
    {"velkor-inspect obj [--prepare] PATH",
     "reads the OBJ model, its material library and its TGA textures, uploading the textures "
     "as start-up does, and prints the counts of vertices, normals, texture coordinates, "
     "triangles, groups, materials and textures, then each group, material and texture; with "
     "--prepare also the normals and the scale of the geometry operations start-up runs (scale "
     "to unit size, facet normals, vertex normals at 90 degrees). The upload needs no display: "
     "it runs in an off-screen Mesa context (EGL, surfaceless), or on the X display where there "
     "is no such context."},
    {"velkor-inspect tga [--raw OUT] PATH",
     "reads the TGA image and prints its width, height, bits per pixel and pixel format (RGB or "
     "RGBA); with --raw writes its pixels, as the reader returns them, to OUT."},
    {"velkor-inspect --help", "this text."},
};

// The command lines under a first line's `lead` and the others' `next`, of the same width.
static std::string commandLines(const char* lead, const char* next) {
    std::string lines;
    // For usage: "usage: velkor-inspect obj ..." then seven spaces before each later form, so the
    // forms line up under the first.
    for (const InspectCommand& command : commands)
        lines += (lines.empty() ? lead : next) + std::string(command.form) + "\n";
    return lines;
}

static std::string usage() {
    return commandLines("usage: ", "       ");
}

static std::string helpText() {
    std::string text =
        commandLines("Usage: ", "  or:  ") +
        "\n"
        "velkor-inspect: reads a model or a TGA image with the demo's own readers and\n"
        "prints what they made of it, one fact a line.\n"
        "\n";
    // Each command's form and description become one entry of the help text.
    for (const InspectCommand& command : commands)
        text += optionHelpEntry(command.form, nullptr, command.description);
    return text +
           "\n"
           "Names read from a file are printed with control bytes and invalid UTF-8 escaped\n"
           "(\\x1b).\n"
           "Exit status: 0 when the file was read; 1 when it could not be, with the reader's\n"
           "message (naming the file, and the line for a model) or this program's on\n"
           "standard error.\n";
}

[[noreturn]] static void fail(const std::string& message) {
    // Standard output is flushed first, so the facts already printed come before the message when
    // both streams go to one place.
    std::fflush(stdout);
    std::fprintf(stderr, "velkor-inspect: %s\n", message.c_str());
    // exit, not return: the texture upload's context is left current and never destroyed.
    std::exit(1);
}

static std::string quoted(const char* text) {
    // For names read from a file or given as a path: printableText escapes control bytes and
    // invalid UTF-8, as the help text says.
    return "\"" + printableText(text) + "\"";
}

// An argument as a message quotes it: printable, and cut when long.
static std::string quotedArgument(const std::string& text) {
    return "\"" + printableValue(text) + "\"";
}

static void printModel(GlmModel* model) {
    std::printf("vertices %u\nnormals %u\ntexcoords %u\ntriangles %u\n", model->vertexCount,
                model->normalCount, model->texCoordCount, model->triangleCount);
    std::printf("groups %u\nmaterials %u\ntextures %u\n", model->groupCount,
                model->materialCount, model->textureCount);
    // Groups are a linked list, printed in list order; materials and textures are arrays indexed
    // by the numbers printed.
    for (GlmGroup* group = model->groups; group; group = group->next)
        std::printf("group %s triangles %u material %u\n", quoted(group->name).c_str(),
                    group->triangleCount, group->material);
    for (uint32_t i = 0; i < model->materialCount; ++i)
        std::printf("material %u %s\n", i, quoted(model->materials[i].name).c_str());
    for (uint32_t i = 0; i < model->textureCount; ++i) {
        const GlmTexture& texture = model->textures[i];
        // The texture's file path is allocated for each texture and freed once printed.
        char* path = glmTextureFilePath(texture.name, model);
        std::printf("texture %u %s %gx%g\n", i, quoted(path).c_str(), texture.width,
                    texture.height);
        std::free(path);
    }
}

// The readers would report a folder as a file they cannot open or read.
static void refuseFolder(const char* path) {
    struct stat status;
    // Only a folder is refused here; when stat fails, the reader reports the missing or unreadable
    // file itself.
    if (stat(path, &status) == 0 && S_ISDIR(status.st_mode))
        fail(quoted(path) + " is a directory, not a file");
}

static int inspectModel(const char* path, bool prepare) {
    refuseFolder(path);
    // Textures are uploaded while the model is read, so a GL context must be current.
    const std::string noContext = makeTextureUploadContext();
    if (!noContext.empty())
        fail(noContext);
    GlmModel* model = glmReadOBJ(path);
    printModel(model);
    // The counts above are those as read; these steps run in start-up's order, and the normal
    // count is printed again after them.
    if (prepare) {
        float factor = glmScaleToUnit(model);
        glmTriangleNormals(model);
        glmVertexNormals(model, 90.0f);
        std::printf("facetnormals %u\nsmoothnormals %u\nscale %.9g\n", model->facetNormalCount,
                    model->normalCount, factor);
    }
    return 0;
}

static std::string formatName(GLenum format) {
    switch (format) {
    case GL_RGB: return "RGB";
    case GL_RGBA: return "RGBA";
    }
    char hex[16];
    // Formats other than RGB and RGBA print as at least four hex digits: 0x12 gives "0x0012".
    std::snprintf(hex, sizeof hex, "0x%04x", static_cast<unsigned>(format));
    return hex;
}

static int inspectImage(const char* path, const char* rawPath) {
    refuseFolder(path);
    TgaImage image = {};
    if (!tgaReadImage(path, &image)) fail("can't read TGA file " + quoted(path));
    std::printf("width %d height %d bpp %u format %s\n", image.width, image.height, image.bpp,
                formatName(image.format).c_str());
    if (rawPath) {
        // Bytes per pixel come from the bit depth: 640 by 480 at 24 bits gives 640 × 480 × 3 =
        // 921600 bytes.
        size_t size = size_t(image.width) * size_t(image.height) * (image.bpp / 8);
        FILE* out = std::fopen(rawPath, "wb");
        bool written = out && std::fwrite(image.data, 1, size, out) == size;
        // A write error can surface only when the buffered data is flushed at close, so fclose's
        // result counts too.
        if (out && std::fclose(out) != 0) written = false;
        if (!written) fail("can't write " + quoted(rawPath));
    }
    std::free(image.data);
    return 0;
}

int main(int argc, char** argv) {
    // Help only as the sole argument; "obj --help" is treated by the loop below as an unexpected
    // argument.
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(helpText().c_str(), stdout);
        return 0;
    }
    // Every command needs at least a kind and a path.
    if (argc < 3)
        fail(std::string("missing arguments\n") + usage());
    std::string kind = argv[1];
    const char* path = nullptr;
    const char* rawPath = nullptr;
    bool prepare = false;
    // Options are accepted only after the kind they belong to; the first argument not starting
    // with "--" is PATH, and any later one fails.
    for (int i = 2; i < argc; ++i) {
        std::string argument = argv[i];
        // --raw with no OUT after it, a second path or an option of the other kind falls to the
        // last branch and fails: "obj --raw x PATH" rejects --raw.
        if (kind == "obj" && argument == "--prepare")
            prepare = true;
        else if (kind == "tga" && argument == "--raw" && i + 1 < argc)
            rawPath = argv[++i];
        else if (!path && argument.rfind("--", 0) != 0)
            path = argv[i];
        else
            fail("unexpected argument " + quotedArgument(argument) + "\n" + usage());
    }
    if (!path)
        fail(std::string("missing PATH\n") + usage());
    // The kind is checked only after the arguments, so an unknown kind with an option fails on the
    // option first.
    if (kind == "obj") return inspectModel(path, prepare);
    if (kind == "tga") return inspectImage(path, rawPath);
    fail("unknown kind " + quotedArgument(kind) + "\n" + usage());
}
