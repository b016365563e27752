// velkor-inspect, and through it how the readers treat broken model files: a message naming the
// file, the line and the problem, and exit status 1.
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

static const std::string inspect = std::string(VELKOR_BINARY_DIR) + "/velkor-inspect";

// A 3 x 2 uncompressed 24-bit TGA image.
static std::string smallTga() {
    std::string bytes("\0\0\2\0\0\0\0\0\0\0\0\0\3\0\2\0\30\0", 18);
    for (int i = 0; i < 6; ++i) bytes += std::string("\1\2\3", 3);
    return bytes;
}

TEST(Inspect, PrintsWhatTheReadersMadeOfAModel) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path / "models");
    folder.write("models/hull.tga", smallTga());
    folder.write("models/ship.mtl", "newmtl paint\nmap_Kd hull.tga\nnewmtl glass\n"
                                    "newmtl trim\nmap_Kd  hull.tga\n");
    folder.write("models/ship.obj", "mtllib ship.mtl\nv 0 0 0\nv 2 0 0\nv 0 2 0\nv 0 0 2\n"
                                    "vn 0 0 1\nvt 0 0\ng hull\nusemtl paint\nf 1 2 3 4\n");
    ProgramResult result =
        runProgram(inspect + " obj --prepare models/ship.obj", folder.path.string());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "vertices 4\nnormals 1\ntexcoords 1\ntriangles 2\ngroups 2\n"
                          "materials 4\ntextures 1\n"
                          "group \" hull\" triangles 2 material 1\n"
                          "group \"default\" triangles 0 material 0\n"
                          "material 0 \"default\"\nmaterial 1 \"paint\"\nmaterial 2 \"glass\"\n"
                          "material 3 \"trim\"\n"
                          "texture 0 \"models/hull.tga\" 3x2\n"
                          "facetnormals 2\nsmoothnormals 4\nscale 1\n");
}

TEST(Inspect, RefusesBrokenModelsNamingFileLineAndProblem) {
    struct Case {
        const char* text;
        const char* message;
    } cases[] = {
        {"v 0 0 0\nf 1 2 3\n", "line 2: vertex index 2 outside 1..1."},
        {"v 0 0 0\nf 1 0 1\n", "line 2: vertex index 0 outside 1..1."},
        {"v 0 0 0\nv 0 0 0\nv 0 0 0\nf -3 -2 -1\n",
         "line 4: relative vertex index -3 is not supported."},
        {"v 0 0 0\nvt 0 0\nf 1/2 1/1 1/1\n", "line 3: texture coordinate index 2 outside 1..1."},
        {"v 0 0 0\nvn 0 0 1\nf 1//1 1//1 1//5\n", "line 3: normal index 5 outside 1..1."},
        {"v 0 0 0\nf 1 1\n", "line 2: face with fewer than three corners."},
        {"v 0 0 0\n\nf\n", "line 3: face with fewer than three corners."},
        {"v 0 0 0\nf 1 1 1/1\n", "line 2: face corner \"1/1\" does not have the form of the "
                                 "face's first corner."},
        {"v 0 0 0\nvt 0 0\nvn 0 0 1\nf 1/1/1 1/1/1 1//1\n",
         "line 4: face corner \"1//1\" does not have the form of the face's first corner."},
        {"v 0 0 0\nf 1 1 1x\n", "line 2: face corner \"1x\" does not have the form of the "
                                "face's first corner."},
        {"v 0 0 0\nf 9 1 1/1\n", "line 2: face corner \"1/1\" does not have the form of the "
                                  "face's first corner."},
        {"v 0 0 0\nf 5\n1\n1\n", "line 4: vertex index 5 outside 1..1."},
        {"v 0 0 0\nf 1 1 1234567\n", "line 2: vertex index 1234567 outside 1..1."},
        {"v 0 0 0\nf 1 1 1234567", "line 2: vertex index 1234567 outside 1..1."},
        {"v 0 0 0\nf 1 1 12345678901234567890",
         "line 2: vertex index 1234567890123 outside 1..1."},
        {"v 0 0\n0\n", "line 1: \"v\" statement with fewer than 3 numbers."},
        {"v 1 2 3\nvt 0.5\n", "line 2: \"vt\" statement with fewer than 2 numbers."},
        {"vn 1 2 x\n", "line 1: \"vn\" statement with fewer than 3 numbers."},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.write("bad.obj", c.text);
        ProgramResult result = runProgram(inspect + " obj bad.obj", folder.path.string());
        EXPECT_EQ(result.status, 1) << c.text;
        EXPECT_EQ(result.out, "") << c.text;
        EXPECT_EQ(result.err, std::string("glmReadOBJ() failed: \"bad.obj\" ") + c.message + "\n")
            << c.text;
    }
}

TEST(Inspect, EndsOnUnknownVertexStatementsAndMissingFiles) {
    TempFolder folder;
    folder.write("vp.obj", "v 0 0 0\nvp 0.5\n");
    ProgramResult result = runProgram(inspect + " obj vp.obj", folder.path.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "glmFirstPass(): Unknown token \"vp\".\n");
    result = runProgram(inspect + " obj missing.obj", folder.path.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.err, "glmReadOBJ() failed: can't open data file \"missing.obj\".\n");
}

TEST(Inspect, PrintsAnImageAndWritesItsPixels) {
    TempFolder folder;
    folder.write("small.tga", smallTga());
    ProgramResult result =
        runProgram(inspect + " tga small.tga --raw pixels.raw", folder.path.string());
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "width 3 height 2 bpp 24 format 0x1907\n");
    std::string pixels;
    for (int i = 0; i < 6; ++i) pixels += std::string("\3\2\1", 3);
    EXPECT_EQ(readFile(folder.file("pixels.raw")), pixels);

    folder.write("bad.tga", "\1\2\3");
    result = runProgram(inspect + " tga bad.tga", folder.path.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "bad.tga: Could not read file header\n"
                          "velkor-inspect: can't read TGA file \"bad.tga\"\n");
}
