// The OBJ reader on small inline files: elements, faces in every form, groups, materials.
#include "model/model.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

class ObjReader : public ::testing::Test {
protected:
    // Writes `text` into the fixture's folder under `name` and reads the path that `folder.write`
    // returns, so the default name is the file that `folder.file("model.obj")` names in the first
    // test.
    GlmModel* read(const std::string& text, const std::string& name = "model.obj") {
        return glmReadOBJ(folder.write(name, text).c_str());
    }

    // The groups in list order, as "name:triangle,triangle".
    static std::vector<std::string> groupsOf(GlmModel* model) {
        std::vector<std::string> groups;
        // Walks the list through `next` from `model->groups`, so the strings come out in the
        // model's own list order, not in the order the groups appeared in the file.
        for (GlmGroup* group = model->groups; group; group = group->next) {
            std::string entry = std::string(group->name) + ":";
            for (uint32_t i = 0; i < group->triangleCount; ++i)
                entry += (i ? "," : "") + std::to_string(group->triangleIndices[i]);
            groups.push_back(entry);
        }
        return groups;
    }

    // Copies the three corner indices into a vector, so `EXPECT_EQ` can compare them with a braced
    // list and print both sides on failure.
    static std::vector<int> corners(const int32_t (&indices)[3]) {
        return {indices[0], indices[1], indices[2]};
    }

    // One folder per test: a library written at the start of a test is still there for every read
    // that test makes later.
    TempFolder folder;
};

// Five vertices (the unit square's corners and an apex at 0.5, 2), four texture coordinates and
// four normals, which the faces in the tests below refer to with 1-based indices.
static const char* const square =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0.5 2 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\nvn 0 0 1\nvn 0 0 -1\nvn 1 0 0\nvn 0 1 0\n";

TEST_F(ObjReader, CountsAndFillsElementsInFileOrder) {
    // The extra `vt` has a third value and the extra `v` a fourth; each still counts as one
    // element, and only the first two or three values land in the arrays.
    GlmModel* model = read(std::string(square) + "vt 0.25 0.75 9\nv 1e-3 -2.5 3 1\n");
    EXPECT_EQ(model->vertexCount, 6u);
    EXPECT_EQ(model->texCoordCount, 5u);
    EXPECT_EQ(model->normalCount, 4u);
    EXPECT_EQ(model->triangleCount, 0u);
    EXPECT_EQ(model->facetNormalCount, 0u);
    EXPECT_EQ(model->facetNormals, nullptr);
    // The arrays are indexed with 1-based element numbers, 3 floats per vertex: vertex 5, the
    // apex, has its y at 3 * 5 + 1 = 16, which holds 2.
    EXPECT_EQ(model->vertices[3 * 5 + 1], 2.0f);
    EXPECT_EQ(model->vertices[3 * 6 + 0], 1e-3f);
    EXPECT_EQ(model->vertices[3 * 6 + 1], -2.5f);
    EXPECT_EQ(model->vertices[3 * 6 + 2], 3.0f);
    EXPECT_EQ(model->texCoords[2 * 5 + 0], 0.25f);
    EXPECT_EQ(model->texCoords[2 * 5 + 1], 0.75f);
    // The second normal of `square` is `vn 0 0 -1`, so its z at 3 * 2 + 2 is -1.
    EXPECT_EQ(model->normals[3 * 2 + 2], -1.0f);
    EXPECT_EQ(model->materialCount, 0u);
    EXPECT_EQ(model->materials, nullptr);
    EXPECT_EQ(model->materialLibraryName, nullptr);
    // The model keeps the path it was read from as given, here the full path the fixture wrote.
    EXPECT_STREQ(model->path, folder.file("model.obj").c_str());
}

