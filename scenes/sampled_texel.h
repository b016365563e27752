// A stand-in for the texture the 3D parts are drawn with. They are drawn with texturing on, the
// texture that start-up bound last and the default texture coordinate, so every one of their
// fragments samples the very same value, through a filtered, mipmapped look-up. A 1x1 texture of
// that value, sampled nearest, gives the same fragments for a fraction of the work, and on a
// software renderer that work is most of what the model and the cube wall cost.
#pragma once

#include <SFML/OpenGL.hpp>

struct SampledTexel {
    GLuint texture = 0;  // the 1x1 stand-in; 0 until probed
    GLint replaced = 0;  // the binding it stands in for while it is bound
};

// Reads the value the bound texture gives at the current texture coordinate from one probe pixel
// at the bottom left of the frame, and makes the stand-in hold it. The pixel must still hold the
// clear colour and depth, as it does before a frame's first draw; it is cleared again afterwards,
// so the frame is as it was. Keeps the stand-in when OpenGL cannot make one.
void probeSampledTexel(SampledTexel& texel);

// Binds the stand-in in place of the bound texture, when there is one, and back.
void bindSampledTexel(SampledTexel& texel);
void unbindSampledTexel(SampledTexel& texel);
