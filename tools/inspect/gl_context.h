// The OpenGL context velkor-inspect uploads textures into, with or without a display.
#pragma once

#include <string>

// Makes an OpenGL context current on this thread for the rest of the program: an off-screen
// Mesa context through EGL's surfaceless platform, which needs no display; failing that, a
// context on the X display. Returns an empty string, or why neither could be made.
std::string makeTextureUploadContext();
