// velkor-inspect's context for the texture upload: made without a display, and the textures of a
// model read in it are real OpenGL textures of the image's size.
#include "model/model.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tga_files.h"
#include "tools/inspect/gl_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>

TEST(UploadContext, TexturesAreUploadedWithoutADisplay) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    ASSERT_EQ(makeTextureUploadContext(), "");
    TempFolder folder;
    folder.write("hull.tga", solidTga(4, 2, "\x7f\x7f\x7f\x7f"));
    folder.write("ship.mtl", "newmtl paint\nmap_Kd hull.tga\n");
    const std::string obj = folder.write("ship.obj", "mtllib ship.mtl\nv 0 0 0\n");
    GlmModel* model = glmReadOBJ(obj.c_str());
    ASSERT_EQ(model->textureCount, 1u);
    const GLuint id = model->textures[0].id;
    ASSERT_TRUE(glIsTexture(id));
    glBindTexture(GL_TEXTURE_2D, id);
    GLint width = 0, height = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    EXPECT_EQ(width, 4);
    EXPECT_EQ(height, 2);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glmDelete(model);
}
