// Fuzzes the OBJ reader together with the material library reader. The input up to its first
// NUL byte is the model file "model.obj", the rest its library "model.mtl", written side by side.
// The model is read once on every text classification path this processor runs, and the
// readings must agree: the same refusal, or the same model to the last bit. A model that is read
// goes through the geometry operations that start-up runs. The readers end the program on a file
// they refuse; here that failure releases the model and unwinds instead, so that only crashes,
// leaks, undefined behaviour and paths that disagree count as findings.
#include "model/model.h"
#include "model/text_blocks.h"
#include "tests/fuzz/fuzz_files.h"
#include "tests/support/model_record.h"
#include "tests/support/refused_reading.h"

#include <SFML/Window/Context.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::vector<TextBlockPath> pathsToCompare() {
    std::vector<TextBlockPath> paths = {TextBlockPath::Scalar, TextBlockPath::Sse2};
    if (bestTextBlockPath() == TextBlockPath::Avx2) paths.push_back(TextBlockPath::Avx2);
    return paths;
}

// What reading `path` on one text path gave; the model read on the last path is kept in `kept`
// for the geometry operations.
std::string readOnPath(TextBlockPath textPath, const std::string& path, GlmModel** kept) {
    useTextBlockPath(textPath);
    try {
        GlmModel* model = glmReadOBJ(path.c_str());
        std::string record = modelRecord(model);
        glmDelete(*kept);
        *kept = model;
        return record;
    } catch (const ReadingRefused&) {
        return "refused";
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Textures that a library names are uploaded, which needs a current OpenGL context.
    static sf::Context context;
    glmReadFailureHook = releaseAndUnwind;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::vector<TextBlockPath> paths = pathsToCompare();
    const char* bytes = reinterpret_cast<const char*>(data);
    const char* split = static_cast<const char*>(std::memchr(bytes, 0, size));
    const size_t modelSize = split ? size_t(split - bytes) : size;
    const size_t librarySize = split ? size - modelSize - 1 : 0;
    writeFuzzFile("model.mtl", split ? split + 1 : bytes, librarySize);
    const std::string path = writeFuzzFile("model.obj", bytes, modelSize);
    GlmModel* model = nullptr;
    const std::string first = readOnPath(paths[0], path, &model);
    for (size_t i = 1; i < paths.size(); ++i) {
        if (readOnPath(paths[i], path, &model) == first) continue;
        static const char* const names[] = {"scalar", "SSE2", "AVX2"};
        std::fprintf(stderr, "the %s text path read the model otherwise than the scalar one\n",
                     names[static_cast<int>(paths[i])]);
        std::abort();
    }
    if (!model) return 0;
    try {
        glmScaleToUnit(model);
        glmTriangleNormals(model);
        glmVertexNormals(model, 90.0f);
    } catch (const ReadingRefused&) {
        return 0;
    }
    glmDelete(model);
    return 0;
}