TEST_F(ObjReader, SplitsFacesIntoFansInEveryIndexForm) {
    struct Case {
        const char* face;
        // An empty expectation list leaves that index form unchecked; where a form is absent from
        // the face, its indices are expected to be 0.
        std::vector<std::vector<int>> vertices, texCoords, normals;
    } cases[] = {
        {"f 1 2 3 4", {{1, 2, 3}, {1, 3, 4}}, {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}},
        {"f 1 2 3 4 5", {{1, 2, 3}, {1, 3, 4}, {1, 4, 5}}, {}, {}},
        {"f 1/1/1 2/2/2 3/3/3 4/4/4",
         {{1, 2, 3}, {1, 3, 4}}, {{1, 2, 3}, {1, 3, 4}}, {{1, 2, 3}, {1, 3, 4}}},
        {"f 1/4 2/3 3/2", {{1, 2, 3}}, {{4, 3, 2}}, {{0, 0, 0}}},
        {"f 5//4 4//3 3//2 2//1", {{5, 4, 3}, {5, 3, 2}}, {{0, 0, 0}, {0, 0, 0}},
         {{4, 3, 2}, {4, 2, 1}}},
        {"f 1 2\n3 4\n# the comment ends the face\n", {{1, 2, 3}, {1, 3, 4}}, {}, {}},
    };
    // A face of n corners becomes n - 2 triangles fanned from its first corner: 1 2 3 4 5 gives
    // (1,2,3), (1,3,4), (1,4,5). The last case shows a face running on over the next line until
    // another statement, here a comment, begins.
    for (const Case& c : cases) {
        GlmModel* model = read(std::string(square) + c.face + "\n");
        ASSERT_EQ(model->triangleCount, c.vertices.size()) << c.face;
        for (size_t i = 0; i < c.vertices.size(); ++i) {
            const GlmTriangle& triangle = model->triangles[i];
            EXPECT_EQ(corners(triangle.vertexIndex), c.vertices[i]) << c.face;
            if (i < c.texCoords.size()) {
                EXPECT_EQ(corners(triangle.texCoordIndex), c.texCoords[i]) << c.face;
            }
            if (i < c.normals.size()) {
                EXPECT_EQ(corners(triangle.normalIndex), c.normals[i]) << c.face;
            }
            // Reading computes no facet normals, so every triangle's facet index stays -1.
            EXPECT_EQ(triangle.facetNormalIndex, -1);
        }
    }
}

TEST_F(ObjReader, ReadsNumbersThatRunToTheEndOfTheFile) {
    // The last face has no line end, so the reader must stop its last index at the end of the
    // file's bytes; the second read does the same for a coordinate.
    GlmModel* model = read("vt 0.5 0.25\nvn 0 0 1\nv 1 2 3\nv 4 5 6\n"
                           "v -1234567.125 0.0000001 76543.21\nf 1/1/1 2/1/1 3/1/1");
    EXPECT_EQ(model->vertices[3 * 3 + 0], -1234567.125f);
    EXPECT_EQ(model->vertices[3 * 3 + 1], 0.0000001f);
    EXPECT_EQ(model->vertices[3 * 3 + 2], 76543.21f);
    ASSERT_EQ(model->triangleCount, 1u);
    EXPECT_EQ(corners(model->triangles[0].vertexIndex), (std::vector<int>{1, 2, 3}));
    model = read("v 1 2 3\nv 4 5 6\nv 7 8 9.875");
    EXPECT_EQ(model->vertices[3 * 3 + 2], 9.875f);
}

TEST_F(ObjReader, KeepsNormalIndicesOfAFileWithoutNormals) {
    // Indices 7, 8 and 9 are kept as written although no normals exist; with no `vn` or `vt` lines
    // the normal and texture arrays stay null.
    GlmModel* model = read("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1//7 2//8 3//9\n");
    EXPECT_EQ(model->normalCount, 0u);
    EXPECT_EQ(model->normals, nullptr);
    EXPECT_EQ(model->texCoords, nullptr);
    EXPECT_EQ(corners(model->triangles[0].normalIndex), (std::vector<int>{7, 8, 9}));
}

TEST_F(ObjReader, ListsGroupsNewestFirstWithDefaultLast) {
    // Trace: the first face is triangle 0 in the default group; `g a` takes triangle 1; `g b`
    // takes the quad's two triangles 2 and 3; the second `g a` reuses group a for triangle 4, so
    // there are three groups, not four.
    GlmModel* model = read(std::string(square) +
                           "f 1 2 3\ng a\nf 1 2 3\ng b\nf 1 2 3 4\ng a\nf 2 3 4\n");
    EXPECT_EQ(groupsOf(model), (std::vector<std::string>{" b:2,3", " a:1,4", "default:0"}));
    EXPECT_EQ(model->groupCount, 3u);
    // Group names keep the space after the `g`, and lookup matches the whole name, so " a" is
    // found and "a" is not.
    EXPECT_EQ(glmLookupGroup(model, " a"), model->groups->next);
    EXPECT_EQ(glmLookupGroup(model, "a"), nullptr);
}

