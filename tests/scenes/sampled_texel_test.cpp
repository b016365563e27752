// The sampled texel's stand-in: lit, textured triangles at the default texture coordinate give
// the same pixels with the 1x1 stand-in as with the mipmapped texture, and probing leaves the
// frame as it was.
#include "driver/render_state.h"
#include "scenes/sampled_texel.h"
#include "tests/support/gl_window.h"

#include <GL/glu.h>

#include <functional>
#include <random>
#include <vector>

namespace {

using SampledTexelTest = GlWindowTest;

// A lit fan of triangles with a normal per corner, in front of the eye, covering the bottom left
// pixel too.
void drawLitFan() {
    glLoadIdentity();
    glBegin(GL_TRIANGLE_FAN);
    glNormal3f(0.0f, 0.0f, 1.0f);
    glVertex3f(0.0f, 0.0f, -1.0f);
    for (int corner = 0; corner <= 6; ++corner) {
        const float x = corner % 2 ? -3.0f : 2.0f, y = corner < 3 ? -3.0f : 2.0f;
        glNormal3f(0.3f * x, 0.3f * y, 1.0f);
        glVertex3f(x, y, -1.5f - 0.1f * corner);
    }
    glEnd();
}

std::vector<unsigned char> frameOf(const std::function<void()>& draw) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    draw();
    return backBufferPixels();
}

TEST_F(SampledTexelTest, StandsInForTheTextureAtTheDefaultCoordinate) {
    setRenderState();
    glClearColor(0.5f, 0.25f, 0.75f, 1.0f);
    std::mt19937 random(7);
    std::vector<unsigned char> texels(64 * 64 * 4);
    for (unsigned char& texel : texels)
        texel = static_cast<unsigned char>(random() & 0xff);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGBA, 64, 64, GL_RGBA, GL_UNSIGNED_BYTE, texels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);

    const std::vector<unsigned char> cleared = frameOf([] {});
    SampledTexel texel;
    EXPECT_TRUE(frameOf([&] { probeSampledTexel(texel); }) == cleared) << "the probe pixel stayed";
    ASSERT_NE(texel.texture, 0u);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture);

    const std::vector<unsigned char> textured = frameOf(drawLitFan);
    EXPECT_FALSE(textured == cleared);
    EXPECT_TRUE(frameOf([&] {
                    bindSampledTexel(texel);
                    drawLitFan();
                    unbindSampledTexel(texel);
                }) == textured);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture);
    glDisable(GL_TEXTURE_2D);
    EXPECT_FALSE(frameOf(drawLitFan) == textured) << "the texture changes nothing";
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(1, &texel.texture);
    glDeleteTextures(1, &texture);
}

}  // namespace
