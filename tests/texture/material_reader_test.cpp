// The material library reader and the texture list, through models that name a library.
#include "model/model.h"
#include "texture/texture.h"
#include "tests/support/gl_window.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tga_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

// A one-row grey texture `width` pixels wide.
static std::string greyTga(int width) { return solidTga(width, 1, "\x7f\x7f\x7f"); }

// Each test gets a folder of its own, and the library and model are written into it.
class MaterialReader : public GlWindowTest {
protected:
    // Reads a model whose only statement names the library `text`.
    GlmModel* readLibrary(const std::string& text) {
        // The library is written first because reading the model reads the library it names.
        folder.write("lib.mtl", text);
        return glmReadOBJ(folder.write("model.obj", "mtllib lib.mtl\n").c_str());
    }

    // Copies all four components, so whole colours compare with one EXPECT_EQ and print on
    // failure.
    static std::vector<float> colour(const float* rgba) {
        return {rgba[0], rgba[1], rgba[2], rgba[3]};
    }

    TempFolder folder;
};

TEST_F(MaterialReader, FillsMaterialsFromTheirStatements) {
    // The Ka before the first newmtl applies to material 0. The trailing "x" statement is expected
    // to change nothing.
    GlmModel* model = readLibrary("# a comment\nKa 0.5 0.5 0.5\n"
                                  "newmtl red\nKd 1 0 0\nKs 0.25\nNs 1000\nd 0.5\nillum 2\n"
                                  "newmtl half\r\nNs 500\r\nNi 1.5\r\nKe 9 9 9\r\n"
                                  "newmtl plain\nKd 0.1 0.2\nx\n"
                                  "newmtl a b\nNs oops\n");
    // The five materials are the default one plus one for each of the four newmtl statements.
    ASSERT_EQ(model->materialCount, 5u);
    const GlmMaterial* m = model->materials;
    EXPECT_STREQ(m[0].name, "default");
    EXPECT_EQ(colour(m[0].ambient), (std::vector<float>{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(colour(m[0].diffuse), (std::vector<float>{0.8f, 0.8f, 0.8f, 1.0f}));
    // The default shininess of 65 is left unscaled when no Ns is read.
    EXPECT_EQ(m[0].shininess, 65.0f);
    EXPECT_EQ(m[0].texture, -1);
    EXPECT_STREQ(m[1].name, "red");
    EXPECT_EQ(colour(m[1].diffuse), (std::vector<float>{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(colour(m[1].specular), (std::vector<float>{0.25f, 0.0f, 0.0f, 1.0f}));
    // Ns is expected to be scaled by 128/1000, so 1000 gives 128.
    EXPECT_EQ(m[1].shininess, 128.0f);
    EXPECT_STREQ(m[2].name, "half");
    // 500 × 128 / 1000 = 64.
    EXPECT_EQ(m[2].shininess, 64.0f);
    // With only two numbers, blue keeps its default of 0.8.
    EXPECT_EQ(colour(m[3].diffuse), (std::vector<float>{0.1f, 0.2f, 0.8f, 1.0f}));
    // For "newmtl a b", the name is expected to be "b".
    EXPECT_STREQ(m[4].name, "b");
    // "oops" cannot be read, so the default 65 is scaled as Ns is: 65/1000 in float, then × 128.
    EXPECT_EQ(m[4].shininess, float(float(65.0f / 1000.0) * 128.0));
    EXPECT_EQ(model->textureCount, 0u);
}

TEST_F(MaterialReader, CountsMaterialsAsItFillsThemWhenStatementsShareALine) {
    // Every newmtl is expected to add a material even when it follows other statements on the same
    // line, giving the default plus a, b and c.
    GlmModel* model = readLibrary("newmtl a\nNs 10 newmtl b\nKd 1 1 1 newmtl c");
    ASSERT_EQ(model->materialCount, 4u);
    EXPECT_STREQ(model->materials[2].name, "b");
    EXPECT_STREQ(model->materials[3].name, "c");
    // The material found by glmFindMaterial is expected at index 3.
    EXPECT_EQ(glmFindMaterial(model, "c"), 3u);
}

TEST_F(MaterialReader, SharesOneTextureEntryPerFileName) {
    folder.write("hull.tga", greyTga(4));
    folder.write("deck.tga", greyTga(2));
    // Captures standard error only to keep texture-loading messages out of the test output.
    testing::internal::CaptureStderr();
    GlmModel* model = readLibrary("newmtl a\nmap_Kd hull.tga\nnewmtl b\nmap_Kd    hull.tga\n"
                                  "newmtl c\nmap_Kd hull.tga \nnewmtl d\nmap_Ka deck.tga\n"
                                  "map_Kd deck.tga\nmap_Kd hull.tga\n");
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(model->textureCount, 3u);
    // A texture name is the rest of the line, line end included. Extra spaces before the name are
    // expected to make no new entry, but a trailing space does.
    EXPECT_STREQ(model->textures[0].name, "hull.tga\n");
    EXPECT_STREQ(model->textures[1].name, "hull.tga \n");
    EXPECT_STREQ(model->textures[2].name, "deck.tga\n");
    // The width is expected to come from the 4-pixel TGA file.
    EXPECT_EQ(model->textures[0].width, 4.0f);
    // Material c gets the entry with the trailing space. For d, its last map_Kd, hull.tga, is
    // expected to decide its texture.
    const int32_t expected[] = {-1, 0, 0, 1, 0};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(model->materials[i].texture, expected[i]) << i;
    // A nonzero id shows that the texture was loaded.
    EXPECT_NE(model->textures[0].id, 0u);
}

TEST_F(MaterialReader, FindsLibraryAndTexturesNextToTheModel) {
    std::filesystem::create_directory(folder.path / "models");
    folder.write("models/ship.mtl", "newmtl hull\nmap_Kd hull.tga\nnewmtl far\nmap_Kd C:\\x.tga\n");
    folder.write("models/hull.tga", greyTga(8));
    testing::internal::CaptureStderr();
    GlmModel* model = glmReadOBJ(folder.write("models/ship.obj", "mtllib ship.mtl\n").c_str());
    // The unloadable name is expected to print both messages and still keep its entry, so the
    // count stays 2.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "C:\\x.tga: Could not open texture file\n"
              "ERROR: Nu am putut incarca o textura C:\\x.tga!\n");
    ASSERT_EQ(model->textureCount, 2u);
    EXPECT_EQ(model->textures[0].width, 8.0f);
    // The path is the model's folder joined with the texture's name; it is released with free.
    char* path = glmTextureFilePath(model->textures[0].name, model);
    EXPECT_EQ(std::string(path), folder.file("models/hull.tga"));
    free(path);
}

// A map_Kd whose rest of line holds only blanks names the model's folder: the entry is made under
// that text, the folder fails to load as a texture and is reported, and the material points at
// the entry. A map_Kd that ends the file has no rest of line and names nothing.
TEST_F(MaterialReader, AMapOfBlanksNamesTheModelsFolder) {
    // The folder path ends in a slash because the blank map name is joined onto it.
    const std::string modelFolder = folder.path.string() + "/";
    const std::string failure = modelFolder + ": Could not read file header\n" +
                                "ERROR: Nu am putut incarca o textura " + modelFolder + "!\n";
    struct Case {
        const char* library;
        std::vector<std::string> names;  // the texture list's names
        std::vector<int32_t> textures;   // the texture of each material
        int failures;                    // loads reported as failed
    };
    // Spaces are expected to be skipped but a tab kept: "\t\n" and "\n" make two entries, while "
    // \n" and "\n" share one. A CR before the line end is expected to be dropped, and trailing
    // blanks at the end of the file give the name "".
    const Case cases[] = {
        {"newmtl a\nmap_Kd  \nnewmtl b\n", {"\n"}, {-1, 0, -1}, 1},
        {"newmtl a\r\nmap_Kd\r\nnewmtl b\r\n", {"\n"}, {-1, 0, -1}, 1},
        {"newmtl a\nmap_Kd \t\nnewmtl b\nmap_Kd\n", {"\t\n", "\n"}, {-1, 0, 1}, 2},
        {"newmtl a\nmap_Kd   \nnewmtl b\nmap_Kd\n", {"\n"}, {-1, 0, 0}, 1},
        {"newmtl a\nmap_Kd  ", {""}, {-1, 0}, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.library);
        testing::internal::CaptureStderr();
        GlmModel* model = readLibrary(test.library);
        std::string expectedErr;
        // One failure report is expected for each entry loaded, not for each material.
        for (int i = 0; i < test.failures; ++i) expectedErr += failure;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expectedErr);
        ASSERT_EQ(model->textureCount, test.names.size());
        for (size_t i = 0; i < test.names.size(); ++i)
            EXPECT_EQ(model->textures[i].name, test.names[i]) << i;
        ASSERT_EQ(model->materialCount, test.textures.size());
        for (size_t i = 0; i < test.textures.size(); ++i)
            EXPECT_EQ(model->materials[i].texture, test.textures[i]) << i;
    }
}

TEST_F(MaterialReader, IgnoresAMapThatEndsTheFile) {
    testing::internal::CaptureStdout();
    // The warning is expected on standard output, with no entry made and the material left with no
    // texture.
    GlmModel* model = readLibrary("newmtl a\nmap_Kd");
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "glmReadMTL() warning: map_Kd without a file name in \"" + folder.file("lib.mtl") +
                  "\".\n");
    EXPECT_EQ(model->textureCount, 0u);
    EXPECT_EQ(model->materials[1].texture, -1);
}

TEST_F(MaterialReader, FindsTheFirstMaterialOfAName) {
    // Names are expected to match exactly and case-sensitively, with the first of two equal names
    // found.
    GlmModel* model = readLibrary("newmtl twin\nnewmtl twin\nnewmtl Twin\n");
    EXPECT_EQ(glmFindMaterial(model, "twin"), 1u);
    EXPECT_EQ(glmFindMaterial(model, "Twin"), 3u);
    EXPECT_EQ(glmFindMaterial(model, "default"), 0u);
    testing::internal::CaptureStdout();
    // An unknown name is expected to return 0, the default material, and print a message.
    EXPECT_EQ(glmFindMaterial(model, "TWIN"), 0u);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "glmFindMaterial():  can't find material \"TWIN\".\n");
}

TEST_F(MaterialReader, ASecondLibraryKeepsTheTextureList) {
    folder.write("hull.tga", greyTga(4));
    folder.write("one.mtl", "newmtl a\nmap_Kd hull.tga\n");
    folder.write("two.mtl", "newmtl b\nnewmtl c\nmap_Kd hull.tga\n");
    // The second library's materials are expected to follow the first's, and its map_Kd reuses
    // entry 0 instead of making a new one.
    GlmModel* model =
        glmReadOBJ(folder.write("model.obj", "mtllib one.mtl\nmtllib two.mtl\n").c_str());
    ASSERT_EQ(model->materialCount, 3u);
    EXPECT_STREQ(model->materials[2].name, "c");
    EXPECT_EQ(model->textureCount, 1u);
    EXPECT_EQ(model->materials[2].texture, 0);
}