TEST_F(ObjReader, TakesGroupNamesFromTheRestOfTheLine) {
    struct Case {
        const char* text;
        const char* name;
    } cases[] = {{"g hull\nf 1 2 3\n", " hull"},
                 {"g default\nf 1 2 3\n", " default"},
                 {"g  two words\r\nf 1 2 3\n", "  two words"},
                 {"g\nf 1 2 3\n", ""},
                 {"f 1 2 3\ng tail", " tai"}};
    for (const Case& c : cases) {
        GlmModel* model = read(std::string(square) + c.text);
        ASSERT_EQ(model->groupCount, 2u) << c.text;
        EXPECT_STREQ(model->groups->name, c.name) << c.text;
        EXPECT_STREQ(model->groups->next->name, "default") << c.text;
    }
}

// A statement is known by its first character, and a 'v' statement by its second: the rest of
// the keyword is not looked at.
TEST_F(ObjReader, KnowsAStatementByItsFirstCharactersOnly) {
    // Three named materials but a count of 4 below: slot 0 is a material apart from the named
    // ones, so red, green and blue are 1, 2 and 3.
    folder.write("colours.mtl", "newmtl red\nnewmtl green\nnewmtl blue\n");
    struct Case {
        const char* text;
        uint32_t normals, texCoords, triangles, materials;
        const char* firstGroup;
        uint32_t firstGroupMaterial;
    } cases[] = {
        {"vnx 0.5 0.25 1\n", 5, 4, 0, 0, "default", 0},
        {"vn 0 0 1\nvnormal 0.5 0.25 1\n", 6, 4, 0, 0, "default", 0},
        {"vtx 0.5 0.25\n", 4, 5, 0, 0, "default", 0},
        {"face 1 2 3\n", 4, 4, 1, 0, "default", 0},
        {"f2 1 2 3 4\n", 4, 4, 2, 0, "default", 0},
        {"group hull\nf 1 2 3\n", 4, 4, 1, 0, " hull", 0},
        {"gx\nf 1 2 3\n", 4, 4, 1, 0, "", 0},
        {"mtl colours.mtl\nusemtl blue\n", 4, 4, 0, 4, "default", 3},
        {"maplib colours.mtl\nuse green\n", 4, 4, 0, 4, "default", 2},
        {"mtllib colours.mtl\nuXYZ red\n", 4, 4, 0, 4, "default", 1},
    };
    for (const Case& c : cases) {
        GlmModel* model = read(std::string(square) + c.text);
        EXPECT_EQ(model->normalCount, c.normals) << c.text;
        EXPECT_EQ(model->texCoordCount, c.texCoords) << c.text;
        EXPECT_EQ(model->triangleCount, c.triangles) << c.text;
        EXPECT_EQ(model->materialCount, c.materials) << c.text;
        EXPECT_STREQ(model->groups->name, c.firstGroup) << c.text;
        EXPECT_EQ(model->groups->material, c.firstGroupMaterial) << c.text;
    }
    // The values after a misspelled keyword are stored like any other: normal 5 is (0.5, 0.25, 1)
    // and texture coordinate 5 has 0.125 as its second value.
    GlmModel* model = read(std::string(square) + "vnx 0.5 0.25 1\nvtq 0.75 0.125\n");
    EXPECT_EQ(model->normals[3 * 5 + 0], 0.5f);
    EXPECT_EQ(model->normals[3 * 5 + 2], 1.0f);
    EXPECT_EQ(model->texCoords[2 * 5 + 1], 0.125f);
}

TEST_F(ObjReader, ReadsAnEmptyFileAsOneEmptyDefaultGroup) {
    // An empty file still gets a vertex array and one default group with no triangles.
    GlmModel* model = read("");
    EXPECT_EQ(model->vertexCount + model->normalCount + model->texCoordCount, 0u);
    EXPECT_EQ(model->triangleCount, 0u);
    EXPECT_NE(model->vertices, nullptr);
    EXPECT_EQ(groupsOf(model), (std::vector<std::string>{"default:"}));
}

