// Fuzzes the TGA reader on the input written as a file.
#include "tests/fuzz/fuzz_files.h"
#include "texture/texture.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string path = writeFuzzFile("image.tga", data, size);
    TgaImage image = {};
    if (tgaReadImage(path.c_str(), &image)) std::free(image.data);
    return 0;
}
