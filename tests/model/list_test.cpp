// glmList: a model compiled into a display list draws the very pixels that glmDraw's calls draw.
#include "driver/render_state.h"
#include "model/model.h"
#include "tests/support/gl_window.h"
#include "tests/support/temp_folder.h"

#include <SFML/OpenGL.hpp>

#include <functional>
#include <vector>

using ModelListTest = GlWindowTest;

// The frame that `draw` makes under a turned view, read back.
static std::vector<unsigned char> drawnPixels(const std::function<void()>& draw) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    glTranslatef(0.0f, 0.0f, -2.0f);
    glRotatef(30.0f, 1.0f, 1.0f, 0.0f);
    draw();
    return backBufferPixels();
}

// A lit pyramid with a normal per corner and two materials: smooth shading, material changes
// between groups and the lighting all go through the list.
TEST_F(ModelListTest, DrawsTheSamePixelsAsDrawingCallByCall) {
    TempFolder folder;
    folder.write("pyramid.mtl", "newmtl red\nKd 0.9 0.1 0.1\nnewmtl blue\nKd 0.1 0.2 0.9\n");
    const std::string path = folder.write(
        "pyramid.obj",
        "mtllib pyramid.mtl\nv -1 -1 -1\nv 1 -1 -1\nv 1 -1 1\nv -1 -1 1\nv 0 1 0\n"
        "vn 0 -1 0\nvn -0.7 0.5 -0.7\nvn 0.7 0.5 -0.7\nvn 0.7 0.5 0.7\nvn -0.7 0.5 0.7\n"
        "g base\nusemtl blue\nf 1//1 2//1 3//1\nf 1//1 3//1 4//1\n"
        "g sides\nusemtl red\nf 1//2 5//2 2//3\nf 2//3 5//3 3//4\nf 3//4 5//4 4//5\n"
        "f 4//5 5//5 1//2\n");
    setRenderState();
    GlmModel* model = glmReadOBJ(path.c_str());
    const GLuint mode = GlmRenderSmooth | GlmRenderMaterial;
    const std::vector<unsigned char> called = drawnPixels([&] { glmDraw(model, mode); });
    const GLuint list = glmList(model, mode);
    ASSERT_NE(list, 0u);
    EXPECT_TRUE(drawnPixels([&] { glCallList(list); }) == called);
    EXPECT_FALSE(drawnPixels([] {}) == called) << "the model drew nothing";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteLists(list, 1);
    glmDelete(model);
}