TEST_F(ObjReader, SkipsStatementsItDoesNotKnowAndLongLines) {
    // The comment is 300 characters long and carries words that would be statements at the start
    // of a line; `s`, `o` and `l` lines are skipped, so only the last face counts.
    std::string longComment = "# " + std::string(300, 'x') + " vp f 1 2 3\n";
    GlmModel* model = read(std::string(square) + "s 1\no thing\nl 1 2\n" + longComment +
                           "g " + std::string(200, 'n') + "\nf 1 2 3\n");
    EXPECT_EQ(model->triangleCount, 1u);
    EXPECT_EQ(std::string(model->groups->name), " " + std::string(200, 'n'));
}

TEST_F(ObjReader, GivesEachGroupTheLastMaterialThatReachedIt) {
    folder.write("colours.mtl", "newmtl red\nKd 1 0 0\nnewmtl green\nnewmtl blue\n");
    // The message for the unknown material goes to standard output, so it is captured and compared
    // exactly.
    testing::internal::CaptureStdout();
    GlmModel* model = read(std::string(square) +
                           "usemtl green\nf 1 2 3\n"       // before the library: still found
                           "mtllib colours.mtl\n"
                           "g a\nusemtl red\nf 1 2 3\n"
                           "g b\nusemtl blue\nf 1 2 3\n"
                           "g a\nf 1 2 3\n"                // a takes blue, the current one
                           "g c\nusemtl missing\nf 1 2 3\n");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "glmFindMaterial():  can't find material \"missing\".\n");
    EXPECT_STREQ(model->materialLibraryName, "colours.mtl");
    ASSERT_EQ(model->materialCount, 4u);
    // A `usemtl` before the library still resolves, giving the default group green (2); group a,
    // revisited after blue was set, ends with blue (3); the missing material leaves group c with
    // 0.
    EXPECT_EQ(glmLookupGroup(model, "default")->material, 2u);
    EXPECT_EQ(glmLookupGroup(model, " a")->material, 3u);
    EXPECT_EQ(glmLookupGroup(model, " b")->material, 3u);
    EXPECT_EQ(glmLookupGroup(model, " c")->material, 0u);
}

TEST_F(ObjReader, ALaterMaterialLibraryReplacesTheTable) {
    folder.write("one.mtl", "newmtl a\nnewmtl b\n");
    folder.write("two.mtl", "newmtl c\n");
    // The second library replaces the first's table: slot 0 plus "c" gives two materials, and
    // `usemtl c` finds index 1.
    GlmModel* model = read(std::string(square) + "mtllib one.mtl\nmtllib two.mtl\n"
                                                 "usemtl c\nf 1 2 3\n");
    EXPECT_STREQ(model->materialLibraryName, "two.mtl");
    ASSERT_EQ(model->materialCount, 2u);
    EXPECT_STREQ(model->materials[1].name, "c");
    EXPECT_EQ(model->groups->material, 1u);
}

