// Turning an image file into a mipmapped OpenGL texture.
#include "texture/texture.h"

#include "platform/message_box.h"

#include <GL/glu.h>
#include <cstdio>
#include <cstdlib>
#include <string>

#ifndef GL_BGR_EXT
// These are defined only when gl.h lacks them, so the switch below can name both formats.
#define GL_BGR_EXT 0x80E0
#endif
#ifndef GL_BGRA_EXT
#define GL_BGRA_EXT 0x80E1
#endif

// Components per pixel of a format. An unknown format prints a notice and gives 0, which makes the
// row size 0 and so the alignment 4.
static int componentsOf(GLenum format) {
    switch (format) {
    case GL_RGB:
        return 3;
    case GL_RGBA:
        return 4;
    case GL_LUMINANCE:
        return 1;
    case GL_BGR_EXT:
        return 3;
    case GL_BGRA_EXT:
        return 4;
    default:
        std::printf("glmLoadTexture(): unknown type 0x%x", static_cast<unsigned>(format));
        return 0;
    }
}

// Generates and binds a new name, so the calls after it set up this texture. The mipmapped
// minifying filter needs every level, which gluBuild2DMipmaps supplies.
static GLuint makeTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return name;
}

GLuint glmLoadTexture(const char* path, float* width, float* height) {
    while (*path == ' ')
        ++path;
    TgaImage image = {};
    if (!tgaReadImage(path, &image)) {
        std::string text = std::string("Nu am putut incarca o textura ") + path + "!";
        showMessageBox(text.c_str(), "ERROR");
        // An empty texture keeps the model drawable; its size is unknown.
        *width = 0.0f;
        *height = 0.0f;
        return makeTexture();
    }
    int components = componentsOf(image.format);
    // Rows of pixels are packed tightly; only rows of a multiple of 4 bytes meet the default.
    long rowSize = long(components) * image.width;
    // For RGB, width 4 gives 12 bytes and alignment 4, while width 5 gives 15 and alignment 1. The
    // setting stays in effect after this call returns.
    glPixelStorei(GL_UNPACK_ALIGNMENT, rowSize % 4 == 0 ? 4 : 1);
    GLuint name = makeTexture();
    // Builds every mipmap level into the texture bound by makeTexture, first scaling the image
    // when a side is not a power of two.
    gluBuild2DMipmaps(GL_TEXTURE_2D, static_cast<GLint>(image.format), image.width, image.height,
                      image.format, GL_UNSIGNED_BYTE, image.data);
    // The pixels are freed once uploaded, since OpenGL copies them.
    std::free(image.data);
    *width = static_cast<float>(image.width);
    *height = static_cast<float>(image.height);
    return name;
}
