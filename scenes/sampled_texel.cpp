// The 1x1 stand-in for the texture the 3D parts sample at one coordinate.
#include "scenes/sampled_texel.h"

// One point at the bottom left pixel, unlit, white, unfogged, untested and modulated: its colour
// is the sampled value itself. The matrices and every setting are put back.
static void drawProbePoint() {
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_ALPHA_TEST);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    glViewport(0, 0, 1, 1);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBegin(GL_POINTS);
    glVertex2f(0.0f, 0.0f);
    glEnd();
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopAttrib();
}

// Clears the probe pixel to the clear colour and depth it held before.
static void clearProbePixel() {
    glPushAttrib(GL_SCISSOR_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glPopAttrib();
}

void probeSampledTexel(SampledTexel& texel) {
    unsigned char value[4] = {};
    drawProbePoint();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, value);
    clearProbePixel();
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (texel.texture == 0)
        glGenTextures(1, &texel.texture);
    glBindTexture(GL_TEXTURE_2D, texel.texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, value);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
}

void bindSampledTexel(SampledTexel& texel) {
    if (texel.texture == 0)
        return;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texel.replaced);
    glBindTexture(GL_TEXTURE_2D, texel.texture);
}

void unbindSampledTexel(SampledTexel& texel) {
    if (texel.texture != 0)
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texel.replaced));
}