// Reads and prepares the file in a child process; returns its exit status, or -1 for a crash.
static int statusOfReading(const std::string& path) {
    // The reader and the later steps run in a forked child, so a crash shows up as a signal to the
    // parent instead of ending the test program.
    pid_t child = fork();
    if (child == 0) {
        // The child's output is thrown away, since the refusal messages of many prefixes would
        // otherwise flood the log.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        GlmModel* model = glmReadOBJ(path.c_str());
        glmScaleToUnit(model);
        glmTriangleNormals(model);
        glmVertexNormals(model, 90.0f);
        // `_exit` leaves the child without running the parent's exit handlers or flushing its
        // copied buffers a second time.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child killed by a signal has no exit status; that case becomes -1, which the callers
    // reject.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Every prefix of the file, from 0 bytes to all of it, must be read (status 0) or refused (status
// 1); at least one refusal is expected, as when the cut falls inside the library's name and leaves
// a name no file has.
TEST_F(ObjReader, ReadsOrRefusesEveryTruncationOfAFileButNeverCrashes) {
    folder.write("lib.mtl", "newmtl a\nKd 1 0.5 0\nNs 100\nnewmtl b c\n");
    const std::string text = std::string(square) +
                             "mtllib lib.mtl\ng hull\nusemtl c\nf 1/1/1 2/2/2 3/3/3 4/4/4\n"
                             "f 5//1 4//2\n3//3\ng deck\nusemtl a\nf 1 2 3 4 5\n# end\n";
    int refused = 0;
    for (size_t length = 0; length <= text.size(); ++length) {
        int status = statusOfReading(folder.write("cut.obj", text.substr(0, length)));
        ASSERT_TRUE(status == 0 || status == 1) << length << " bytes: status " << status;
        refused += status;
    }
    EXPECT_GT(refused, 0);
    const std::string library = "newmtl a\nKd 1 0.5 0\nNs 100\nnewmtl b c\nKa 1\nmap_Ks x\n";
    folder.write("cut.obj", text);
    // The whole OBJ against every prefix of its library: a library cut anywhere must never stop
    // the read.
    for (size_t length = 0; length <= library.size(); ++length) {
        folder.write("lib.mtl", library.substr(0, length));
        EXPECT_EQ(statusOfReading(folder.file("cut.obj")), 0) << length << " bytes of library";
    }
}

using ObjReaderDeathTest = ObjReader;

TEST_F(ObjReaderDeathTest, EndsTheProgramWhenTheFileCannotBeOpened) {
    // The threadsafe style runs each death test in a freshly started copy of the test program.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(glmReadOBJ("no/such.obj"), testing::ExitedWithCode(1),
                "^glmReadOBJ\\(\\) failed: can't open data file \"no/such.obj\".\n$");
    folder.write("m.obj", "mtllib none.mtl\n");
    EXPECT_EXIT(glmReadOBJ(folder.file("m.obj").c_str()), testing::ExitedWithCode(1),
                "^glmReadMTL\\(\\) failed: can't open material file \".*/none.mtl\".\n$");
}

// A request whose size does not fit stands for memory running out.
TEST_F(ObjReaderDeathTest, AllocationThatFailsNamesTheFileAndEndsWithStatusOne) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Half of SIZE_MAX times 4 bytes is more than `size_t` holds; the message names the file with
    // its control byte escaped, and with a null file name it leaves the name out.
    const size_t tooMany = SIZE_MAX / 2;
    EXPECT_EXIT(allocateOrFail(tooMany, 4, "glmReadOBJ", nullptr, "m\x1b.obj"),
                testing::ExitedWithCode(1),
                "^glmReadOBJ\\(\\) failed: \"m\\\\x1b.obj\": out of memory.\n$");
    EXPECT_EXIT(allocateOrFail(tooMany, 4, "glmVertexNormals", nullptr, nullptr),
                testing::ExitedWithCode(1), "^glmVertexNormals\\(\\) failed: out of memory.\n$");
}

// The process's address space capped just above the mapped file, so that the triangles' memory
// (40 bytes for each 8-byte face line) cannot be had: the reader says so instead of writing
// through a null pointer.
static void readWithAddressSpaceLeft(const std::string& path, size_t bytesLeft) {
    long pages = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    // The first field of `/proc/self/statm` is the process's size in pages; status 2 if it cannot
    // be read keeps such a run from passing as the expected status 1.
    if (!statm || std::fscanf(statm, "%ld", &pages) != 1) std::_Exit(2);
    std::fclose(statm);
    // Soft and hard limits are both set to the present address space plus `bytesLeft`.
    const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + bytesLeft;
    const rlimit cap = {limit, limit};
    if (setrlimit(RLIMIT_AS, &cap) != 0) std::_Exit(2);
    glmReadOBJ(path.c_str());
}

TEST_F(ObjReaderDeathTest, ModelTooLargeForMemoryNamesTheFileAndEndsWithStatusOne) {
#if defined(__SANITIZE_ADDRESS__)
    // Under AddressSanitizer the capped child could not even start the read.
    GTEST_SKIP() << "AddressSanitizer needs more address space than the cap leaves";
#endif
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // 2,000,000 faces of 8 bytes make about 16 MB of text, while their triangles need 40 bytes
    // each, 80 MB; the cap leaves the text's size plus 32 MiB, about 49.6 MB, which cannot hold
    // them.
    const size_t faces = 2000000;
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\n";
    text.reserve(text.size() + 8 * faces);
    for (size_t face = 0; face < faces; ++face) text += "f 1 2 3\n";
    const std::string path = folder.write("large.obj", text);
    EXPECT_EXIT(readWithAddressSpaceLeft(path, text.size() + (32 << 20)),
                testing::ExitedWithCode(1),
                "^glmReadOBJ\\(\\) failed: \".*/large.obj\": out of memory.\n$");
}
