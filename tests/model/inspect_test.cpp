// velkor-inspect, and through it how the readers treat broken model files: a message naming the
// file, the line and the problem, and exit status 1.
#include "tests/support/run_program.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tga_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

// The build passes VELKOR_BINARY_DIR, so the tests run the freshly built binary and not one found
// on PATH.
static const std::string inspect = std::string(VELKOR_BINARY_DIR) + "/velkor-inspect";

// A 3 x 2 uncompressed 24-bit TGA image.
static std::string smallTga() { return solidTga(3, 2, "\1\2\3"); }

TEST(Inspect, PrintsWhatTheReadersMadeOfAModel) {
    TempFolder folder;
    // The model lives in a subfolder while the program runs from the folder above, so texture
    // names must be resolved against the model's own folder; the expected output shows
    // "models/hull.tga".
    std::filesystem::create_directory(folder.path / "models");
    folder.write("models/hull.tga", smallTga());
    // Two materials name the same image (trim with two spaces before it), yet "textures 1" shows
    // the file is loaded only once.
    folder.write("models/ship.mtl", "newmtl paint\nmap_Kd hull.tga\nnewmtl glass\n"
                                    "newmtl trim\nmap_Kd  hull.tga\n");
    folder.write("models/ship.obj", "mtllib ship.mtl\nv 0 0 0\nv 2 0 0\nv 0 2 0\nv 0 0 2\n"
                                    "vn 0 0 1\nvt 0 0\ng hull\nusemtl paint\nf 1 2 3 4\n");
    // --prepare adds the last three lines. Vertices span 0..2, so |0| + |2| = 2 and the scale is
    // 2/2 = 1. The quad gives two facet normals, and its four vertices give four smooth normals.
    ProgramResult result =
        runProgram(inspect + " obj --prepare models/ship.obj", folder.path.string());
    EXPECT_EQ(result.status, 0) << result.err;
    // The group name keeps the space that follows "g", and the empty "default" group is listed
    // after the named one.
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
        {"v inf 1 1\nv 0 1 0\nv 0 0 1\nf 1 2 3\n", "line 1: vertex coordinate inf is not a "
                                                    "finite number."},
        // A vertex that no face uses still counts: it would set the model's size.
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nv 1e39 0 0\n",
         "line 5: vertex coordinate 1e39 is not a finite number."},
        {"v 0 0 0\r\nv 1 2 -1e40\r\n", "line 2: vertex coordinate -1e40 is not a finite number."},
        {"v 0 0 0\nv 1 NaN 0\n", "line 2: vertex coordinate NaN is not a finite number."},
        {"v 0 0 0\nvn 0 0 -inf\n", "line 2: normal coordinate -inf is not a finite number."},
        {"v 0 0 0\nvt 0.5 1e99\n", "line 2: texture coordinate 1e99 is not a finite number."},
    };
    // A fresh folder per case, so no file from one case remains for the next.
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
    // A "vp" statement is refused by the first pass with a message on stdout, not stderr, and
    // status 1.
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
    EXPECT_EQ(result.out, "width 3 height 2 bpp 24 format RGB\n");
    std::string pixels;
    // Six pixels, each with its three bytes in the reverse order of those given to solidTga.
    for (int i = 0; i < 6; ++i) pixels += std::string("\3\2\1", 3);
    EXPECT_EQ(readFile(folder.file("pixels.raw")), pixels);

    // Three bytes are too short for the header. The reader's message and then the program's own
    // line both go to stderr.
    folder.write("bad.tga", "\1\2\3");
    result = runProgram(inspect + " tga bad.tga", folder.path.string());
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "bad.tga: Could not read file header\n"
                          "velkor-inspect: can't read TGA file \"bad.tga\"\n");
}

TEST(Inspect, NamesThePixelFormatOfEachDepth) {
    TempFolder folder;
    // The length is given explicitly because the bytes contain zeros, which would end a C string
    // early.
    std::string rgba("\0\0\2\0\0\0\0\0\0\0\0\0\1\0\1\0\40\0\1\2\3\4", 22);
    folder.write("rgba.tga", rgba);
    ProgramResult result = runProgram(inspect + " tga rgba.tga", folder.path.string());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.out, "width 1 height 1 bpp 32 format RGBA\n");
}

TEST(Inspect, HelpIsPrintedWithStatusZero) {
    for (const char* option : {"--help", "-h"}) {
        ProgramResult result = runProgram(inspect + " " + option, ".");
        EXPECT_EQ(result.status, 0) << option;
        EXPECT_EQ(result.err, "") << option;
        EXPECT_NE(result.out.find("velkor-inspect obj [--prepare] PATH"), std::string::npos);
        EXPECT_NE(result.out.find("Exit status"), std::string::npos);
        // Each newline-ended line of the help is held to 80 bytes.
        for (std::size_t start = 0, end; start < result.out.size(); start = end + 1) {
            end = result.out.find('\n', start);
            EXPECT_LE(end - start, 80u) << result.out.substr(start, end - start);
        }
    }
}

TEST(Inspect, SaysSoWhenGivenADirectoryForAFile) {
    TempFolder folder;
    std::filesystem::create_directory(folder.path / "models");
    // Both kinds refuse a directory with the same message before trying to read it.
    for (const char* kind : {"obj", "tga"}) {
        ProgramResult result =
            runProgram(inspect + " " + kind + " models", folder.path.string());
        EXPECT_EQ(result.status, 1) << kind;
        EXPECT_EQ(result.out, "") << kind;
        EXPECT_EQ(result.err, "velkor-inspect: \"models\" is a directory, not a file\n") << kind;
    }
}

