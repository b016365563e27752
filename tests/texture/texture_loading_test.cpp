// Texture upload: mipmapped textures, the unpack alignment rule, sizes, failures.
#include "texture/texture.h"
#include "tests/support/gl_window.h"
#include "tests/support/temp_folder.h"
#include "tests/support/tga_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The colour of every pixel of the images below, as the TGA file stores it (blue, green, red).
static const std::string bgr("\x40\x80\xc0", 3);

// Each test gets a TempFolder for the image files it writes.
class TextureLoading : public GlWindowTest {
protected:
    TempFolder folder;
};

TEST_F(TextureLoading, UploadsBindsAndSizesEachImage) {
    // Alignment is the unpack alignment the upload should leave. Rows are 3 * width bytes, so
    // width 4 gives 12 bytes and alignment 4, width 5 gives 15 and 1, width 3 gives 9 and 1, and
    // width 256 gives 768 and 4.
    struct Case {
        int width, height;
        GLint alignment;
    } cases[] = {{3, 2, 1}, {4, 2, 4}, {256, 128, 4}, {5, 3, 1}, {8, 1, 4}};
    for (const Case& c : cases) {
        std::string path = folder.write("image.tga", solidTga(c.width, c.height, bgr));
        // Sizes start at -1 so that an upload that never writes them fails the checks.
        float width = -1, height = -1;
        // The leading spaces must be skipped by glmLoadTexture.
        GLuint name = glmLoadTexture(("  " + path).c_str(), &width, &height);
        EXPECT_NE(name, 0u);
        EXPECT_EQ(width, float(c.width));
        EXPECT_EQ(height, float(c.height));
        GLint value = 0;
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
        EXPECT_EQ(value, c.alignment) << c.width;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &value);
        EXPECT_EQ(GLuint(value), name);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
        EXPECT_EQ(value, GL_LINEAR_MIPMAP_LINEAR);
        glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
        EXPECT_EQ(value, GL_REPEAT);
        // The base level holds the image's colour (scaled to a power of two by the upload).
        GLint levelWidth = 0, levelHeight = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &levelWidth);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &levelHeight);
        std::vector<unsigned char> pixels(3 * size_t(levelWidth) * size_t(levelHeight));
        // Packing by 1 lets the buffer of 3 * width * height bytes hold every row read back
        // without padding.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
        ASSERT_FALSE(pixels.empty());
        // The file stores blue 0x40 first and red 0xc0 last; read back as GL_RGB, red comes first
        // and blue third.
        EXPECT_EQ(pixels[0], 0xc0) << c.width << " " << levelWidth << "x" << levelHeight;
        EXPECT_EQ(pixels[2], 0x40);
    }
}

TEST_F(TextureLoading, ReportsAnUnreadableImageAndGivesAnEmptyTexture) {
    std::string path = folder.file("missing.tga");
    float width = -1, height = -1;
    // Message boxes appear on standard error as caption, colon, text. The reader's comes first,
    // with the path as caption, and the upload's follows with ERROR as caption.
    testing::internal::CaptureStderr();
    GLuint name = glmLoadTexture((" " + path).c_str(), &width, &height);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              path + ": Could not open texture file\nERROR: Nu am putut incarca o textura " +
                  path + "!\n");
    // The failed upload still generates and binds a texture name.
    EXPECT_NE(name, 0u);
    EXPECT_EQ(width, 0.0f);
    EXPECT_EQ(height, 0.0f);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(GLuint(bound), name);
}
