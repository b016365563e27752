// Material libraries, the model's texture list, texture upload and the TGA image reader.
#pragma once

#include "model/model.h"

#include <GL/gl.h>
#include <cstdint>

// An image read from a TGA file: packed RGB or RGBA bytes, rows in the file's order.
struct TgaImage {
    unsigned char* data;  // width * height * bpp / 8 bytes; owned by the caller after a read
    uint32_t bpp;         // 24 or 32
    int32_t width;
    int32_t height;
    GLenum format;  // GL_RGB or GL_RGBA
};

// Reads the TGA file at `path` into `image`, which must come empty (data null). Returns true
// with image->data holding the pixels (the caller releases it with free); otherwise false with
// data null, after a message box for every failure but a bad run-length image header (size or
// depth).
bool tgaReadImage(const char* path, TgaImage* image);

// Uploads the image file at `path` (leading spaces skipped) as a mipmapped GL_TEXTURE_2D and
// leaves it bound. Returns its texture name and sets `width` and `height` in pixels. An image
// that cannot be read is reported in a message box; the name of an empty texture is returned
// with sizes 0.
GLuint glmLoadTexture(const char* path, float* width, float* height);

// Reads the material library `name`, found next to the model's file, into the model's
// material table (replacing any earlier one) and adds the textures it names to the texture
// list. A library that cannot be opened ends the program with exit status 1.
void glmReadMTL(const char* name, GlmModel* model);

// Returns the index of the first material named exactly `name`, or 0 with a message on
// standard output.
uint32_t glmFindMaterial(GlmModel* model, const char* name);

// Returns the index in the model's texture list of the texture that `text` (a map_Kd line's
// rest) names, loading and appending it when it is new.
int32_t glmLookupTexture(const char* text, GlmModel* model);

// The image file path that `text` names for this model: the model's folder and the key, or
// `text` itself when it is drive-qualified, without its line end. The caller frees it.
char* glmTextureFilePath(const char* text, const GlmModel* model);
