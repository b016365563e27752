// The long check of the OBJ reader's text classification paths: thousands of generated files,
// half of them damaged, read on every path in a child process each, their complete records
// (models, messages, exit statuses) held to the scalar path's. Prints a summary row.
#include "model/text_blocks.h"
#include "tests/support/obj_samples.h"
#include "tests/support/temp_folder.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 4000;
    TempFolder folder;
    std::mt19937_64 random(20261213);
    int differ = 0, refused = 0;
    for (int i = 0; i < count; ++i) {
        folder.write("lib.mtl", randomMaterialLibrary(random));
        const std::string text = randomObjText(random, i % 2 == 1);
        const std::string path = folder.write("m.obj", text);
        useTextBlockPath(TextBlockPath::Scalar);
        const std::string scalar = readingRecord(path);
        refused += scalar.rfind("status 0\n", 0) != 0;
        for (TextBlockPath fast : {TextBlockPath::Sse2, bestTextBlockPath()}) {
            useTextBlockPath(fast);
            if (readingRecord(path) == scalar) continue;
            if (differ++ == 0) std::printf("first file read differently:\n%s\n", text.c_str());
        }
    }
    std::printf("%d generated files (%d refused): %d readings differ from the scalar path's\n",
                count, refused, differ);
    std::printf("row: | glmReadOBJ on %d generated files, half damaged, SSE2 and %s paths | "
                "scalar path, same files | %d differ | 0 | | 0 differ |\n",
                count, bestTextBlockPath() == TextBlockPath::Avx2 ? "AVX2" : "SSE2", differ);
    return differ == 0 ? 0 : 1;
}
