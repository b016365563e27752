// The OBJ reader gives the same models, messages and exit statuses whichever path classifies its
// text: on generated files, half of them damaged, every path is held to the scalar one.
#include "model/text_blocks.h"
#include "tests/support/obj_samples.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

TEST(ObjReaderPaths, ReadGeneratedFilesAsTheScalarPathDoes) {
    TempFolder folder;
    std::mt19937_64 random(2026);
    int refused = 0;
    for (int i = 0; i < 240; ++i) {
        const bool malformed = i % 2 == 1;
        folder.write("lib.mtl", randomMaterialLibrary(random));
        const std::string text = randomObjText(random, malformed);
        const std::string path = folder.write("m.obj", text);
        useTextBlockPath(TextBlockPath::Scalar);
        const std::string scalar = readingRecord(path);
        for (TextBlockPath path : {TextBlockPath::Sse2, bestTextBlockPath()}) {
            useTextBlockPath(path);
            ASSERT_EQ(readingRecord(folder.file("m.obj")), scalar) << "file:\n" << text;
        }
        if (!malformed) {
            ASSERT_EQ(scalar.rfind("status 0\n", 0), 0u) << scalar << text;
        }
        refused += scalar.rfind("status 1\n", 0) == 0;
    }
    useTextBlockPath(bestTextBlockPath());
    // The damaged half exercises the reader's refusals, not only its reading.
    EXPECT_GT(refused, 60);
}
