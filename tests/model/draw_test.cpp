// glmDraw, checked through a recorder that stands in for the GL calls it makes.
#include "model/model.h"
#include "texture/texture.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

static std::vector<std::string> calls;

static void record(const std::string& call) { calls.push_back(call); }

// Joins `count` floats with single spaces using the stream's default formatting, so 1.0f prints as
// "1" and 0.8f as "0.8"; that is why the expected lines read like "normal 0 0 1".
static std::string numbers(const float* values, int count) {
    std::ostringstream text;
    for (int i = 0; i < count; ++i) text << (i ? " " : "") << values[i];
    return text.str();
}

extern "C" {
void __wrap_glBegin(GLenum mode) { record("begin " + std::to_string(mode)); }
void __wrap_glEnd() { record("end"); }
void __wrap_glNormal3fv(const GLfloat* v) { record("normal " + numbers(v, 3)); }
void __wrap_glTexCoord2fv(const GLfloat* v) { record("texcoord " + numbers(v, 2)); }
void __wrap_glVertex3fv(const GLfloat* v) { record("vertex " + numbers(v, 3)); }
void __wrap_glColor3fv(const GLfloat* v) { record("color " + numbers(v, 3)); }
// The vector form always records four values, which are the colour's components with alpha last,
// as in "1 0 0 1".
void __wrap_glMaterialfv(GLenum face, GLenum name, const GLfloat* v) {
    record("material " + std::to_string(face) + " " + std::to_string(name) + " " +
           numbers(v, 4));
}
// The scalar form records its single value, so shininess shows as one number, such as "64".
void __wrap_glMaterialf(GLenum face, GLenum name, GLfloat v) {
    record("material " + std::to_string(face) + " " + std::to_string(name) + " " +
           numbers(&v, 1));
}
void __wrap_glBindTexture(GLenum target, GLuint id) {
    record("bind " + std::to_string(target) + " " + std::to_string(id));
}
void __wrap_glEnable(GLenum cap) { record("enable " + std::to_string(cap)); }
void __wrap_glDisable(GLenum cap) { record("disable " + std::to_string(cap)); }
void __wrap_glTexEnvf(GLenum target, GLenum name, GLfloat v) {
    record("texenv " + std::to_string(target) + " " + std::to_string(name) + " " +
           numbers(&v, 1));
}
}

// Built from the GL header's constants, so the expectations match whatever numbers that header
// defines.
static const std::string begin = "begin " + std::to_string(GL_TRIANGLES);
static const std::string enableTexture = "enable " + std::to_string(GL_TEXTURE_2D);
static const std::string enableColor = "enable " + std::to_string(GL_COLOR_MATERIAL);
static const std::string disableColor = "disable " + std::to_string(GL_COLOR_MATERIAL);
// Expected once, after both enables and before the first bind, when texture mode is on.
static const std::string modulate = "texenv " + std::to_string(GL_TEXTURE_ENV) + " " +
                                    std::to_string(GL_TEXTURE_ENV_MODE) + " 8448";

static std::string bind(GLuint id) {
    return "bind " + std::to_string(GL_TEXTURE_2D) + " " + std::to_string(id);
}

class Draw : public ::testing::Test {
protected:
    // Draws and returns the warnings printed; the calls are in `calls`.
    std::string draw(GlmModel* model, GLuint mode) {
        // Clearing here rather than in each test keeps a second draw in one test from seeing the
        // first draw's calls.
        calls.clear();
        // glmDraw prints its warnings to standard output, so capturing stdout around the call
        // yields exactly the warnings of this draw.
        testing::internal::CaptureStdout();
        glmDraw(model, mode);
        return testing::internal::GetCapturedStdout();
    }

    // Two groups: "a" with one triangle, then the empty "default".
    GlmModel* plainModel() {
        // The empty group still gets its own begin and end pair, so every plain-model expectation
        // ends with `begin, "end"`.
        return glmReadOBJ(
            folder.write("plain.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\ng a\nf 1 2 3\n").c_str());
    }

    // A model with texture coordinates and materials, but no texture files: groups "b" (red,
    // texture list entry 0 made by hand) and "a" (blue, no texture).
    GlmModel* richModel() {
        // Ns 500 on red comes out as shininess 64 in the material-mode test, while blue has no Ns
        // line.
        folder.write("rich.mtl", "newmtl red\nKd 1 0 0\nNs 500\nnewmtl blue\nKd 0 0 1\n");
        GlmModel* model = glmReadOBJ(folder.write("rich.obj",
            "mtllib rich.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0 0\nvt 1 0\nvt 0 1\n"
            "g a\nusemtl blue\nf 1/1 2/2 3/3\ng b\nusemtl red\nf 3/3 2/2 1/1\n").c_str());
        // No texture file exists, so the texture list is built by hand: one zeroed entry that the
        // next line fills.
        model->textures = static_cast<GlmTexture*>(calloc(1, sizeof(GlmTexture)));
        // 7 is the id that the draw binds for the red group, recorded as bind(7).
        model->textures[0] = {strdup("x.tga\n"), 7, 1.0f, 1.0f};
        model->textureCount = 1;
        // Index 1 is "red", the first library material after the default at 0, so only group "b"
        // has a texture and "a" binds 0.
        model->materials[1].texture = 0;
        return model;
    }

    TempFolder folder;
};