// The texture upload runs in an off-screen context, so no display is needed.
TEST(Inspect, ReadsAModelWithItsTexturesWithoutADisplay) {
    TempFolder folder;
    folder.write("hull.tga", smallTga());
    folder.write("ship.mtl", "newmtl paint\nmap_Kd hull.tga\n");
    folder.write("ship.obj", "mtllib ship.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl paint\nf 1 2 3\n");
    // env -u removes both display variables, so a run that still uploads its texture shows that no
    // window system was used.
    ProgramResult result = runProgram("env -u DISPLAY -u WAYLAND_DISPLAY " + inspect +
                                          " obj ship.obj",
                                      folder.path.string());
    EXPECT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    EXPECT_NE(result.out.find("texture 0 \"hull.tga\" 3x2\n"), std::string::npos) << result.out;
}

// Names that come from a file reach the terminal escaped, in the readers' messages and in what
// velkor-inspect prints; the text around them stays as it is.
TEST(Inspect, EscapesControlBytesInEveryKindOfNameItQuotes) {
    struct Case {
        const char* obj;   // the model, or null to read the one of the previous case
        const char* mtl;   // its material library, "m.mtl"
        const char* out;   // expected in standard output
        const char* err;   // expected in standard error
    };
    // Quoted names are shown with each control byte as \x and two lowercase hex digits, and byte
    // 0x9b is escaped the same way. The surrounding message text is left as it is. A texture that
    // fails to load is still listed, with size 0x0.
    const Case cases[] = {
        {"v 0 0 0\nv\x1b[2J 1\n", "", "glmFirstPass(): Unknown token \"v\\x1b[2J\".\n", ""},
        {"v 0 0 0\nf 1 1 1/\x9b\n", "", "",
         "glmReadOBJ() failed: \"m.obj\" line 2: face corner \"1/\\x9b\" does not have the form "
         "of the face's first corner.\n"},
        {"mtllib \x1b]0;title\x07.mtl\n", "", "",
         "glmReadMTL() failed: can't open material file \"\\x1b]0;title\\x07.mtl\".\n"},
        {"mtllib m.mtl\nusemtl b\x1b[5m\nv 0 0 0\n", "newmtl a\n",
         "glmFindMaterial():  can't find material \"b\\x1b[5m\".\n", ""},
        {"mtllib m.mtl\ng g\x1b[31m\nusemtl a\x1b[32m\nv 0 0 0\n", "newmtl a\x1b[32m\n",
         "group \" g\\x1b[31m\" triangles 0 material 1\n"
         "group \"default\" triangles 0 material 0\n"
         "material 0 \"default\"\nmaterial 1 \"a\\x1b[32m\"\n", ""},
        {"mtllib m.mtl\nv 0 0 0\n", "newmtl a\nmap_Kd t\x1b[1m.tga\n",
         "texture 0 \"t\\x1b[1m.tga\" 0x0\n",
         "t\\x1b[1m.tga: Could not open texture file\n"
         "ERROR: Nu am putut incarca o textura t\\x1b[1m.tga!\n"},
    };
    for (const Case& c : cases) {
        TempFolder folder;
        folder.write("m.obj", c.obj);
        folder.write("m.mtl", c.mtl);
        ProgramResult result =
            runProgram("env -u DISPLAY " + inspect + " obj m.obj", folder.path.string());
        // Matching substrings rather than whole output lets one case check a single message among
        // others. The two checks that follow require that no raw escape byte reaches either
        // stream.
        EXPECT_NE(result.out.find(c.out), std::string::npos) << c.obj << "\n" << result.out;
        EXPECT_NE(result.err.find(c.err), std::string::npos) << c.obj << "\n" << result.err;
        EXPECT_EQ(result.out.find('\x1b'), std::string::npos) << c.obj;
        EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << c.obj;
    }
    // The model's file name itself holds an escape byte. printf in the shell puts that raw byte
    // into the argument, and the message must escape it too.
    TempFolder folder;
    folder.write("\x1b[7m.obj", "v 0 0 0\nf 1 1 2\n");
    ProgramResult result =
        runProgram(inspect + " obj \"$(printf '\\033[7m.obj')\"", folder.path.string());
    EXPECT_EQ(result.err, "glmReadOBJ() failed: \"\\x1b[7m.obj\" line 2: vertex index 2 outside "
                          "1..1.\n");
}

// Its own arguments are quoted escaped too, and a long one cut after 60 bytes with "...".
TEST(Inspect, QuotesItsArgumentsEscapedAndALongOneCut) {
    TempFolder folder;
    // 100000 bytes is far over the cut, and the message keeps only the first 60 followed by "...".
    const std::string longKind(100000, 'k');
    const std::pair<std::string, std::string> cases[] = {
        {"obj --\x1b[2J m.obj", "velkor-inspect: unexpected argument \"--\\x1b[2J\"\n"},
        {longKind + " m.obj",
         "velkor-inspect: unknown kind \"" + longKind.substr(0, 60) + "...\"\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const ProgramResult result =
            runProgram("env -u DISPLAY " + inspect + " " + arguments, folder.path.string());
        EXPECT_EQ(result.status, 1);
        // Only as much of stderr as the expected message is compared, so text after it is not
        // checked.
        EXPECT_EQ(result.err.substr(0, message.size()), message) << result.err.substr(0, 200);
    }
}
