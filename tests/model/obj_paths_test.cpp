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

// Faces whose corners have every shape, near the forms or in them, each followed by enough text
// that the fastest path reads their indices from masks; every path ends as the scalar one does.
TEST(ObjReaderPaths, ReadEveryShapeOfCornerAsTheScalarPathDoes) {
    const char* faces[] = {
        "f 1 2 3", "f 1/2 3/4 5/6", "f 1//2 3//4 5//6", "f 1/2/3 4/5/6 7/8/9",
        "f 1//1 2/22 3//3", "f 1/1/1 2/2 3/3/3", "f 1/2 3/4/5 6/7", "f 12 3/4 5",
        "f 1/1 2/2/ 3/3", "f 1//2 3//+4 5//6", "f 1/2/3 4/5/-6 7/8/9", "f +1 2 3",
        "f 12345678/1/1 2/2/2 3/3/3", "f 123456789/1/1 2/2/2 3/3/3", "f 1/12345678/1 2/2/2 3/3/3",
        "f 1/1/123456789 2/2/2 3/3/3", "f 12345678//12345678 1//1 2//2", "f 1/2/3x 4/5/6 7/8/9",
        "f 1/2/3/ 4/5/6 7/8/9", "f 1//2/3 4//5 6//7", "f 1/2//3 4/5/6 7/8/9", "f 1 2/3 4",
        "f 00000001 000000002 3", "f 1/2/3\t4/5/6\v7/8/9", "f 1/2/3\n4/5/6\n7/8/9",
        "f 1 2 3 4 5 6 7 8 9", "f 1/-2 3/4 5/6", "f 1//2a 3//4 5//6"};
    const std::string elements = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 5 5 5\nv 6 6 6\n"
                                 "v 7 7 7\nv 8 8 8\nv 9 9 9\nvt 0 0\nvt 1 0\nvt 1 1\n"
                                 "vn 0 0 1\nvn 0 1 0\nvn 1 0 0\n";
    const std::string padding = "\n# " + std::string(64, '-') + "\n";
    TempFolder folder;
    for (const char* face : faces) {
        const std::string path = folder.write("m.obj", elements + face + padding);
        useTextBlockPath(TextBlockPath::Scalar);
        const std::string scalar = readingRecord(path);
        for (TextBlockPath fast : {TextBlockPath::Sse2, bestTextBlockPath()}) {
            useTextBlockPath(fast);
            EXPECT_EQ(readingRecord(path), scalar) << face;
        }
    }
    useTextBlockPath(bestTextBlockPath());
}