// Normals at a 90 degree crease: all three corners of the flat triangle share the +z normal.
// Without flat, texture or colour mode, nothing else is sent.
TEST_F(Draw, SmoothSendsOnlyNormalsAndVerticesGroupByGroup) {
    GlmModel* model = plainModel();
    glmTriangleNormals(model);
    glmVertexNormals(model, 90.0f);
    EXPECT_EQ(draw(model, GlmRenderSmooth), "");
    EXPECT_EQ(calls, (std::vector<std::string>{begin, "normal 0 0 1", "vertex 0 0 0",
                                               "normal 0 0 1", "vertex 1 0 0", "normal 0 0 1",
                                               "vertex 0 1 0", "end", begin, "end"}));
}

// With facet normals only, the one normal comes before the triangle's first vertex and covers all
// three corners.
TEST_F(Draw, FlatSendsOneFacetNormalPerTriangle) {
    GlmModel* model = plainModel();
    glmTriangleNormals(model);
    draw(model, GlmRenderFlat);
    EXPECT_EQ(calls, (std::vector<std::string>{begin, "normal 0 0 1", "vertex 0 0 0",
                                               "vertex 1 0 0", "vertex 0 1 0", "end", begin,
                                               "end"}));
}

// Each case either requests a mode the model lacks or combines conflicting modes. glmDraw must
// warn and drop that mode, never failing.
TEST_F(Draw, SwitchesOffWhatTheModelCannotServe) {
    const std::string smooth =
        "glmDraw() warning: smooth render mode requested with no normals defined.\n";
    const std::string texture =
        "glmDraw() warning: texture render mode requested with no texture coordinates defined.\n";
    const std::string both = "glmDraw() warning: flat render mode requested and smooth render mode "
                             "requested (using smooth).\n";
    const std::string facets =
        "glmDraw() warning: flat render mode requested with no facet normals defined.\n";
    const std::string color =
        "glmDraw() warning: color render mode requested with no materials defined.\n";
    const std::string material =
        "glmDraw() warning: material render mode requested with no materials defined.\n";
    const std::string colorAndMaterial =
        "glmDraw() warning: color and material render mode requested using only material mode.\n";
    struct Case {
        GLuint mode;
        bool prepared;
        std::string warnings;
    } cases[] = {
        {GlmRenderSmooth, false, smooth},
        {GlmRenderTexture, true, texture},
        {GlmRenderFlat | GlmRenderSmooth, true, both},
        {GlmRenderFlat | GlmRenderSmooth, false, smooth + facets},
        {GlmRenderColor | GlmRenderMaterial, true, color + material},
        {0, true, ""},
    };
    // A fresh model per case, because a case with `prepared` adds normals that would leak into the
    // next case.
    for (const Case& c : cases) {
        GlmModel* model = plainModel();
        // Unprepared models have neither facet nor vertex normals, so smooth and flat both lose
        // their data. Flat plus smooth unprepared therefore gives both warnings, smooth's first.
        if (c.prepared) {
            glmTriangleNormals(model);
            glmVertexNormals(model, 90.0f);
        }
        // The mode is streamed into the failure message so a failing case can be told apart.
        EXPECT_EQ(draw(model, c.mode), c.warnings) << c.mode;
        // Nothing but positions and the normals still asked for is sent.
        for (const std::string& call : calls)
            EXPECT_TRUE(call.rfind("vertex", 0) == 0 || call.rfind("normal", 0) == 0 ||
                        call == begin || call == "end") << c.mode << ": " << call;
    }
    // The rich model does have materials, so colour plus material is not dropped entirely. It
    // narrows to material mode, whose first call switches colour material off.
    GlmModel* rich = richModel();
    EXPECT_EQ(draw(rich, GlmRenderColor | GlmRenderMaterial), colorAndMaterial);
    EXPECT_EQ(calls.front(), disableColor);
}

TEST_F(Draw, TextureAndColourSetStatePerGroup) {
    GlmModel* model = richModel();
    EXPECT_EQ(draw(model, GlmRenderTexture | GlmRenderColor), "");
    EXPECT_EQ(calls, (std::vector<std::string>{
                         enableColor, enableTexture, modulate,
                         bind(7), "color 1 0 0", begin, "texcoord 0 1", "vertex 0 1 0",
                         "texcoord 1 0", "vertex 1 0 0", "texcoord 0 0", "vertex 0 0 0", "end",
                         bind(0), "color 0 0 1", begin, "texcoord 0 0", "vertex 0 0 0",
                         "texcoord 1 0", "vertex 1 0 0", "texcoord 0 1", "vertex 0 1 0", "end",
                         bind(0), "color 0.8 0.8 0.8", begin, "end"}));
}

// Only the first group, red, is checked. Its four properties come before the first begin, and
// diffuse is red's Kd 1 0 0 with alpha 1 appended.
TEST_F(Draw, MaterialModeSetsTheFullMaterialOfEachGroup) {
    GlmModel* model = richModel();
    draw(model, GlmRenderMaterial);
    const std::string face = std::to_string(GL_FRONT_AND_BACK) + " ";
    EXPECT_EQ(calls[0], disableColor);
    EXPECT_EQ(std::vector<std::string>(calls.begin() + 1, calls.begin() + 5),
              (std::vector<std::string>{
                  "material " + face + std::to_string(GL_AMBIENT) + " 0.2 0.2 0.2 1",
                  "material " + face + std::to_string(GL_DIFFUSE) + " 1 0 0 1",
                  "material " + face + std::to_string(GL_SPECULAR) + " 0 0 0 1",
                  "material " + face + std::to_string(GL_SHININESS) + " 64"}));
    EXPECT_EQ(calls[5], begin);
}
