// Fuzzes the OBJ reader together with the material library reader. The input up to its first
// NUL byte is the model file "model.obj", the rest its library "model.mtl", written side by side.
// A model that is read goes through the geometry operations that start-up runs. The readers end
// the program on a file they refuse; here that failure releases the model and unwinds instead, so
// that only crashes, leaks and undefined behaviour count as findings.
#include "model/model.h"
#include "tests/fuzz/fuzz_files.h"

#include <SFML/Window/Context.hpp>

#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

struct ReadingRefused {};

void releaseAndUnwind(GlmModel* model) {
    glmDelete(model);
    throw ReadingRefused{};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Textures that a library names are uploaded, which needs a current OpenGL context.
    static sf::Context context;
    glmReadFailureHook = releaseAndUnwind;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    const char* split = static_cast<const char*>(std::memchr(bytes, 0, size));
    const size_t modelSize = split ? size_t(split - bytes) : size;
    const size_t librarySize = split ? size - modelSize - 1 : 0;
    writeFuzzFile("model.mtl", split ? split + 1 : bytes, librarySize);
    const std::string path = writeFuzzFile("model.obj", bytes, modelSize);
    try {
        GlmModel* model = glmReadOBJ(path.c_str());
        glmScaleToUnit(model);
        glmTriangleNormals(model);
        glmVertexNormals(model, 90.0f);
        glmDelete(model);
    } catch (const ReadingRefused&) {
    }
    return 0;
}
